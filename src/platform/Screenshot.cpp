#include "platform/Screenshot.h"

#include <memory>

#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Png.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlGraphics.h"

namespace engine {

Bitmap RenderFrame(std::string& error) {
  // Kept between shots: the atlas pages stay uploaded while the size stays the same.
  static std::unique_ptr<sdl::Graphics>* graphics = new std::unique_ptr<sdl::Graphics>;
  static Canvas* canvas = new Canvas(Screen::width(), Screen::height());
  auto& g = *graphics;
  if (!g || g->outputWidth() != Screen::width() || g->outputHeight() != Screen::height()) {
    g = sdl::Graphics::Software(Screen::width(), Screen::height(), error);
    if (!g) return {};
  }
  canvas->Reset(Screen::width(), Screen::height());
  DrawFrame(*canvas);
  g->Draw(*canvas, Pictures().atlas());
  return g->ReadPixels();
}

bool SaveScreenshot(const std::string& path, std::string& error) {
  const Bitmap frame = RenderFrame(error);
  return !frame.empty() && WritePng(frame, path, error);
}

}  // namespace engine
