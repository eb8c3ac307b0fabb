#pragma once
// Makes a panel pop in each time it is shown: it swells from a little smaller to its size
// with a slight overshoot, on unscaled time so a paused game still animates it.
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"

class PopIn : public engine::Component {
 public:
  static constexpr float kFrom = 0.82f;
  static constexpr float kSeconds = 0.3f;

  void OnEnable() override {
    node().localScale = {kFrom, kFrom, 1};
    engine::Tweens().Scale(node(), engine::Vec3{1, 1, 1}, kSeconds).SetEase(engine::Ease::OutBack).SetUnscaled();
  }
};
