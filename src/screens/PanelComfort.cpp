/*
 * Edits the comfort settings on a copy and lets the game manager decide what is kept. A tap on a
 * switch or stepper changes a copy of `shown` and passes it to Store; Refresh then reads the
 * settings back and redraws the rows, so the page shows what the manager holds rather than what
 * was tapped. Without a game manager the change is dropped and the last shown values are drawn
 * again.
 */
#include "screens/PanelComfort.h"

#include "screens/SceneRefs.h"
#include "state/ComfortStore.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"

namespace {

// Returns a reference into `s`, so one lookup serves both reading in Refresh and writing in
// Toggle; the reference must not outlive `s`.
bool& SwitchOf(ComfortSettings& s, PanelComfort::Switch which) {
  switch (which) {
    case PanelComfort::Switch::FindOnRelease: return s.findOnRelease;
    case PanelComfort::Switch::LeftHanded: return s.leftHanded;
    case PanelComfort::Switch::ShapeMarks: return s.shapeMarks;
    case PanelComfort::Switch::ReducedMotion: return s.reducedMotion;
    case PanelComfort::Switch::LargerText: break;
  }
  return s.largerText;
}

int32_t& ValueOf(ComfortSettings& s, PanelComfort::Stepper which) {
  switch (which) {
    case PanelComfort::Stepper::PanSensitivity: return s.panSensitivity;
    case PanelComfort::Stepper::PinchSensitivity: return s.pinchSensitivity;
    case PanelComfort::Stepper::ZoomOutCap: break;
  }
  return s.zoomOutCap;
}

}  // namespace

void PanelComfort::Show() {
  node().SetActive(true);
  Refresh();
}

void PanelComfort::Hide() {
  PlayClick();
  node().SetActive(false);
}

void PanelComfort::Toggle(Switch which) {
  ComfortSettings next = shown;
  bool& value = SwitchOf(next, which);
  value = !value;
  Store(next);
}

void PanelComfort::Step(Stepper which, int direction) {
  ComfortSettings next = shown;
  // `value` refers into `next`, so assigning to it changes the copy that Store receives.
  int32_t& value = ValueOf(next, which);
  value = StepChoice(value, direction, Choices(which));
  Store(next);
}

void PanelComfort::Store(const ComfortSettings& settings) {
  PlayClick();
  if (GameManager::Exists()) GameManager::instance->SetComfort(settings);
  Refresh();
}

void PanelComfort::Refresh() {
  if (GameManager::Exists()) shown = GameManager::instance->Comfort();
  // The index is cast to the enum, so `switches` must be filled in the order of Switch.
  for (int i = 0; i < kSwitchCount; ++i) {
    const bool on = SwitchOf(shown, static_cast<Switch>(i));
    const SwitchRefs& refs = switches[static_cast<std::size_t>(i)];
    if (refs.picture) refs.picture->picture = on ? sprOn : sprOff;
    SetActive(refs.onMark, on);
    SetActive(refs.offMark, !on);
  }
  for (int i = 0; i < kStepperCount; ++i) {
    const auto which = static_cast<Stepper>(i);
    SetText(values[static_cast<std::size_t>(i)], ValueText(which, ValueOf(shown, which)));
  }
}

std::string PanelComfort::ValueText(Stepper which, int32_t value) {
  // The last step of the zoom-out cap, or a value above it, stands for no limit.
  if (which == Stepper::ZoomOutCap && value >= kZoomOutCapSteps.back()) return "Full";
  return std::to_string(value) + "%";
}

std::span<const int32_t> PanelComfort::Choices(Stepper which) {
  if (which == Stepper::ZoomOutCap) return kZoomOutCapSteps;
  return kSensitivitySteps;
}
