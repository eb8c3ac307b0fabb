#pragma once
// Drawing a frame of the running scenes: the world through every enabled camera (in
// depth order; the first one's background fills the frame), then the screen layers.
// The window and the headless screenshot both draw through here.
#include "platform/Canvas.h"

namespace engine {

class Camera;

struct DrawStats {
  int drawn = 0;   // drawers that reached the canvas
  int culled = 0;  // drawers wholly outside the view
};

// The world as `camera` sees it: drawers on its layers, outside the view left out,
// in drawing order.
DrawStats DrawWorld(Canvas& canvas, const Camera& camera);
DrawStats DrawFrame(Canvas& canvas);

}  // namespace engine
