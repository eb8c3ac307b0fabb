/*
 * Turns text into tinted atlas pictures, one glyph at a time. A font is opened once by name and
 * kept, and its glyphs are rasterised at one fixed em when first needed. Measuring and drawing
 * both decode the UTF-8, split it at newlines and take advances from the same glyph cache, so a
 * measured width matches what is drawn. Metrics and advances are stored at the raster em and
 * scaled to the asked size at the end. The cache holds only as long as the picture atlas keeps its
 * generation.
 */
#include "platform/Font.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/sdl/SdlFont.h"

namespace engine {
namespace {

// A name with a slash or font extension is returned unchecked, leaving Open to find out whether it
// exists. Other names must equal a whole file stem, and the first match in folder order wins. A
// missing folder sets ec, which ends only that folder's loop.
std::string FindFont(std::string_view name) {
  const std::string n(name);
  if (n.find('/') != std::string::npos || n.ends_with(".ttf") || n.ends_with(".otf")) return n;
  std::error_code ec;
  for (const char* root : {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/local/share/fonts"})
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().stem() == n && (it->path().extension() == ".ttf" || it->path().extension() == ".otf"))
        return it->path().string();
  return {};
}

std::u32string Decode(std::string_view text) {
  const std::vector<char32_t> cps = DecodeUtf8(text);
  return {cps.begin(), cps.end()};
}

}  // namespace

Font::Font(std::string name, std::unique_ptr<sdl::FontFace> face) : name_(std::move(name)), face_(std::move(face)) {
  const sdl::FontMetrics m = face_->metrics();
  ascent_ = static_cast<float>(m.ascent);
  descent_ = static_cast<float>(m.descent);
  lineSkip_ = static_cast<float>(m.lineSkip);
}

// Defined here because the header only forward-declares the face that the unique_ptr must delete.
Font::~Font() = default;

Font* Font::Get(std::string_view name) {
  // Fonts stay for the run, like the pictures their glyphs live in.
  static auto* fonts = new std::map<std::string, std::unique_ptr<Font>, std::less<>>;
  // A failed font is stored as a null entry, so later calls return nullptr without searching or
  // logging again.
  if (auto it = fonts->find(name); it != fonts->end()) return it->second.get();
  std::unique_ptr<Font> font;
  std::string error = "no such font among the system's fonts";
  if (const std::string path = FindFont(name); !path.empty())
    if (auto face = sdl::FontFace::Open(path, kRasterSize, error)) font.reset(new Font(std::string(name), std::move(face)));
  if (!font) Log::Error("Font \"" + std::string(name) + "\" could not be opened (" + error + ")");
  return fonts->emplace(std::string(name), std::move(font)).first->second.get();
}

float Font::ascent(float size) const { return ascent_ * size / kRasterSize; }
float Font::descent(float size) const { return descent_ * size / kRasterSize; }
float Font::lineHeight(float size) const { return lineSkip_ * size / kRasterSize; }

// Looks up or renders a glyph at the raster em. The reference lasts only until the cache is next
// cleared, so use it before asking for another glyph.
const Font::Glyph& Font::GlyphOf(char32_t cp) {
  if (generation_ != Pictures().generation()) {
    glyphs_.clear();  // the atlas was emptied under us
    generation_ = Pictures().generation();
  }
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
  int advance = 0;
  const Bitmap cell = face_->RenderGlyph(cp, advance);
  Glyph g;
  g.advance = static_cast<float>(advance);
  if (!cell.empty()) {
    char key[24];
    std::snprintf(key, sizeof key, ":%x", static_cast<unsigned>(cp));
    // The font name is in the key because all fonts share one atlas.
    g.picture = Pictures().Add("font:" + name_ + key, cell, 1);
  }
  return glyphs_.emplace(cp, g).first->second;
}

float Font::LineWidth(std::u32string_view line) {
  float w = 0;
  for (char32_t cp : line) w += GlyphOf(cp).advance;
  return w;
}

float Font::Measure(std::string_view text, float size) {
  const std::u32string all = Decode(text);
  float widest = 0;
  // With "ab\ncd" the passes start at 0 and 3, then 6 ends the loop. Using <= lets empty text and
  // a trailing newline count as an empty line.
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    widest = std::max(widest, LineWidth(std::u32string_view(all).substr(start, end - start)));
    start = end + 1;
  }
  return widest * size / kRasterSize;
}

void Font::Draw(Canvas& canvas, std::string_view text, Vec2 baseline, float size, Color color, TextAlign align) {
  const float scale = size / kRasterSize;
  const std::u32string all = Decode(text);
  float y = baseline.y;
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    const std::u32string_view line = std::u32string_view(all).substr(start, end - start);
    float x = baseline.x;
    if (align != TextAlign::Left) {
      const float w = LineWidth(line) * scale;
      x -= align == TextAlign::Center ? w / 2 : w;
    }
    for (char32_t cp : line) {
      const Glyph& g = GlyphOf(cp);
      // The cell's top is the ascent above the baseline.
      if (g.picture) {
        const float w = static_cast<float>(g.picture.width()) * scale, h = static_cast<float>(g.picture.height()) * scale;
        // With a raster ascent of 60, a cell height of 80, scale 0.5 and y 100, the bottom edge is
        // 100 + 30 - 40 = 90.
        canvas.DrawPicture(g.picture, Rect{x, y + ascent_ * scale - h, w, h}, color);
      }
      x += g.advance * scale;
    }
    y -= lineSkip_ * scale;
    start = end + 1;
  }
}

}  // namespace engine
