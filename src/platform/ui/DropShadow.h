#pragma once
// A soft shadow under the node's rectangle, grown by `spread` and moved by `offset`: it
// lifts panels and buttons off the map. Put it before the node's image, so it draws first.
#include "platform/Picture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace engine {

class DropShadow : public Graphic {
public:
  Picture picture;  // a blurred shape, nine-sliced (the kit's shadow)
  Border border{};
  float borderScale = 1;
  Vec2 offset{0, -12};
  float spread = 14;

  DropShadow() {
    color = {0, 0, 0, 1};
    raycastTarget = false;
  }

  void DrawUi(Canvas& canvas, const UiFrame& frame, Color tint, float) override {
    const Rect& r = frame.rect;
    DrawSliced(canvas, frame, picture,
               {r.x - spread + offset.x, r.y - spread + offset.y, r.width + 2 * spread, r.height + 2 * spread}, border,
               borderScale, Multiply(color, tint));
  }
};

}  // namespace engine
