#pragma once
// The one place frames meet SDL's renderer: atlas pages become textures (uploaded again
// only where they changed) and a Canvas's batches become SDL_RenderGeometry calls. The
// window and the headless screenshot use the same Draw.
#include <memory>
#include <string>

#include "platform/Atlas.h"
#include "platform/Bitmap.h"

struct SDL_Renderer;

namespace engine {
class Canvas;
}

namespace engine::sdl {

class Window;

class Graphics {
public:
  // The window's renderer: accelerated when there is one (with vsync when asked), else
  // software. nullptr with the reason in `error` when neither can be made.
  static std::unique_ptr<Graphics> ForWindow(Window& window, bool vsync, std::string& error);
  // The software renderer drawing into memory.
  static std::unique_ptr<Graphics> Software(int width, int height, std::string& error);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void Draw(const Canvas& canvas, const Atlas& atlas);
  // Lets go of the textures made from atlas pages (the next Draw uploads what it needs).
  void ReleaseTextures();
  void Present();
  // What was drawn, as a bitmap of the output's size.
  Bitmap ReadPixels();

  int outputWidth() const;
  int outputHeight() const;
  std::string rendererName() const;
  bool vsync() const;
  // For code that draws beside the layer (the benchmark's direct-SDL floor).
  SDL_Renderer* renderer() const;

  struct Impl;

private:
  explicit Graphics(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
