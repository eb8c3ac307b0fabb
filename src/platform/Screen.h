#pragma once
// The screen's size in pixels. The window sets it whenever it is resized; headless it
// stays at the portrait reference, or the size the driver is given.
#include <cassert>

namespace engine {

class Screen {
public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
  static void SetSize(int w, int h) {
    assert(w > 0 && h > 0 && "a screen has a positive size");
    width_ = w;
    height_ = h;
  }

private:
  inline static int width_ = 1080;
  inline static int height_ = 1920;
};

}  // namespace engine
