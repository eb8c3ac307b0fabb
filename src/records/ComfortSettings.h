#pragma once
// The player's comfort choices: how a find is made, how strongly the map answers a drag or
// a pinch, how far out it zooms, which side the boosters sit on, how marks, motion and text
// look. Every default is the game as it plays without them.
#include <array>
#include <cstdint>

struct ComfortSettings {
  // A find happens when the finger lifts, and only if it neither dragged nor pinched.
  bool findOnRelease = false;
  // Percent of the camera's usual answer to a drag and to a pinch.
  int32_t panSensitivity = 100;
  int32_t pinchSensitivity = 100;
  // The farthest zoom-out, in percent of the map's own farthest.
  int32_t zoomOutCap = 100;
  // The booster column and what sits with it go to the left edge.
  bool leftHanded = false;
  // Marks tell found from wrong by shape as well as colour.
  bool shapeMarks = false;
  // No shakes, short fades, no fly-over when an area opens.
  bool reducedMotion = false;
  // Interface text one size step up.
  bool largerText = false;

  bool operator==(const ComfortSettings&) const = default;
};

// The choices the panel's steppers walk through; a stored value outside them is held to
// their ends.
inline constexpr std::array<int32_t, 5> kSensitivitySteps{50, 75, 100, 150, 200};
inline constexpr std::array<int32_t, 4> kZoomOutCapSteps{55, 70, 85, 100};
// Reduced motion plays fades at this share of their length.
inline constexpr float kReducedFadeShare = 0.3f;
// Larger text draws at this factor of the authored size, as far as its box allows.
inline constexpr float kLargerTextFactor = 1.2f;
