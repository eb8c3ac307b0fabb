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
#include "platform/SpatialGrid.h"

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

  // What, besides the node's placement, the drawn corners depend on. A drawer that gives it
  // is kept on the drawing's grid by its bounds and described only when the view reaches
  // it; one that does not (its pose follows the clock) is described every frame.
  struct Shape {
    const PictureData* picture = nullptr;
    Vec2 size{};
    constexpr bool operator==(const Shape&) const = default;
  };
  virtual bool StillShape(Shape& /*shape*/) const { return false; }

  // The world rectangle around the drawn picture (none: an empty rectangle at the node).
  Rect bounds() const;
  std::uint64_t enableSerial() const { return serial_; }

  // Registration is the whole of these; drawers hook nothing else here.
  void OnEnable() final;
  void OnDisable() final;
  static const std::vector<WorldDrawer*>& enabledDrawers();

private:
  friend class DrawerIndex;
  std::uint64_t serial_ = 0;
  std::size_t slot_ = 0;
};

// The enabled drawers of the run by where they lie: at each frame's drawing every drawer is
// compared with what its bounds were taken from (its node's world stamp and its shape) and
// only those that changed are measured again, so a view asks the grid for what it can reach
// instead of describing every drawer of the map.
class DrawerIndex {
public:
  // Brings every drawer's bounds up to date; once per drawn frame is enough, as nothing
  // moves while a frame is drawn.
  void Refresh();
  // Calls visit(drawer) for every drawer that may be inside `view` (some may not: the caller
  // tests), and for every drawer whose pose follows the clock.
  template <class Visit>
  void Near(const Rect& view, Visit&& visit) const {
    grid_.InRect(view, [&](std::uint32_t slot) { visit(*drawers_[slot]); });
    for (const WorldDrawer* d : moving_) visit(*d);
  }
  // Drawers with a picture, not being destroyed, on each layer: what a view could show.
  int CountOnLayers(std::uint32_t layerMask) const;

  static DrawerIndex& Current();

private:
  friend class WorldDrawer;
  struct Placed {
    std::uint64_t worldStamp = 0;  // 0: not on the grid
    WorldDrawer::Shape shape{};
    Rect gridded{};
  };
  void Add(WorldDrawer& d);
  void Remove(WorldDrawer& d);
  void Unplace(std::size_t slot);

  std::vector<WorldDrawer*> drawers_;  // by slot
  std::vector<Placed> placed_;         // by slot
  std::vector<const WorldDrawer*> moving_;
  std::array<int, 32> onLayer_{};
  std::uint64_t nextSerial_ = 1;
  SpatialGrid grid_{2};
};

// The axis-aligned box around four corners.
Rect BoundsOf(const std::array<Vec2, 4>& corners);

}  // namespace engine
