#pragma once
// The base of every drawer in the world (sprites, animated visuals). Enabled drawers
// keep themselves in one list, so a frame finds what to draw without walking the tree;
// the drawing order is sorting layer, then order, then the order they were enabled in —
// the same order the 2D point query uses to find what is on top.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Picture.h"
#include "platform/Renderer.h"

namespace engine {

class Node;

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This map after `inner`.
  Affine2D operator*(const Affine2D& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  static Affine2D Local(const Node& node);  // the node within its parent
  static Affine2D World(const Node& node);  // the node within the world
};

// What a drawer hands the frame: its picture over four world corners (bottom left,
// bottom right, top right, top left), tinted.
struct DrawItem {
  const PictureData* picture = nullptr;
  std::array<Vec2, 4> corners{};
  Color color{};
  float grayscale = 0;
};

class WorldDrawer : public Renderer {
public:
  // Fills `item` for a node placed by `world`; false when there is nothing to place (no
  // picture). A transparent colour is still described: bounds do not depend on it.
  virtual bool Describe(const Affine2D& world, DrawItem& item) const = 0;

  // The world rectangle around the drawn picture (none: an empty rectangle at the node).
  Rect bounds() const;
  std::uint64_t enableSerial() const { return serial_; }

  // Registration is the whole of these; drawers hook nothing else here.
  void OnEnable() final;
  void OnDisable() final;
  static const std::vector<WorldDrawer*>& enabledDrawers();

private:
  std::uint64_t serial_ = 0;
  std::size_t slot_ = 0;
};

// The axis-aligned box around four corners.
Rect BoundsOf(const std::array<Vec2, 4>& corners);

}  // namespace engine
