#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <vector>

#include "platform/Touch.h"

namespace engine {
namespace {

// SDL numbers fingers with large ids per device; the game sees small indices, the lowest
// free one for each new touch, as a phone gives them.
struct TouchSlot {
  SDL_TouchID device = 0;
  SDL_FingerID finger = 0;
  bool used = false;
};
std::vector<TouchSlot> slots;

int Claim(SDL_TouchID device, SDL_FingerID finger) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (!slots[i].used) {
      slots[i] = {device, finger, true};
      return static_cast<int>(i);
    }
  slots.push_back({device, finger, true});
  return static_cast<int>(slots.size() - 1);
}

int Lookup(SDL_TouchID device, SDL_FingerID finger) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].used && slots[i].device == device && slots[i].finger == finger) return static_cast<int>(i);
  return -1;
}

// Window coordinates (origin top left, y down) to screen pixels (origin bottom left, y up),
// at the centre of the pixel.
Vec2 FromWindow(float x, float y, const SdlInputSizes& s) {
  const float sx = static_cast<float>(s.screenWidth) / static_cast<float>(s.windowWidth);
  const float sy = static_cast<float>(s.screenHeight) / static_cast<float>(s.windowHeight);
  return {(x + 0.5f) * sx, (static_cast<float>(s.windowHeight) - y - 0.5f) * sy};
}

// Touch coordinates are 0..1 across the window, y down.
Vec2 FromTouch(float x, float y, const SdlInputSizes& s) {
  return {x * static_cast<float>(s.screenWidth), (1.f - y) * static_cast<float>(s.screenHeight)};
}

}  // namespace

bool FeedSdlEvent(const SDL_Event& e, const SdlInputSizes& sizes) {
  Touch& touch = Input();
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = e.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse again, already fed as itself
      const Vec2 p = FromTouch(f.x, f.y, sizes);
      if (e.type == SDL_FINGERDOWN) {
        touch.FingerDown(Claim(f.touchId, f.fingerId), p);
        return true;
      }
      const int index = Lookup(f.touchId, f.fingerId);
      if (index < 0) return true;
      if (e.type == SDL_FINGERMOTION) {
        touch.FingerMove(index, p);
      } else {
        touch.FingerUp(index, p);
        slots[static_cast<std::size_t>(index)].used = false;
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = e.button;
      if (b.which == SDL_TOUCH_MOUSEID) return true;  // a touch again, already fed as a finger
      if (b.button != SDL_BUTTON_LEFT) return true;
      const Vec2 p = FromWindow(static_cast<float>(b.x), static_cast<float>(b.y), sizes);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        touch.FingerDown(kMouseFinger, p);
      else
        touch.FingerUp(kMouseFinger, p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = e.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return true;
      touch.FingerMove(kMouseFinger, FromWindow(static_cast<float>(m.x), static_cast<float>(m.y), sizes));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const SDL_MouseWheelEvent& w = e.wheel;
      if (w.which == SDL_TOUCH_MOUSEID) return true;
      float notches = w.preciseY;
      if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0)
        touch.Wheel(notches, FromWindow(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY), sizes));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
