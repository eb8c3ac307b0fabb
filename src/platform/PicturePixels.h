#pragma once
// Pictures' pixels on their own, outside the atlas: an emoji glyph rasterised, a picture
// file read. For the content tools, which measure and compose pictures without drawing
// them. Failures return an empty bitmap with the reason in `error`.
#include <filesystem>
#include <string>

#include "platform/Bitmap.h"

namespace engine {

// One emoji (a code point or a joined sequence, as text), in the emoji font's cell.
Bitmap RenderEmojiPixels(const std::string& utf8, std::string& error);
// PNG, SVG or anything else the image reader takes.
Bitmap ReadPictureFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
