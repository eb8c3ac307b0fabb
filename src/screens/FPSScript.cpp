#include "screens/FPSScript.h"

#include <cmath>

#include "platform/Engine.h"

// Built by appending: GCC 12 at -O3 warns (-Wrestrict) about `"(" + std::to_string(...)`.
std::string FPSScript::Format(float fps) {
  std::string text = "(";
  text += std::to_string(std::lround(fps));
  text += " fps)";
  return text;
}

void FPSScript::Update() {
  // Unscaled: a paused game still shows how fast frames come.
  deltaTime += (engine::Time().unscaledDeltaTime() - deltaTime) * 0.1f;
  if (text_FPS && deltaTime > 0) text_FPS->text = Format(1 / deltaTime);
}
