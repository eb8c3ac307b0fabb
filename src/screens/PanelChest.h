#pragma once
// The chest panel: a full chest's rewards, claimed once, or twice after a rewarded advert.
// A chest above the lowest tier is first unlocked by an advert; the unlock is kept in the store
// until a claim has paid out. In the play scene the claim flies the first reward's picture to
// its booster button before paying; the daily calendar sets it up with actions of its own.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "records/ChestInfo.h"

class PanelChest : public engine::Component {
public:
  static constexpr float kFlightSeconds = 0.8f;
  static constexpr float kRowSpacing = 250;  // between the centres of reward rows
  inline static const std::string kPlacementUnlock = "open chest";
  inline static const std::string kPlacementDouble = "chest";

  engine::Weak<engine::Button> buttonNormalClaim, buttonX2Claim, buttonOpenChest;
  engine::Weak<engine::Node> rewardContainer;
  engine::Weak<engine::FadeGroup> cgRewardContainer, cg;
  engine::Weak<engine::Image> imgChest;  // the closed chest
  ChestInfo chestInfo;
  std::function<void()> onClaimChest, OnUnlockChest;
  // The row template (an ItemReward); the play scene's configuration names it.
  std::string rowTemplate;

  // In the play scene.
  void Setup(const ChestInfo& info);
  // For the daily calendar: `onClaim` runs after a claim, `_unlockChest` after an unlock.
  void SetupDaily(const ChestInfo& info, std::function<void()> onClaim, bool isLock, std::function<void()> _unlockChest);

  void Close();
  // How many times the last claim paid out (0 while none has); for the screens' own checks.
  int lastPayouts() const { return lastPayouts_; }

private:
  void Prepare(const ChestInfo& info, const std::string& rows);
  void ShowLocked(bool locked);
  void Unlock();
  void NormalCollect();
  void DoubleCollect();
  void DailyUnlock();
  void DailyCollect();
  void DailyDoubleCollect();
  // Flies the first reward's picture to its booster button, then pays `times` over.
  void FlyAndPay(int times);
  void Pay(int times);
  void Finish();
  void Bind(const engine::Weak<engine::Button>& button, void (PanelChest::*action)());

  int lastPayouts_ = 0;
};
