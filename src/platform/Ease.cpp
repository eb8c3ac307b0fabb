/*
 * Computes easing curves in closed form. EaseValue settles both ends first, so the formulas see
 * only t strictly between 0 and 1, and then picks one by its enumerator. The power and bounce
 * families go through small helpers, and the other curves are written out in place.
 */
#include "platform/Ease.h"

#include <cmath>

#include "platform/Math.h"

namespace engine {
namespace {

float Pow(float x, int n) {
  float r = 1;
  while (n-- > 0) r *= x;
  return r;
}
float PowIn(float t, int n) { return Pow(t, n); }
float PowOut(float t, int n) { return 1 - Pow(1 - t, n); }
// Two half-height curves that meet at 0.5: for n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowInOut(float t, int n) {
  return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1 - Pow(2 - 2 * t, n) / 2;
}

constexpr float kBack = 1.70158f;           // ~10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;     // three swings over the curve
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas, each shifted to its own low point and raised so that neighbours meet at 1. For t
// = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN lands at the start too
  // The early returns make the ends exact: InExpo's formula would give 2^-10 at 0, and OutExpo's
  // would fall as far short of 1.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    // Dips below 0 first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2 * t;
      return t < 0.5f ? u * u * ((kBackInOut + 1) * u - kBackInOut) / 2
                      : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic: {
      const float s = std::sin((20 * t - 11.125f) * kElasticInOut);
      return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
    }
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    case Ease::OutBounce: return BounceOut(t);
    // Each half plays a whole bounce at half height: t = 0.75 gives (1 + 0.7656) / 2 = 0.8828.
    case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, which then runs linearly.
  return t;
}

}  // namespace engine
