#pragma once
// The material of a drawer: a shader name and the parameters our drawing understands.
// Materials are values: a drawer owns its copy, so setting a parameter on one drawer
// never changes another.
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace engine {

inline constexpr std::string_view kGrayscaleAmount = "_GrayscaleAmount";  // 0 full colour, 1 grey
inline constexpr std::string_view kColorProperty = "_Color";              // multiplies the drawer's colour

struct Material {
  std::string name;
  std::string shader = "Sprites/Default";  // what content assigned; every shader of ours draws alike
  float grayscaleAmount = 0;
  Color color{};

  bool HasProperty(std::string_view property) const {
    return property == kGrayscaleAmount || property == kColorProperty;
  }
  // A parameter the material does not have is ignored, as a shader without it would.
  void SetFloat(std::string_view property, float value) {
    if (property == kGrayscaleAmount) grayscaleAmount = Clamp01(value);
  }
  float GetFloat(std::string_view property) const { return property == kGrayscaleAmount ? grayscaleAmount : 0.f; }
  void SetColor(std::string_view property, Color value) {
    if (property == kColorProperty) color = value;
  }
  Color GetColor(std::string_view property) const { return property == kColorProperty ? color : Color{}; }
};

}  // namespace engine
