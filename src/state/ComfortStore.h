#pragma once
// The comfort settings as the store keeps them: one key each, absent meaning the default.
// A value outside its range (an old build's or a tampered one) is held to the range.
#include <span>
#include <string>

#include "platform/KeyValueStore.h"
#include "records/ComfortSettings.h"

namespace comfort_keys {
inline const std::string kFindOnRelease = "comfortFindOnRelease";
inline const std::string kPanSensitivity = "comfortPanSensitivity";
inline const std::string kPinchSensitivity = "comfortPinchSensitivity";
inline const std::string kZoomOutCap = "comfortZoomOutCap";
inline const std::string kLeftHanded = "comfortLeftHanded";
inline const std::string kShapeMarks = "comfortShapeMarks";
inline const std::string kReducedMotion = "comfortReducedMotion";
inline const std::string kLargerText = "comfortLargerText";
}  // namespace comfort_keys

// Announced by the game manager whenever the player changes a comfort setting.
struct ComfortChanged {
  ComfortSettings settings{};
};

ComfortSettings LoadComfort(const engine::KeyValueStore& store);
// Writes every key in one commit.
void SaveComfort(engine::KeyValueStore& store, const ComfortSettings& settings);
// Hands the engine what it carries out itself: the fade share, the shakes, the text size.
void ApplyComfortToEngine(const ComfortSettings& settings);
// The next choice of a stepper after `value` (by +1 or -1), stopping at the ends.
int32_t StepChoice(int32_t value, int direction, std::span<const int32_t> choices);
