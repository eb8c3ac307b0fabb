#pragma once
// What every drawn component shares: where it sorts and its tint. Drawing order is
// sorting layer first, then order within the layer; the 2D point query uses the
// same order to find what is on top.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Renderer : public Component {
public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  Color color{};
};

}  // namespace engine
