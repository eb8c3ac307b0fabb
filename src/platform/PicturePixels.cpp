/*
 * Reads and rasterises pictures without touching the atlas, with an emoji's SVG file preferred
 * over the font's glyph.
 */
#include "platform/PicturePixels.h"

#include <fstream>
#include <sstream>

#include "platform/Picture.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SvgRaster.h"

namespace engine {

std::string ReadEmojiVector(const std::filesystem::path& contentRoot, std::string_view utf8) {
  const std::string name = EmojiName(utf8);
  // The six characters skipped are the "emoji:" prefix. A name no longer than that has no code,
  // and gives an empty document just as an unreadable file does.
  const std::string file = name.size() > 6 ? EmojiVectorFile(std::string_view(name).substr(6)) : std::string();
  if (file.empty()) return {};
  std::ifstream in(contentRoot / file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// placeY keeps its zero, so the placement matches RasterEmojiVector and a sharper step lines up
// with the base picture.
DetailSource EmojiDetailSource(std::string svg) {
  DetailSource s;
  s.svg = std::move(svg);
  s.width = kEmojiCellWidth;
  s.height = kEmojiCellHeight;
  s.placeX = kEmojiGlyphLeft;
  s.placeWidth = s.placeHeight = kEmojiGlyphSide;
  s.maxStep = PictureDetails::kMaxStep;
  return s;
}

Bitmap RasterEmojiVector(std::string_view svg, int step, std::string& error) {
  // Cell and glyph square scale together: step 2 gives a 544 × 512 bitmap with the glyph 16 pixels
  // in and 512 on a side.
  const float k = static_cast<float>(1 << step);
  return sdl::RasterSvg(svg, kEmojiCellWidth << step, kEmojiCellHeight << step,
                        {kEmojiGlyphLeft * k, 0, kEmojiGlyphSide * k, kEmojiGlyphSide * k}, error);
}

Bitmap RenderEmojiPixels(const std::string& utf8, std::string& error, const std::filesystem::path& contentRoot, int step) {
  const std::string svg = ReadEmojiVector(contentRoot, utf8);
  if (!svg.empty()) {
    Bitmap b = RasterEmojiVector(svg, step, error);
    // A document that fails to rasterise falls through to the font, as a missing one does.
    if (!b.empty()) return b;
  }
  return sdl::RenderEmoji(utf8, error);
}

Bitmap ReadPictureFile(const std::filesystem::path& path, std::string& error) {
  return sdl::LoadImageFile(path.string(), error);
}

}  // namespace engine
