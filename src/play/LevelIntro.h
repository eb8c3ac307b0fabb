#pragma once
// The level-intro effect: a banner naming what to do pops in over the map, stays a moment
// and fades; when it is gone the intro panel closes (which is when first-time tutorials start).
#include "platform/Component.h"
#include "platform/Routine.h"

class LevelIntro : public engine::Component {
public:
  static constexpr float kPopSeconds = 0.35f;
  static constexpr float kHoldSeconds = 1.2f;
  static constexpr float kFadeSeconds = 0.35f;

  void Start() override;

private:
  engine::Routine Play();
};
