#pragma once
// A short message that pops in, holds a moment and fades; when the fade ends it
// deactivates itself (OnCompleteToast). Each showing (activation) plays it again.
#include "platform/Component.h"

class CompleteToast : public engine::Component {
public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kHoldSeconds = 0.45f;
  static constexpr float kFadeSeconds = 0.3f;

  void OnEnable() override;
  void OnCompleteToast();
};
