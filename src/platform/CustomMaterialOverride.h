#pragma once
// While enabled, the animated drawer on the same node draws with this material instead
// of its own: the stand-in for a skeletal runtime's custom-material override, which dark
// maps switch on and a find switches off.
#include "platform/Component.h"
#include "platform/Material.h"

namespace engine {

class CustomMaterialOverride : public Component {
public:
  Material material;
};

}  // namespace engine
