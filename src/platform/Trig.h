#pragma once
// Sine and cosine of our own, so that a turn gives the same bits on every machine: the C
// library picks its routines by processor (with or without fused multiply-add) and they
// differ in the last bit, which is enough for a generated map to come out different. Each
// result is the float nearest the true value (worked out in double precision with basic
// arithmetic only), which is also what the C library gives almost always.
namespace engine {

struct SinCos {
  float sin = 0;
  float cos = 1;
  constexpr bool operator==(const SinCos&) const = default;
};

// Exact to the nearest float for |radians| up to about 800,000; beyond that still the same
// on every machine, if less exact.
SinCos SinCosOf(float radians);
float Sin(float radians);
float Cos(float radians);

// The turn of `degrees` counter-clockwise, as Rotate and the node transforms use it.
SinCos TurnOf(float degrees);

}  // namespace engine
