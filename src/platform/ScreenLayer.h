#pragma once
// A painter in screen space, drawn over the world every frame: the UI derives its root
// from this and draws its widgets through the Canvas. Lower `order` draws first; equal
// orders draw in the order they were enabled.
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace engine {

class Canvas;

class ScreenLayer : public Component {
public:
  int order = 0;
  virtual void Draw(Canvas& canvas) = 0;

  // Registration is the whole of these; layers hook nothing else here.
  void OnEnable() final;
  void OnDisable() final;
  // Enabled layers in drawing order.
  static std::vector<ScreenLayer*> allLayers();

private:
  std::uint64_t serial_ = 0;
};

}  // namespace engine
