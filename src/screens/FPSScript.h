#pragma once
// A frame-rate label for diagnosis: the frame time smoothed over about ten frames, written
// as "(60 fps)" into `text_FPS` every frame.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

class FPSScript : public engine::Component {
public:
  float deltaTime = 0;  // smoothed frame time, seconds
  engine::Weak<engine::Text> text_FPS;

  // "(60 fps)": the rate rounded to a whole number.
  static std::string Format(float fps);

  void Update() override;
};
