#pragma once
// Pictures' pixels on their own, outside the atlas: an emoji rasterised from its vector
// source (or, lacking one, from the emoji font), a picture file read. For the picture
// library and for the content tools, which measure and compose pictures without drawing
// them. Failures return an empty bitmap with the reason in `error`.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/PictureDetail.h"

namespace engine {

// An emoji's cell, as the font lays its glyphs out: 136 × 128 pixels at the base step, the
// 128-pixel square of the picture 4 pixels in from the left.
constexpr int kEmojiCellWidth = 136, kEmojiCellHeight = 128;
constexpr float kEmojiGlyphLeft = 4, kEmojiGlyphSide = 128;

// The SVG document of an emoji (glyph text) under `contentRoot`; empty when it has none.
std::string ReadEmojiVector(const std::filesystem::path& contentRoot, std::string_view utf8);
// The document drawn into the emoji cell at 2^step times its base pixels.
Bitmap RasterEmojiVector(std::string_view svg, int step, std::string& error);
// Where the sharper steps of an emoji drawn from `svg` come from.
DetailSource EmojiDetailSource(std::string svg);

// One emoji (a code point or a joined sequence, as text) in its cell at 2^step times the
// base pixels: from its vector source under `contentRoot` when there is one, else from the
// font's bitmap (which has the base pixels only, whatever the step).
Bitmap RenderEmojiPixels(const std::string& utf8, std::string& error, const std::filesystem::path& contentRoot, int step = 0);
// PNG, SVG or anything else the image reader takes.
Bitmap ReadPictureFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
