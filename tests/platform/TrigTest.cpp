#include "platform/Trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/Math.h"

using namespace engine;

namespace {
// The nearest float to the true value, through the extended-precision library functions.
float NearestSin(float x) { return static_cast<float>(std::sin(static_cast<long double>(x))); }
float NearestCos(float x) { return static_cast<float>(std::cos(static_cast<long double>(x))); }
}  // namespace

TEST(Trig, EveryTurnIsTheFloatNearestTheTrueValue) {
  struct Band {
    float lo, hi;
  };
  // From tiny angles to the largest a map's rotations reach, either sign.
  const Band bands[] = {{1e-6f, 1e-3f}, {1e-3f, 1}, {1, 7}, {7, 400}, {400, 40000}, {40000, 800000}};
  std::mt19937 rng(19);
  for (const Band& band : bands) {
    std::uniform_real_distribution<float> pick(band.lo, band.hi);
    for (int i = 0; i < 20000; ++i) {
      const float x = i % 2 ? pick(rng) : -pick(rng);
      const SinCos t = SinCosOf(x);
      ASSERT_EQ(t.sin, NearestSin(x)) << "sin " << x;
      ASSERT_EQ(t.cos, NearestCos(x)) << "cos " << x;
    }
  }
}

TEST(Trig, EdgesAndDegrees) {
  EXPECT_EQ(SinCosOf(0), (SinCos{0, 1}));
  EXPECT_TRUE(std::signbit(Sin(-0.f))) << "the sign of a zero is kept";
  EXPECT_TRUE(std::isnan(Sin(INFINITY)) && std::isnan(Cos(-INFINITY)) && std::isnan(Sin(NAN)));
  // Quarter turns in degrees land on the axes, to the float nearest the rounded angle.
  struct Case {
    float degrees;
    float sin, cos;
  };
  const Case cases[] = {{90, 1, NearestCos(90 * Deg2Rad)},
                        {180, NearestSin(180 * Deg2Rad), -1},
                        {-90, -1, NearestCos(-90 * Deg2Rad)},
                        {45, NearestSin(45 * Deg2Rad), NearestCos(45 * Deg2Rad)}};
  for (const Case& c : cases) {
    const SinCos t = TurnOf(c.degrees);
    EXPECT_EQ(t.sin, c.sin) << c.degrees;
    EXPECT_EQ(t.cos, c.cos) << c.degrees;
    EXPECT_LT(std::fabs(t.sin * t.sin + t.cos * t.cos - 1), 1e-6f) << c.degrees;
  }
}
