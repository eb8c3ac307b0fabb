/*
 * Turns one picture into a moving quad: a sine of the game clock shapes four local corners, which
 * the node's world transform then carries into the draw item, tinted by the drawn material. No
 * motion state is kept between frames.
 */
#include "platform/AnimatedRenderer.h"

#include <cassert>
#include <cmath>

#include "platform/CustomMaterialOverride.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace engine {

Material& AnimatedRenderer::material() {
  assert(!materials.empty() && "an animated drawer has at least one material");
  return materials.front();
}

const Material& AnimatedRenderer::drawnMaterial() const {
  assert(!materials.empty() && "an animated drawer has at least one material");
  if (const auto* o = node().GetComponent<CustomMaterialOverride>(); o && o->enabled()) return o->material;
  return materials.front();
}

bool AnimatedRenderer::Describe(const Affine2D& world, DrawItem& item) const {
  const PictureData* d = picture.data();
  if (!d || !d->region) return false;
  // The pose follows the clock alone, so it needs no update of its own.
  const double t = Engine::HasCurrent() ? Time().time() : 0.0;
  // With period 2 and phase 0.25, time 0 gives sin(π/2) = 1, the peak. A period of zero or less
  // holds the picture still and avoids the division.
  const float wave = period > 0 ? static_cast<float>(std::sin(2 * kPi * (t / period + phase))) : 0.f;
  const Vec2 h = drawnSize() * (0.5f * (1 + pulse * wave));
  std::array<Vec2, 4> local{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
  // Taken from the pulsed height, so the sway turns about the bottom edge as drawn now.
  const Vec2 pivot{0, -h.y};
  for (Vec2& p : local) {
    if (swayDegrees != 0) p = Rotate(p - pivot, swayDegrees * wave) + pivot;
    p.y += bob * wave;
  }
  item.picture = d;
  for (std::size_t i = 0; i < 4; ++i) item.corners[i] = world.Apply(local[i]);
  const Material& m = drawnMaterial();
  item.color = {color.r * m.color.r, color.g * m.color.g, color.b * m.color.b, color.a * m.color.a};
  item.grayscale = m.grayscaleAmount;
  return true;
}

}  // namespace engine
