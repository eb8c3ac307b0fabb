#pragma once
// Mirrors its node's children across the screen's middle for a left-handed player: each
// child's anchors, pivot and offset are flipped left for right, so a column authored at
// the right edge stands at the left edge, in the same order and the same margins. It
// follows the comfort setting from the game manager, as enabled and whenever it changes.
#include <vector>

#include "platform/Announce.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

class LeftHandedMirror : public engine::Component {
public:
  bool mirrored = false;

  void OnEnable() override;
  void OnDisable() override;
  void Apply(bool leftHanded);

private:
  struct Authored {
    engine::Weak<engine::RectTransform> rect;
    engine::Vec2 anchorMin{}, anchorMax{}, pivot{}, anchoredPosition{};
  };
  void Remember();

  std::vector<Authored> authored_;
  bool remembered_ = false;
  engine::Listening listening_;
};
