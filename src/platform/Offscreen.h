#pragma once
// Pictures drawn away from any window: the headless frame, the level cards' map pictures.
// What `paint` puts on a canvas of the asked size is drawn by the software renderer, through
// the same code as the window, and read back.
#include <functional>
#include <string>

#include "platform/Bitmap.h"

namespace engine {

class Canvas;

// Empty (with the reason) when no renderer can be made for that size.
Bitmap RenderOffscreen(int width, int height, const std::function<void(Canvas&)>& paint, std::string& error);

}  // namespace engine
