/*
 * Pictures and emoji both arrive as an SDL surface, which BitmapFromSurface copies into a Bitmap;
 * whoever asked SDL for the surface frees it after the copy. Emoji pass through one lazily opened
 * font kept in function statics that carry no lock, so RenderEmoji must run on one thread at a
 * time. Saving goes straight to WritePng.
 */
#include "platform/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/Png.h"
#include "platform/sdl/SdlSurface.h"

namespace engine::sdl {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiFontSize = 109;  // the font's only bitmap strike


// The font stays open for the run; emoji are rasterised only at load time.
TTF_Font* EmojiFont(std::string& error) {
  static TTF_Font* font = nullptr;
  static std::string openError;
  // A failed open is remembered as well: once openError is set, later calls return null with the
  // same reason and do not try the file again.
  if (font || !openError.empty()) {
    error = openError;
    return font;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    openError = std::string("SDL_ttf: ") + TTF_GetError();
  } else if (!(font = TTF_OpenFont(kEmojiFont, kEmojiFontSize))) {
    openError = std::string("cannot open ") + kEmojiFont + ": " + TTF_GetError();
  }
  error = openError;
  return font;
}

// The first code point of UTF-8 text (0 when malformed).
Uint32 FirstCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  const auto c = static_cast<unsigned char>(s[0]);
  // n is the number of bytes that follow the lead byte: 0xF0 >> 3 is 30, so 3 follow. A
  // continuation byte in first place (0x80 to 0xBF) gives -1.
  int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (n < 0 || s.size() < static_cast<std::size_t>(n + 1)) return 0;
  // The shifted mask keeps the lead byte's payload bits, and each later byte adds six: F0 9F 98 80
  // becomes 0x1F600.
  Uint32 cp = n == 0 ? c : c & (0x3f >> n);
  for (int i = 1; i <= n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[static_cast<std::size_t>(i)]) & 0x3f);
  return cp;
}

}  // namespace

void PrepareImageReading() { IMG_Init(IMG_INIT_PNG); }

Bitmap LoadImageFile(const std::string& path, std::string& error) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    error = IMG_GetError();
    return {};
  }
  Bitmap b = BitmapFromSurface(s);
  SDL_FreeSurface(s);
  if (b.empty()) error = std::string("cannot convert: ") + SDL_GetError();
  return b;
}

Bitmap RenderEmoji(const std::string& utf8, std::string& error) {
  TTF_Font* font = EmojiFont(error);
  if (!font) return {};
  const Uint32 first = FirstCodePoint(utf8);
  // Only the first code point of a joined sequence is looked up; the rest is left to the renderer.
  if (first == 0 || !TTF_GlyphIsProvided32(font, first)) {
    error = "the emoji font has no such glyph";
    return {};
  }
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return {};
  }
  Bitmap b = BitmapFromSurface(s);
  SDL_FreeSurface(s);
  bool visible = false;
  // A font can provide a glyph that draws nothing, so one pixel with some alpha is required. A
  // failed conversion has no pixels and ends here too.
  for (std::uint32_t p : b.pixels) visible = visible || AlphaOf(p) != 0;
  if (!visible) {
    error = "the glyph is empty";
    return {};
  }
  return b;
}

bool SavePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
  return WritePng(bitmap, path, error);
}

Bitmap BitmapFromSurface(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return {};
  Bitmap b(argb->w, argb->h);
  SDL_LockSurface(argb);
  // Rows are copied one at a time because a surface's pitch may be wider than its w * 4 bytes of
  // pixels.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&b.at(0, y), static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return b;
}

}  // namespace engine::sdl
