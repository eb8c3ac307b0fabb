#pragma once
// The chest button of the play screen: the chest being filled, its progress bar and label.
// It opens the chest panel only when the chest is full; while the chest cycle is closed
// after its last chest it shows the time left instead.
#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/ChestInfo.h"

class ButtonChest : public engine::Component {
public:
  engine::Weak<engine::Image> imgChest, imgProgress, imgTextProgressContainer;
  engine::Weak<engine::Text> txtChestProgress;
  engine::Color colorNormal{0.2f, 0.24f, 0.42f, 0.85f}, colorOpen{0.95f, 0.55f, 0.1f, 1};
  ChestInfo chestInfo;

  // Shows `info`, with every earlier press action replaced by `onPress`.
  void Setup(const ChestInfo& info, std::function<void()> onPress);
  // Follows the progress store: interactive only when full, the fill, the label.
  void UpdateButton();

  bool attentionPlaying() const { return attention_; }

private:
  void Attention(bool on);
  engine::Routine Countdown();
  engine::RoutineId countdown_ = 0;
  bool attention_ = false;
};
