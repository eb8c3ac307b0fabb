#pragma once
// Pictures drawn away from any window: the headless frame, the level cards' map pictures.
// What `paint` puts on a canvas of the asked size is drawn by the software renderer, through
// the same code as the window, and read back.
#include <functional>
#include <string>

#include "platform/Bitmap.h"

namespace engine {

class Canvas;

// What a renderer keeps of the atlas pages it uploaded (copies as large as the pages).
enum class Uploads {
  Kept,          // the headless frame, drawn again and again as a window's is
  LetGoWhenIdle  // a picture now and then: let go once a frame passes without one
};

// Empty (with the reason) when no renderer can be made for that size.
Bitmap RenderOffscreen(int width, int height, const std::function<void(Canvas&)>& paint, std::string& error,
                       Uploads uploads = Uploads::Kept);

// Once a frame (the engine calls it): what Uploads::LetGoWhenIdle lets go.
void ReleaseIdleOffscreen();

}  // namespace engine
