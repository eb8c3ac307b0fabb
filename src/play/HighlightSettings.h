#pragma once
// How the highlight booster plays out. The in-game screen holds these settings (the scene may
// change them) and hands them to the level controller when it runs the highlight.
#include <cstdint>
#include <string>

struct HighlightSettings {
  float highlightTime = 3;               // seconds the marks stay
  int32_t amountHighlight = 5;           // most items marked
  int32_t secondCooldownHighlight = 300;  // stored as the cooldown after a use
  int32_t zoomOutHighlight = 20;         // orthographic size while marking
  std::string effectHighlight;           // the mark's picture
};
