#pragma once
// The game's window and its event pump. Input events go on to the touch layer; what
// matters to the frame loop (quit, focus, size, exposure) comes back from Poll.
#include <memory>
#include <string>

#include "platform/Window.h"

struct SDL_Window;

namespace engine::sdl {

// Whether a window can be shown at all: SDL's video starts and its driver is a real
// display (not the dummy or off-screen ones). The reason is filled when not.
bool DisplayAvailable(std::string& reason);

class Window {
public:
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every waiting event; waits up to `waitMs` for the first when asked to.
  WindowEvents Poll(int waitMs = 0);
  SDL_Window* handle() const { return window_; }

private:
  explicit Window(SDL_Window* window) : window_(window) {}
  SDL_Window* window_ = nullptr;
};

}  // namespace engine::sdl
