#pragma once
// PNG writing of our own: SDL_image's writer compresses at zlib's default level, which
// takes most of a second on a painted 1080 × 1920 frame. This one filters each row
// (Paeth) and deflates with a quick greedy match search and the fixed codes — several
// times faster, files somewhat larger. Opaque bitmaps are written as RGB, others RGBA.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace engine {

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
// False with the reason when the file cannot be written (or there is nothing to write).
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error);

}  // namespace engine
