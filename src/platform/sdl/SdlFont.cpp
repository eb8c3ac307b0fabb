/*
 * Opens a font at a pixel size and turns single glyphs into bitmaps. The first Open starts
 * SDL_ttf, and each face then owns its font handle until it is destroyed. Rendering goes from
 * SDL_ttf's surface through a fixed pixel format into a Bitmap.
 */
#include "platform/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine::sdl {

struct FontFace::Impl {
  TTF_Font* font = nullptr;
  ~Impl() {
    if (font) TTF_CloseFont(font);
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!impl->font) {
    error = TTF_GetError();
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

FontMetrics FontFace::metrics() const {
  // SDL_ttf gives the descent as a negative number below the baseline, so -5 becomes 5.
  return {TTF_FontAscent(impl_->font), -TTF_FontDescent(impl_->font), TTF_FontLineSkip(impl_->font)};
}

Bitmap FontFace::RenderGlyph(char32_t codePoint, int& advance) const {
  advance = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The advance is set before anything can return early, so a space yields no bitmap but still has
  // its width.
  TTF_GlyphMetrics32(impl_->font, codePoint, &minX, &maxX, &minY, &maxY, &advance);
  SDL_Surface* s = TTF_RenderGlyph32_Blended(impl_->font, codePoint, SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return {};
  Bitmap b(argb->w, argb->h);
  bool visible = false;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Copied row by row, because a surface's rows may be padded beyond width * 4 bytes.
    std::memcpy(&b.at(0, y), static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
    // The search for a visible pixel stops at the first one found, while the remaining rows are
    // still copied.
    for (int x = 0; x < argb->w && !visible; ++x) visible = AlphaOf(b.at(x, y)) != 0;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return visible ? b : Bitmap();
}

}  // namespace engine::sdl
