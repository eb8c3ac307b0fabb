#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>

namespace engine::sdl {
namespace {

struct OpenFont {
  TTF_Font* font = nullptr;
  std::string error;
};

// Fonts stay open for the run, one handle per file resized as needed.
OpenFont& FontFor(const std::string& file) {
  static std::map<std::string, OpenFont>* fonts = new std::map<std::string, OpenFont>;
  auto [it, fresh] = fonts->try_emplace(file);
  if (!fresh) return it->second;
  OpenFont& f = it->second;
  if (!TTF_WasInit() && TTF_Init() != 0)
    f.error = std::string("SDL_ttf: ") + TTF_GetError();
  else if (!(f.font = TTF_OpenFont(file.c_str(), 32)))
    f.error = "cannot open " + file + ": " + TTF_GetError();
  return f;
}

}  // namespace

bool CanOpenFont(const std::string& fontFile, std::string& error) {
  const OpenFont& f = FontFor(fontFile);
  error = f.error;
  return f.font != nullptr;
}

Bitmap RenderText(const TextRaster& r, std::string& error) {
  OpenFont& f = FontFor(r.fontFile);
  if (!f.font) {
    error = f.error;
    return {};
  }
  if (r.text.empty()) {
    error = "no text";
    return {};
  }
  if (TTF_SetFontSize(f.font, r.pixelSize < 1 ? 1 : r.pixelSize) != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return {};
  }
  TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
  TTF_SetFontWrappedAlign(f.font, r.align == LineAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : r.align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f.font, r.text.c_str(), white,
                                                  static_cast<Uint32>(r.wrapWidth < 0 ? 0 : r.wrapWidth));
  if (!s) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return {};
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) {
    error = std::string("cannot convert: ") + SDL_GetError();
    return {};
  }
  Bitmap b(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&b.at(0, y), static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return b;
}

}  // namespace engine::sdl
