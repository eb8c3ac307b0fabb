/*
 * Moves the comfort settings between the key-value store, the settings record and the engine.
 * Loading holds each percentage to its range, saving writes the values as given, and applying sets
 * engine-wide values.
 */
#include "state/ComfortStore.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/ui/Text.h"

namespace {

// An absent key reads as 0, so a switch never stored is off.
bool ReadSwitch(const engine::KeyValueStore& store, const std::string& key) { return store.GetInt(key, 0) > 0; }

int32_t ReadPercent(const engine::KeyValueStore& store, const std::string& key, int32_t fallback, int32_t low,
                    int32_t high) {
  // The fallback is clamped too. With a range of 50 to 150, a stored 900 becomes 150.
  return std::clamp(store.GetInt(key, fallback), low, high);
}

}  // namespace

ComfortSettings LoadComfort(const engine::KeyValueStore& store) {
  using namespace comfort_keys;
  // An untouched record that supplies the fallbacks for the percentages.
  const ComfortSettings d;
  ComfortSettings s;
  s.findOnRelease = ReadSwitch(store, kFindOnRelease);
  s.panSensitivity =
      ReadPercent(store, kPanSensitivity, d.panSensitivity, kSensitivitySteps.front(), kSensitivitySteps.back());
  s.pinchSensitivity =
      ReadPercent(store, kPinchSensitivity, d.pinchSensitivity, kSensitivitySteps.front(), kSensitivitySteps.back());
  s.zoomOutCap = ReadPercent(store, kZoomOutCap, d.zoomOutCap, kZoomOutCapSteps.front(), kZoomOutCapSteps.back());
  s.leftHanded = ReadSwitch(store, kLeftHanded);
  s.shapeMarks = ReadSwitch(store, kShapeMarks);
  s.reducedMotion = ReadSwitch(store, kReducedMotion);
  s.largerText = ReadSwitch(store, kLargerText);
  return s;
}

void SaveComfort(engine::KeyValueStore& store, const ComfortSettings& s) {
  using namespace comfort_keys;
  // Named so that it lives to the end of the function and covers all eight writes.
  const engine::KeyValueStore::Transaction all(store);
  store.SetInt(kFindOnRelease, s.findOnRelease ? 1 : 0);
  store.SetInt(kPanSensitivity, s.panSensitivity);
  store.SetInt(kPinchSensitivity, s.pinchSensitivity);
  store.SetInt(kZoomOutCap, s.zoomOutCap);
  store.SetInt(kLeftHanded, s.leftHanded ? 1 : 0);
  store.SetInt(kShapeMarks, s.shapeMarks ? 1 : 0);
  store.SetInt(kReducedMotion, s.reducedMotion ? 1 : 0);
  store.SetInt(kLargerText, s.largerText ? 1 : 0);
}

void ApplyComfortToEngine(const ComfortSettings& s) {
  engine::TweenManager& tweens = engine::Tweens();
  // Both branches assign, so turning a setting off restores the normal values.
  tweens.fadeShare = s.reducedMotion ? kReducedFadeShare : 1.f;
  tweens.shakes = !s.reducedMotion;
  engine::Text::sizeFactor = s.largerText ? kLargerTextFactor : 1.f;
}

// `choices` must be in ascending order for the binary searches; `value` need not be among them.
// With 50, 100, 150 and a value of 120, +1 gives 150 and -1 gives 100.
int32_t StepChoice(int32_t value, int direction, std::span<const int32_t> choices) {
  if (choices.empty()) return value;
  if (direction > 0) {
    const auto next = std::upper_bound(choices.begin(), choices.end(), value);
    return next == choices.end() ? choices.back() : *next;
  }
  // Finds the first choice not below `value`, so the one before it is strictly smaller: from 100
  // it steps to 50, and from 50 it stays.
  const auto at = std::lower_bound(choices.begin(), choices.end(), value);
  return at == choices.begin() ? choices.front() : *(at - 1);
}
