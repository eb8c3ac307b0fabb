#pragma once
// Touch input: the fingers on the screen, brought up to date once per frame at the
// engine's input step. Backends feed raw contacts (touch events, the mouse's left button
// as one finger, the wheel) whenever they arrive; game code reads the fingers, listens
// for fingers going down and up, and asks a finger filter for the movement and the pinch
// of the fingers that belong to the map rather than to the interface.
//
// Screen positions are pixels with the origin at the bottom left, y up.
#include <functional>
#include <span>
#include <vector>

#include "platform/Math.h"
#include "platform/Notification.h"

namespace engine {

class Engine;

// The mouse is this finger; touches are numbered from 0.
inline constexpr int kMouseFinger = -1;

struct Finger {
  int index = 0;
  Vec2 screenPosition{};
  Vec2 lastScreenPosition{};    // where it was in the frame before
  Vec2 startScreenPosition{};   // where it went down
  float age = 0;                // seconds since the frame it went down, on unscaled time
  bool startedOverGui = false;  // it went down on the interface
  bool down = false;            // it went down this frame
  bool up = false;              // it lifted this frame; a lifted finger is listed for that frame only
  bool tap = false;             // it lifted this frame, quickly and near where it went down

  Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

class Touch {
public:
  // A lift within this time of going down, this close to where it started, is a tap.
  float tapSeconds = 0.2f;
  float tapPixels = 20.f;
  // One wheel notch away from the user pinches open by this factor (zooms in).
  float wheelPinchStep = 1.1f;

  // Whether a screen point is over the interface; the UI layer sets it. Unset: never.
  std::function<bool(Vec2)> isOverUi;
  // The interface takes this frame's fingers before any listener hears of them, so a panel
  // a finger-down opens is not pressed by the same finger's lift.
  std::function<void()> routeUi;

  // Every finger, whether or not it started over the interface.
  Notification<const Finger&> fingerDown;
  Notification<const Finger&> fingerUp;

  // The feed. Backends and the driver call it at any time; it takes effect at the next
  // Update. A finger that goes down and lifts before an Update is still seen going down
  // in one frame and lifting in the next, so no tap is lost.
  void FingerDown(int index, Vec2 position);
  void FingerMove(int index, Vec2 position);
  void FingerUp(int index, Vec2 position);
  void Wheel(float notches, Vec2 position);  // positive: away from the user

  // The input step: applies what was fed, ages the fingers by the frame's unscaled time,
  // then sends the down notifications and the up notifications.
  void Update(float unscaledDeltaTime);
  // Forgets every finger and everything fed; listeners and isOverUi stay.
  void Reset();

  const std::vector<Finger>& fingers() const { return fingers_; }
  // The finger with this index still touching (or lifting this frame); null if none.
  const Finger* Find(int index) const;
  bool IsOverUi(Vec2 screen) const { return isOverUi && isOverUi(screen); }

  // The wheel this frame.
  float wheelNotches() const { return wheel_; }
  Vec2 wheelPosition() const { return wheelPosition_; }
  bool wheelOverGui() const { return wheelOverGui_; }
  // The pinch the wheel stands for this frame (1 when it did not turn).
  float WheelPinchScale() const;

private:
  struct Contact {
    Finger finger;
    Vec2 downPosition{};
    Vec2 fedPosition{};
    bool lifted = false;  // lifted as far as the feed knows
    bool shown = false;   // an Update has listed it
  };
  Contact* Live(int index);

  std::vector<Contact> contacts_;
  std::vector<Finger> fingers_;
  float pendingWheel_ = 0;
  Vec2 pendingWheelPosition_{};
  float wheel_ = 0;
  Vec2 wheelPosition_{};
  bool wheelOverGui_ = false;
};

// The touch input of this process: there is one screen.
Touch& Input();

// Makes `engine`'s input step run `pollEvents` (a backend's event pump, which feeds
// Input()) and then Input().Update with the frame's unscaled time. Fingers left down by
// an earlier engine are forgotten.
void AttachTouch(Engine& engine, std::function<void()> pollEvents = {});

// The fingers a gesture listens to: by default those that did not start over the
// interface, so a drag that begins on a button does not pan the map.
class FingerFilter {
public:
  explicit FingerFilter(bool ignoreOverGui = true, const Touch& touch = Input())
      : ignoreStartedOverGui(ignoreOverGui), touch_(&touch) {}

  bool ignoreStartedOverGui = true;

  std::vector<Finger> Fingers() const;
  // Average movement of Fingers() this frame, in pixels.
  Vec2 ScreenDelta() const;
  // Ratio of the spread of Fingers() now to their spread in the frame before, times the
  // wheel's pinch when `withWheel` (a wheel turned over the interface is ignored like a
  // finger that started there). 1 when nothing pinched.
  float PinchScale(bool withWheel = true) const;

private:
  const Touch* touch_;
};

// Gesture arithmetic over any set of fingers.
// Average of the fingers' movement this frame; zero for no fingers.
Vec2 ScreenDelta(std::span<const Finger> fingers);
// Average distance from their centre now over the same in the frame before; 1 for fewer
// than two fingers or when either spread is nil.
float PinchScale(std::span<const Finger> fingers);

}  // namespace engine
