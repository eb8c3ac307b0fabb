#pragma once
// What the interface draws: a widget that paints its node's rectangle. The canvas walks
// the tree and hands each one its placement and the tint it inherits (fade groups'
// alpha, a button's pressed or disabled look), which multiplies its own colour.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
  Color color{};
  // Fingers that land on it stop here (and count as over the interface).
  bool raycastTarget = true;

  // `pixelsPerUnit` is the canvas's scale, which text is rasterised at.
  virtual void DrawUi(Canvas& canvas, const UiFrame& frame, Color tint, float pixelsPerUnit) = 0;
};

constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
