#pragma once
// Shared by the SDL adapters only.
#include <SDL.h>

#include "platform/Bitmap.h"

namespace engine::sdl {

// Copies any SDL surface into a bitmap (empty when SDL cannot convert it).
Bitmap BitmapFromSurface(SDL_Surface* surface);

}  // namespace engine::sdl
