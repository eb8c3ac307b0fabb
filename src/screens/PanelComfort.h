#pragma once
// The comfort page of the settings: switches for finding on lift, the left-handed layout,
// shape marks, reduced motion and larger text, and steppers for drag and pinch
// sensitivity and the zoom-out limit. Every change goes to the game manager, which stores
// and announces it; the page shows what is stored.
//
// The component sits on the page's root node; the settings panel's Comfort button shows
// it. The scene references are filled by its builder (src/scenes/SettingsPanel.cpp).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/ComfortSettings.h"

class PanelComfort : public engine::Component {
public:
  enum class Switch { FindOnRelease, LeftHanded, ShapeMarks, ReducedMotion, LargerText };
  static constexpr int kSwitchCount = 5;
  enum class Stepper { PanSensitivity, PinchSensitivity, ZoomOutCap };
  static constexpr int kStepperCount = 3;

  struct SwitchRefs {
    engine::Weak<engine::Image> picture;  // shows sprOn or sprOff
    engine::Weak<engine::Node> onMark, offMark;
  };
  std::array<SwitchRefs, kSwitchCount> switches{};
  std::array<engine::Weak<engine::Text>, kStepperCount> values{};
  engine::Picture sprOn, sprOff;

  // What the page shows (the stored settings after each change).
  ComfortSettings shown{};

  void Show();
  void Hide();
  void Toggle(Switch which);
  void Step(Stepper which, int direction);
  void Refresh();

  // The label of a stepper's value: "100%", or "Full" for the uncapped zoom.
  static std::string ValueText(Stepper which, int32_t value);
  static std::span<const int32_t> Choices(Stepper which);

private:
  void Store(const ComfortSettings& settings);
};
