/*
 * Splits the public window's work between two SDL objects: one supplies the events, the other
 * draws, shows and reads back the frames. Open must make the window first, because the renderer is
 * created for it.
 */
#include "platform/Window.h"

#include "platform/Picture.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {

bool Window::DisplayAvailable(std::string& reason) { return sdl::DisplayAvailable(reason); }

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool vsync, std::string& error) {
  auto window = sdl::Window::Open(title, width, height, error);
  // Without a window the renderer is not tried, so the error stays as the window's opening left
  // it.
  auto graphics = window ? sdl::Graphics::ForWindow(*window, vsync, error) : nullptr;
  if (!graphics) return nullptr;
  return std::unique_ptr<Window>(new Window(std::move(window), std::move(graphics)));
}

Window::Window(std::unique_ptr<sdl::Window> window, std::unique_ptr<sdl::Graphics> graphics)
    : window_(std::move(window)), graphics_(std::move(graphics)) {}

// Defined here because the header only declares the two SDL classes, and unique_ptr needs the
// whole type to delete them.
Window::~Window() = default;

WindowEvents Window::Poll(int waitMs) { return window_->Poll(waitMs); }
void Window::Draw(const Canvas& canvas) { graphics_->Draw(canvas, Pictures().atlas()); }
void Window::Present() { graphics_->Present(); }
Bitmap Window::ReadPixels() { return graphics_->ReadPixels(); }
int Window::outputWidth() const { return graphics_->outputWidth(); }
int Window::outputHeight() const { return graphics_->outputHeight(); }
std::string Window::rendererName() const { return graphics_->rendererName(); }
bool Window::vsync() const { return graphics_->vsync(); }

}  // namespace engine
