#include "platform/Trig.h"

#include <cmath>

#include "platform/Math.h"

namespace engine {
namespace {

// pi/2 in three parts; the first two have 33 significant bits, so k times them is exact for
// any quadrant count k a float angle below 2^20 can give.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Taylor series on |y| <= pi/4: the first term left out is below 1e-19.
double SinNear(double y) {
  const double z = y * y;
  const double tail =
      -1.6666666666666666e-01 +
      z * (8.3333333333333333e-03 +
           z * (-1.9841269841269841e-04 +
                z * (2.7557319223985893e-06 +
                     z * (-2.5052108385441720e-08 +
                          z * (1.6059043836821613e-10 + z * (-7.6471637318198164e-13 + z * 2.8114572543455206e-15))))));
  return y + y * z * tail;
}

double CosNear(double y) {
  const double z = y * y;
  const double tail =
      4.1666666666666664e-02 +
      z * (-1.3888888888888889e-03 +
           z * (2.4801587301587302e-05 +
                z * (-2.7557319223985890e-07 +
                     z * (2.0876756987868100e-09 +
                          z * (-1.1470745597729725e-11 + z * (4.7794773323873853e-14 + z * -1.5619206968586225e-16))))));
  return 1.0 - 0.5 * z + z * z * tail;
}

}  // namespace

SinCos SinCosOf(float radians) {
  if (!std::isfinite(radians)) return {radians - radians, radians - radians};  // NaN, as the C library gives
  if (radians == 0) return {radians, 1};  // a zero keeps its sign, as the C library's does
  const double x = radians;
  // The nearest quadrant count, halves away from zero; beyond 2^28 turns the count is still a
  // whole number, only the reduction is less exact.
  const double scaled = x * kTwoOverPi;
  const double k = std::fabs(scaled) < 0x1p28 ? static_cast<double>(static_cast<long>(scaled + (scaled < 0 ? -0.5 : 0.5)))
                                              : std::floor(scaled + 0.5);
  const double y = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  const double s = SinNear(y), c = CosNear(y);
  switch (static_cast<int>(k - 4.0 * std::floor(k * 0.25))) {  // 0..3 whatever the sign of k
    case 0: return {static_cast<float>(s), static_cast<float>(c)};
    case 1: return {static_cast<float>(c), static_cast<float>(-s)};
    case 2: return {static_cast<float>(-s), static_cast<float>(-c)};
    default: return {static_cast<float>(-c), static_cast<float>(s)};
  }
}

float Sin(float radians) { return SinCosOf(radians).sin; }
float Cos(float radians) { return SinCosOf(radians).cos; }

SinCos TurnOf(float degrees) { return SinCosOf(degrees * Deg2Rad); }

}  // namespace engine
