#include "app/InputCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/ScriptNumbers.h"
#include "app/SimDriver.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Touch.h"

namespace {

using engine::Input;
using engine::Lerp;
using engine::Vec2;

// Half the distance between the two fingers of a pinch when it starts, in pixels.
constexpr float kPinchRadius = 100.f;

// Screen positions reach well past any screen (a gesture may start off it), not to infinity;
// a gesture lasts at most an hour and a pinch scales by at most a thousand.
constexpr double kMaxPixels = 1e6, kMaxGestureSeconds = 3600, kMaxPinchScale = 1000;

// `count` positions, then the limits of what follows them (a duration, a scale).
bool ParseNumbers(const SimDriver::Args& args, std::size_t positions, std::initializer_list<std::pair<double, double>> rest,
                  float* out) {
  std::size_t i = 0;
  for (; i < positions; ++i) {
    double v = 0;
    if (!ParseDecimal(args[i], -kMaxPixels, kMaxPixels, v)) return false;
    out[i] = static_cast<float>(v);
  }
  for (const auto& [lo, hi] : rest) {
    double v = 0;
    if (!ParseDecimal(args[i], lo, hi, v)) return false;
    out[i++] = static_cast<float>(v);
  }
  return true;
}

// Frames a gesture of `seconds` moves over: whole 1/60 s frames, at least one.
int GestureFrames(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0))); }

}  // namespace

void Drag(SimDriver& d, Vec2 from, Vec2 to, float seconds) {
  const int frames = GestureFrames(seconds);
  Input().FingerDown(0, from);
  d.Frames(1);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    Input().FingerMove(0, from + (to - from) * t);
    d.Frames(1);
  }
  Input().FingerUp(0, to);
  d.Frames(1);
}

void RegisterInputCommands(SimDriver& driver) {
  engine::AttachTouch(driver.engine());

  // Down, one frame, up, and the frame that delivers the lift.
  driver.Register("tap", 2, [](SimDriver& d, const SimDriver::Args& a) {
    float v[2];
    if (!ParseNumbers(a, 2, {}, v)) return d.Fail("tap needs X Y in screen pixels");
    const Vec2 p{v[0], v[1]};
    Input().FingerDown(0, p);
    d.Frames(1);
    Input().FingerUp(0, p);
    d.Frames(1);
  });

  // One finger from the first point to the second in equal steps, one a frame.
  driver.Register("drag", 5, [](SimDriver& d, const SimDriver::Args& a) {
    float v[5];
    if (!ParseNumbers(a, 4, {{0, kMaxGestureSeconds}}, v))
      return d.Fail("drag needs X1 Y1 X2 Y2 in screen pixels and S seconds (at most 3600)");
    Drag(d, {v[0], v[1]}, {v[2], v[3]}, v[4]);
  });

  // Two fingers either side of the centre whose distance grows (or shrinks) by SCALE.
  driver.Register("pinch", 4, [](SimDriver& d, const SimDriver::Args& a) {
    float v[4];
    if (!ParseNumbers(a, 2, {{0, kMaxPinchScale}, {0, kMaxGestureSeconds}}, v) || v[2] <= 0)
      return d.Fail("pinch needs X Y in screen pixels, a SCALE above 0 (at most 1000) and S seconds (at most 3600)");
    const Vec2 centre{v[0], v[1]};
    const float scale = v[2];
    const int frames = GestureFrames(v[3]);
    auto place = [&](float radius, bool down) {
      const Vec2 left = centre - Vec2{radius, 0}, right = centre + Vec2{radius, 0};
      if (down) {
        Input().FingerDown(0, left);
        Input().FingerDown(1, right);
      } else {
        Input().FingerMove(0, left);
        Input().FingerMove(1, right);
      }
    };
    place(kPinchRadius, true);
    d.Frames(1);
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      place(kPinchRadius * Lerp(1.f, scale, t), false);
      d.Frames(1);
    }
    const float end = kPinchRadius * scale;
    Input().FingerUp(0, centre - Vec2{end, 0});
    Input().FingerUp(1, centre + Vec2{end, 0});
    d.Frames(1);
  });
}
