#pragma once
// Vector pictures rasterised through librsvg; nothing else includes the library. Safe to
// call from a worker thread: every call parses and draws with its own objects.
#include <string>
#include <string_view>

#include "platform/Bitmap.h"

namespace engine::sdl {

// Where the document's viewport lands in the bitmap, in pixels (origin top left).
struct SvgPlacement {
  float x = 0, y = 0, width = 0, height = 0;
};

// The SVG `document` drawn into a transparent `width` × `height` bitmap with its viewport
// scaled into `placement`; empty with the reason in `error` when it cannot be read.
Bitmap RasterSvg(std::string_view document, int width, int height, SvgPlacement placement, std::string& error);

}  // namespace engine::sdl
