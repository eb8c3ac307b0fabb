#pragma once
// The game's window and the renderer that draws into it, for `spyglass play`: opened at a
// size, polled for what matters to the frame loop (input goes on to the touch layer), drawn
// from a canvas. Only platform/sdl/ knows SDL.
#include <memory>
#include <string>

#include "platform/Bitmap.h"

namespace engine {

class Canvas;

namespace sdl {
class Window;
class Graphics;
}  // namespace sdl

struct WindowEvents {
  bool quit = false;
  bool focusLost = false;
  bool focusGained = false;
  bool resized = false;
  bool exposed = false;
};

class Window {
public:
  // Whether a window can be shown at all: a real display, not a dummy or off-screen video
  // driver. The reason is filled when not.
  static bool DisplayAvailable(std::string& reason);
  // A resizable window with its renderer: accelerated when there is one (with vsync when
  // asked), else software. nullptr with the reason when neither can be made.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool vsync, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every waiting event; waits up to `waitMs` for the first when asked to.
  WindowEvents Poll(int waitMs = 0);
  // Draws the canvas from the picture library's atlas; Present shows it.
  void Draw(const Canvas& canvas);
  void Present();
  // What was drawn last, at the output's size.
  Bitmap ReadPixels();

  // The output in pixels (larger than the window's size on a high-density display).
  int outputWidth() const;
  int outputHeight() const;
  std::string rendererName() const;
  bool vsync() const;

private:
  Window(std::unique_ptr<sdl::Window> window, std::unique_ptr<sdl::Graphics> graphics);
  std::unique_ptr<sdl::Window> window_;
  std::unique_ptr<sdl::Graphics> graphics_;  // declared after the window: it goes first
};

}  // namespace engine
