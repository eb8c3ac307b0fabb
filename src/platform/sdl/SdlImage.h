#pragma once
// Pictures in through SDL_image and SDL_ttf. Failures return an empty bitmap with the
// reason in `error`.
#include <string>

#include "platform/Bitmap.h"

namespace engine::sdl {

// Readies SDL_image's PNG reader on the calling (main) thread, so worker threads can then
// read PNG files: its first use initialises it lazily, which is no place for a race.
void PrepareImageReading();
// PNG, SVG or anything else SDL_image reads.
Bitmap LoadImageFile(const std::string& path, std::string& error);
// One emoji (a code point or a joined sequence) from Noto Color Emoji, a 136 × 128 cell.
Bitmap RenderEmoji(const std::string& utf8, std::string& error);
// The same writer as engine::WritePng (platform/Png.h), for callers that began here.
bool SavePng(const Bitmap& bitmap, const std::string& path, std::string& error);

}  // namespace engine::sdl
