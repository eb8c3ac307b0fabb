#pragma once
// Haptic feedback: one light impact, as when an item is found. Desktops have no motor,
// so there the pulse is only counted; tests and the driver read the count.
namespace engine {

class Haptics {
public:
  static void LightImpact();
  // Light impacts since the process started (or the last ResetCount).
  static int lightImpactCount();
  static void ResetCount();
};

}  // namespace engine
