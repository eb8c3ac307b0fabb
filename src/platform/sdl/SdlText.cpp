/*
 * RenderText looks up the file's shared font handle, sets size, hinting and alignment on it, and
 * copies the rendered surface into a Bitmap. These settings stay on the handle between calls and
 * the font table has no lock, so calls must not overlap. CanOpenFont uses the same table, so a
 * successful check leaves the font open for rendering.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>

#include "platform/sdl/SdlSurface.h"

namespace engine::sdl {
namespace {

struct OpenFont {
  TTF_Font* font = nullptr;
  std::string error;
};

// Fonts stay open for the run, one handle per file resized as needed.
OpenFont& FontFor(const std::string& file) {
  // Allocated and never deleted, so no destructor touches the fonts at exit. Map entries do not
  // move, which keeps returned references valid as more files are added.
  static std::map<std::string, OpenFont>* fonts = new std::map<std::string, OpenFont>;
  auto [it, fresh] = fonts->try_emplace(file);
  // A file that failed keeps its entry and error, so it is not opened again.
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
  // Set on every call, since the previous text may have used another size; anything below 1
  // becomes 1.
  if (TTF_SetFontSize(f.font, r.pixelSize < 1 ? 1 : r.pixelSize) != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return {};
  }
  TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
  TTF_SetFontWrappedAlign(f.font, r.align == LineAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : r.align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  // A negative width is clamped first, because -1 cast to Uint32 would be a wrap width of
  // 4294967295.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f.font, r.text.c_str(), white,
                                                  static_cast<Uint32>(r.wrapWidth < 0 ? 0 : r.wrapWidth));
  if (!s) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return {};
  }
  Bitmap b = BitmapFromSurface(s);
  SDL_FreeSurface(s);
  if (b.empty()) error = std::string("cannot convert: ") + SDL_GetError();
  return b;
}

}  // namespace engine::sdl
