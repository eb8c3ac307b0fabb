#pragma once
// Text, drawn from glyphs rasterised once per font into the picture atlas, so text and
// pictures share batches. Sizes are screen pixels (the font's em); a position is the
// left end of the first line's baseline, y up.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/Picture.h"

namespace engine {

class Canvas;
namespace sdl {
class FontFace;
}

enum class TextAlign { Left, Center, Right };

class Font {
public:
  static constexpr const char* kDefault = "Quicksand-Bold";

  // A packaged font by its file's name ("Quicksand-Regular", looked for among the
  // system's TrueType folders) or a path to a .ttf or .otf file; nullptr, logged once,
  // when it cannot be opened.
  static Font* Get(std::string_view name = kDefault);
  ~Font();

  float ascent(float size) const;
  float descent(float size) const;  // below the baseline, positive
  float lineHeight(float size) const;
  // The width of the widest line; lines are split at '\n'.
  float Measure(std::string_view text, float size);
  void Draw(Canvas& canvas, std::string_view text, Vec2 baseline, float size, Color color = {},
            TextAlign align = TextAlign::Left);

private:
  static constexpr int kRasterSize = 64;  // glyphs are drawn scaled from this em
  struct Glyph {
    Picture picture;  // none for blanks
    float advance = 0;
  };
  Font(std::string name, std::unique_ptr<sdl::FontFace> face);
  const Glyph& GlyphOf(char32_t codePoint);
  float LineWidth(std::u32string_view line);

  std::string name_;
  std::unique_ptr<sdl::FontFace> face_;
  float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  int generation_ = -1;
};

}  // namespace engine
