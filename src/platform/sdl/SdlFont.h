#pragma once
// Glyphs of an outline font through SDL_ttf, one at a time, for the text atlas.
#include <memory>
#include <string>

#include "platform/Bitmap.h"

namespace engine::sdl {

struct FontMetrics {
  int ascent = 0;   // pixels above the baseline
  int descent = 0;  // pixels below it (positive)
  int lineSkip = 0;
};

class FontFace {
public:
  // nullptr with the reason in `error` when the file cannot be opened as a font.
  static std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FontMetrics metrics() const;
  // One glyph in white on a cell `advance` wide and ascent + descent tall, with the
  // baseline `ascent` pixels from its top; an empty bitmap for blank glyphs.
  Bitmap RenderGlyph(char32_t codePoint, int& advance) const;

private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
