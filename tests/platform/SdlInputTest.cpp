/*
 * Feeds hand-made SDL events to FeedSdlEvent and checks the fingers and wheel notches that Input()
 * reports after Update. SDL's positions run downwards over the window, while fingers use screen
 * pixels with y upwards, so the expected values show that conversion. Each touch gets a small
 * index in place of SDL's own id, and the left mouse button acts as a finger with an index of its
 * own. Input() is global, so the tests reset it around themselves through Fresh.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Touch.h"
#include "platform/sdl/SdlInput.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// A 540 x 960 window drawn at twice its size, as on a high-density display.
const SdlInputSizes kSizes{.windowWidth = 540, .windowHeight = 960, .screenWidth = 1080, .screenHeight = 1920};

// which names the mouse; SDL_TOUCH_MOUSEID there marks a click that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, y downwards, as SDL gives them.
SDL_Event TouchFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Wheel(float y, int x, int atY, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  // The whole-number field loses fractions: half a notch becomes 0 here, so it has to be read from
  // preciseY.
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.mouseX = x;
  e.wheel.mouseY = atY;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

struct Fresh {
  Fresh() { Input().Reset(); }
  ~Fresh() { Input().Reset(); }
};

}  // namespace

TEST(SdlInput, LeftMouseButtonIsOneFingerWithYUp) {
  Fresh fresh;
  // Top-left and bottom-right window pixels land at the matching corners of the screen.
  EXPECT_TRUE(FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), kSizes));
  Input().Update(kFrame);
  const Finger* f = Input().Find(kMouseFinger);
  ASSERT_NE(f, nullptr);
  // The middle of the window pixel counts: (0 + 0.5) * 2 = 1 across, and 1920 - 1 = 1919 up.
  EXPECT_EQ(f->screenPosition, (Vec2{1, 1919}));

  FeedSdlEvent(MouseMotion(539, 959), kSizes);
  Input().Update(kFrame);
  EXPECT_EQ(Input().Find(kMouseFinger)->screenPosition, (Vec2{1079, 1}));

  FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 480), kSizes);
  Input().Update(kFrame);
  ASSERT_NE(Input().Find(kMouseFinger), nullptr);
  EXPECT_TRUE(Input().Find(kMouseFinger)->up);
  EXPECT_EQ(Input().Find(kMouseFinger)->screenPosition, (Vec2{541, 959}));
}

TEST(SdlInput, OtherButtonsAndHoveringAreNoFinger) {
  Fresh fresh;
  FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), kSizes);
  FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10), kSizes);
  // Motion alone makes no finger; the left button has to be down.
  FeedSdlEvent(MouseMotion(20, 20), kSizes);
  Input().Update(kFrame);
  EXPECT_TRUE(Input().fingers().empty());
}

TEST(SdlInput, TouchesAreNumberedFromZeroAndNotDoubledByTheMouse) {
  Fresh fresh;
  FeedSdlEvent(TouchFinger(SDL_FINGERDOWN, 90001, 0.25f, 0.25f), kSizes);
  FeedSdlEvent(TouchFinger(SDL_FINGERDOWN, 90002, 0.5f, 1.f), kSizes);
  // SDL's mouse copy of a touch, and its touch copy of the mouse, are not fingers again.
  FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 240, SDL_TOUCH_MOUSEID), kSizes);
  FeedSdlEvent(TouchFinger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), kSizes);
  Input().Update(kFrame);
  ASSERT_EQ(Input().fingers().size(), 2u);
  ASSERT_NE(Input().Find(0), nullptr);
  ASSERT_NE(Input().Find(1), nullptr);
  // 0.25 * 1080 = 270 across and 1920 - 0.25 * 1920 = 1440 up; fractions get no half-pixel shift.
  EXPECT_EQ(Input().Find(0)->screenPosition, (Vec2{270, 1440}));
  EXPECT_EQ(Input().Find(1)->screenPosition, (Vec2{540, 0}));

  // The first lifts; the next new touch takes the free number.
  FeedSdlEvent(TouchFinger(SDL_FINGERMOTION, 90001, 0.3f, 0.25f), kSizes);
  FeedSdlEvent(TouchFinger(SDL_FINGERUP, 90001, 0.3f, 0.25f), kSizes);
  Input().Update(kFrame);
  FeedSdlEvent(TouchFinger(SDL_FINGERDOWN, 90003, 0.75f, 0.5f), kSizes);
  Input().Update(kFrame);
  ASSERT_NE(Input().Find(0), nullptr);
  EXPECT_TRUE(Input().Find(0)->down);
  // Index 0 is free again because the lift was reported one update earlier; finger 1 is still down
  // meanwhile.
  EXPECT_EQ(Input().Find(0)->screenPosition, (Vec2{810, 960}));

  FeedSdlEvent(TouchFinger(SDL_FINGERUP, 90002, 0.5f, 1.f), kSizes);
  FeedSdlEvent(TouchFinger(SDL_FINGERUP, 90003, 0.75f, 0.5f), kSizes);
  FeedSdlEvent(TouchFinger(SDL_FINGERUP, 424242, 0.75f, 0.5f), kSizes);  // never went down
  Input().Update(kFrame);
  // Lifted fingers stay listed for the update that reports them, so a second one is needed to
  // empty the list.
  Input().Update(kFrame);
  EXPECT_TRUE(Input().fingers().empty());
}

TEST(SdlInput, WheelPinchesWhereThePointerIs) {
  Fresh fresh;
  FeedSdlEvent(Wheel(1, 0, 959), kSizes);
  Input().Update(kFrame);
  EXPECT_FLOAT_EQ(Input().wheelNotches(), 1);
  EXPECT_EQ(Input().wheelPosition(), (Vec2{1, 1}));
  EXPECT_GT(FingerFilter().PinchScale(), 1.f) << "away from the user zooms in";

  // A flipped (natural scrolling) wheel reports the other way round.
  FeedSdlEvent(Wheel(-0.5f, 0, 0, true), kSizes);
  Input().Update(kFrame);
  // -0.5 turned round is 0.5.
  EXPECT_FLOAT_EQ(Input().wheelNotches(), 0.5f);
}

TEST(SdlInput, WindowEventsAreNotInput) {
  Fresh fresh;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(FeedSdlEvent(e, kSizes));
}
