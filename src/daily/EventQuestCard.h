#pragma once
// One quest of the seasonal event screen: what it asks, how far the player is, and its
// claim button (to-do, claim, or claimed).
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/EventQuestData.h"

enum class QuestCardStatus : int32_t {
  CLAIMED = 0,
  CAN_CLAIM = 1,
  TO_DO = 2,
};

class UIEventManager;

class EventQuestCard : public engine::Component {
public:
  engine::Weak<engine::Text> questText, questQuantityText, rewardQuantityText;
  engine::Weak<engine::Image> progressBar;  // filled
  engine::Weak<engine::Button> claimButton;
  engine::Weak<engine::Image> buttonImage;
  engine::Weak<engine::Text> buttonText;
  engine::Weak<engine::Node> specItemImageTransform;  // where the claim's trail starts
  engine::Weak<UIEventManager> screen;
  EventQuestData data;
  QuestCardStatus cardStatus = QuestCardStatus::TO_DO;

  void SetUp(const EventQuestData& quest);
  // Reads the quest's progress and claim from the store and shows it.
  void SetCardStatus();
  void OnClickClaim();
  // The key that holds 1 once this quest is claimed.
  std::string ClaimKey() const;
};
