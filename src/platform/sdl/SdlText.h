#pragma once
// Text in through SDL_ttf: one string rasterised white (the interface tints it when it
// draws), so a colour change never costs a new picture. Failures return an empty bitmap
// with the reason in `error`.
#include <string>

#include "platform/Bitmap.h"

namespace engine::sdl {

enum class LineAlign { Left, Center, Right };

struct TextRaster {
  std::string fontFile;
  int pixelSize = 32;   // the font's em size in pixels
  int wrapWidth = 0;    // pixels; 0 breaks lines only at '\n'
  LineAlign align = LineAlign::Center;  // of the lines within the block
  std::string text;     // UTF-8
};

Bitmap RenderText(const TextRaster& request, std::string& error);
// Whether the file opens as a font.
bool CanOpenFont(const std::string& fontFile, std::string& error);

}  // namespace engine::sdl
