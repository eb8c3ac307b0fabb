#include "screens/FPSScript.h"

#include <cmath>

#include "platform/Engine.h"

std::string FPSScript::Format(float fps) { return "(" + std::to_string(std::lround(fps)) + " fps)"; }

void FPSScript::Update() {
  // Unscaled: a paused game still shows how fast frames come.
  deltaTime += (engine::Time().unscaledDeltaTime() - deltaTime) * 0.1f;
  if (text_FPS && deltaTime > 0) text_FPS->text = Format(1 / deltaTime);
}
