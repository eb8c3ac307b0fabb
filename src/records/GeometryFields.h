#pragma once
// JSON forms of the engine's small value types, so content documents can hold positions,
// rectangles and colours directly. They live in namespace engine so that the record
// readers find them by argument-dependent lookup.
#include "platform/Math.h"

namespace engine {

template <class V>
void Fields(V&& v, Vec2& r) {
  v("x", r.x);
  v("y", r.y);
}

template <class V>
void Fields(V&& v, Vec3& r) {
  v("x", r.x);
  v("y", r.y);
  v("z", r.z);
}

template <class V>
void Fields(V&& v, Color& r) {
  v("r", r.r);
  v("g", r.g);
  v("b", r.b);
  v("a", r.a);
}

template <class V>
void Fields(V&& v, Rect& r) {
  v("x", r.x);
  v("y", r.y);
  v("width", r.width);
  v("height", r.height);
}

}  // namespace engine
