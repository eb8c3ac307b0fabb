#pragma once
// The stand-in for a skeletal visual: one picture with a simple looping motion (a sway
// about its bottom centre, a bob, a pulse) and a list of materials, of which the first
// is drawn — unless a CustomMaterialOverride on the node is enabled.
#include <string_view>
#include <vector>

#include "platform/WorldDrawer.h"

namespace engine {

class AnimatedRenderer : public WorldDrawer {
public:
  Picture picture;
  std::vector<Material> materials{Material{}};
  Vec2 size{};  // drawn size before the node's scale; zero: the picture's own size

  // One loop every `period` seconds of game time; `phase` (0..1 of a loop) keeps
  // neighbours out of step. Amounts of zero leave that motion out.
  float period = 2;
  float phase = 0;
  float swayDegrees = 6;
  float bob = 0;    // world units up and down
  float pulse = 0;  // fraction of the size it grows and shrinks by

  void SetPicture(std::string_view name) { picture = Pictures().Get(name); }
  Vec2 drawnSize() const { return size == Vec2{} ? picture.size() : size; }
  // The first material (asserted to exist).
  Material& material();
  // The material drawn now: the enabled override's, else the first.
  const Material& drawnMaterial() const;

  bool Describe(const Affine2D& world, DrawItem& item) const override;
};

}  // namespace engine
