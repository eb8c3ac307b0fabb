#pragma once
// Draws one picture, centred on its node, at a size in world units.
#include <string_view>

#include "platform/WorldDrawer.h"

namespace engine {

class SpriteRenderer : public WorldDrawer {
public:
  Picture picture;
  Material material;  // its grayscale amount and colour apply to this drawer only
  Vec2 size{};        // drawn size before the node's scale; zero: the picture's own size
  bool flipX = false, flipY = false;

  void SetPicture(std::string_view name) { picture = Pictures().Get(name); }
  Vec2 drawnSize() const { return size == Vec2{} ? picture.size() : size; }

  bool Describe(const Affine2D& world, DrawItem& item) const override;
  bool StillShape(Shape& shape) const override {
    shape = {picture.data(), size};
    return true;
  }
};

}  // namespace engine
