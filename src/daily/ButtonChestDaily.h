#pragma once
// A chest of a calendar month's reward track: it glows and shakes while it can be claimed.
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"

class ButtonChestDaily : public engine::Component {
public:
  static constexpr float kShakeSeconds = 0.6f, kShakeDegrees = 12;

  engine::Weak<engine::Node> imgGlow;

  void ActiveGlow();
  void DeActiveGlow();
  bool glowing() const { return glowing_; }

private:
  bool glowing_ = false;
};
