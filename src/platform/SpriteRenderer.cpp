/*
 * Turns a picture, its size, flips and tints into a draw item with four world-space corners, or
 * reports false when there is no picture region to draw.
 */
#include "platform/SpriteRenderer.h"

#include <utility>

namespace engine {

bool SpriteRenderer::Describe(const Affine2D& world, DrawItem& item) const {
  const PictureData* d = picture.data();
  if (!d || !d->region) return false;
  const Vec2 h = drawnSize() * 0.5f;
  item.picture = d;
  item.corners = {world.Apply({-h.x, -h.y}), world.Apply({h.x, -h.y}), world.Apply({h.x, h.y}),
                  world.Apply({-h.x, h.y})};
  // Swapping corners mirrors the picture while the quad covers the same area; both flips together
  // amount to a half turn.
  if (flipX) {
    std::swap(item.corners[0], item.corners[1]);
    std::swap(item.corners[2], item.corners[3]);
  }
  if (flipY) {
    std::swap(item.corners[0], item.corners[3]);
    std::swap(item.corners[1], item.corners[2]);
  }
  item.color = {color.r * material.color.r, color.g * material.color.g, color.b * material.color.b,
                color.a * material.color.a};
  item.grayscale = material.grayscaleAmount;
  return true;
}

}  // namespace engine
