/*
 * Opens the window and turns SDL's event queue into one WindowEvents per Poll. Each event is
 * checked for quit and window changes, then passed to FeedSdlEvent with the current window and
 * screen sizes. DisplayAvailable and Open both start SDL's video when it is not yet running and
 * leave it running.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "platform/Screen.h"
#include "platform/sdl/SdlInput.h"

namespace engine::sdl {

bool DisplayAvailable(std::string& reason) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // These drivers start without fault, so a successful SDL_InitSubSystem alone does not prove that
  // anything will be visible.
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
    reason = std::string("the video driver is \"") + (driver ? driver : "none") + "\", which shows nothing";
    return false;
  }
  if (SDL_GetNumVideoDisplays() < 1) {
    reason = "no video display";
    return false;
  }
  return true;
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(w));
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
}

WindowEvents Window::Poll(int waitMs) {
  WindowEvents out;
  SDL_Event e;
  // Only the first event may be waited for; the loop then drains the queue without blocking. A
  // timeout returns a WindowEvents with nothing set.
  bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
  while (have) {
    if (e.type == SDL_QUIT) out.quit = true;
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.quit = true; break;
        // The last focus change wins: lost then gained within one Poll reports only focusGained.
        case SDL_WINDOWEVENT_FOCUS_LOST: out.focusLost = true; out.focusGained = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.focusGained = true; out.focusLost = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // The screen is what is drawn: the renderer's output, in pixels.
          int w = 0, h = 0;
          // Without a renderer or a positive output size the Screen keeps its old size, yet
          // resized is still reported.
          if (SDL_Renderer* r = SDL_GetRenderer(window_); r && SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0)
            Screen::SetSize(w, h);
          out.resized = true;
          break;
        }
        case SDL_WINDOWEVENT_EXPOSED: out.exposed = true; break;
        default: break;
      }
    }
    // Read again for each event, after any resize above, so a touch queued behind a resize is
    // mapped with the new sizes. With a window 800 wide and a screen 1600 wide, mouse x 100 maps
    // to 100.5 * 2 = 201.
    SdlInputSizes sizes{.screenWidth = Screen::width(), .screenHeight = Screen::height()};
    SDL_GetWindowSize(window_, &sizes.windowWidth, &sizes.windowHeight);
    FeedSdlEvent(e, sizes);
    have = SDL_PollEvent(&e) != 0;
  }
  return out;
}

}  // namespace engine::sdl
