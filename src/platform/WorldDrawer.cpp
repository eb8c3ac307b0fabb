/*
 * Works out where nodes and their pictures lie in the world, and keeps the index of enabled
 * drawers. Enabling or disabling a drawer changes the index at once, but its bounds reach the grid
 * only at the next Refresh, which has to run before a view is queried. The drawer list and the
 * placement records run in parallel, and a drawer's slot is its position in both as well as its id
 * on the grid.
 */
#include "platform/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace engine {

Affine2D Affine2D::Local(const Node& n) {
  float cs = 1, sn = 0;
  if (n.localRotation != 0) {
    const SinCos turn = n.localTurn();
    cs = turn.cos;
    sn = turn.sin;
  }
  const float sx = n.localScale.x, sy = n.localScale.y;
  // Scale comes first, then rotation, then position: a quarter turn with scale (2, 1) gives a=0,
  // b=2, c=-1, d=0, so (1, 0) lands on (0, 2) from the node's position.
  return {cs * sx, sn * sx, -sn * sy, cs * sy, n.localPosition.x, n.localPosition.y};
}

Affine2D Affine2D::World(const Node& n) {
  const Affine2D local = Local(n);
  // The parent's map stands on the left, so a point goes through the node's own map first and the
  // root's last.
  return n.parent() ? World(*n.parent()) * local : local;
}

Rect BoundsOf(const std::array<Vec2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect WorldDrawer::bounds() const {
  DrawItem item;
  if (!Describe(Affine2D::World(node()), item)) {
    const Vec2 p = node().position().xy();
    return {p.x, p.y, 0, 0};
  }
  return BoundsOf(item.corners);
}

// The run's: a drawer an earlier engine left behind is never drawn by the next.
DrawerIndex& DrawerIndex::Current() { return Engine::Current().Shared<DrawerIndex>(); }

void WorldDrawer::OnEnable() { DrawerIndex::Current().Add(*this); }
void WorldDrawer::OnDisable() { DrawerIndex::Current().Remove(*this); }

const std::vector<WorldDrawer*>& WorldDrawer::enabledDrawers() { return DrawerIndex::Current().drawers_; }

void DrawerIndex::Add(WorldDrawer& d) {
  d.serial_ = nextSerial_++;
  d.slot_ = drawers_.size();
  drawers_.push_back(&d);
  placed_.emplace_back();
}

void DrawerIndex::Unplace(std::size_t slot) {
  Placed& p = placed_[slot];
  if (p.worldStamp != 0 && p.gridded.width >= 0) grid_.Remove(static_cast<std::uint32_t>(slot), p.gridded);
  p = Placed{};
}

void DrawerIndex::Remove(WorldDrawer& d) {
  // Swap with the last: the list's order does not matter, the serial keeps enable order.
  const std::size_t slot = d.slot_;
  // The slot may belong to another drawer when this one was never added to this index; then
  // nothing is removed.
  if (slot >= drawers_.size() || drawers_[slot] != &d) return;
  Unplace(slot);
  const std::size_t last = drawers_.size() - 1;
  if (slot != last) {
    Placed& moved = placed_[last];
    // The grid knows the moved drawer by its old slot, so it is entered again under the new one:
    // removing slot 1 of 4 turns id 3 into id 1.
    if (moved.worldStamp != 0 && moved.gridded.width >= 0) {
      grid_.Remove(static_cast<std::uint32_t>(last), moved.gridded);
      grid_.Insert(static_cast<std::uint32_t>(slot), moved.gridded);
    }
    placed_[slot] = moved;
    drawers_[slot] = drawers_[last];
    drawers_[slot]->slot_ = slot;
  }
  drawers_.pop_back();
  placed_.pop_back();
  // This list keeps its pointers until the next Refresh, so a removed drawer must leave it now.
  std::erase(moving_, &d);
}

void DrawerIndex::Refresh() {
  const std::uint64_t round = Node::NewTransformRound();
  moving_.clear();
  onLayer_.fill(0);
  for (std::size_t slot = 0; slot < drawers_.size(); ++slot) {
    const WorldDrawer& d = *drawers_[slot];
    Placed& p = placed_[slot];
    WorldDrawer::Shape shape;
    if (!d.StillShape(shape)) {
      if (p.worldStamp != 0) Unplace(slot);
      moving_.push_back(&d);
      continue;
    }
    const std::uint64_t stamp = d.node().WorldStamp(round);
    if (stamp != p.worldStamp || !(shape == p.shape)) {
      // Must come before the record is overwritten: taking the slot off the grid needs the old
      // rectangle.
      Unplace(slot);
      p.worldStamp = stamp;
      p.shape = shape;
      DrawItem item;
      // A drawer with nothing to draw stays off the grid (width -1 says so).
      p.gridded = d.Describe(Affine2D::World(d.node()), item) ? WithRoundingMargin(BoundsOf(item.corners)) : Rect{0, 0, -1, -1};
      if (p.gridded.width >= 0) grid_.Insert(static_cast<std::uint32_t>(slot), p.gridded);
    }
    const int layer = d.node().layer;
    // The tally starts from zero each round, so unchanged drawers are counted again too; a layer
    // outside 0 to 31 has no bit in the mask and is left out.
    if (p.gridded.width >= 0 && !d.IsPendingDestroy() && layer >= 0 && layer <= 31) ++onLayer_[static_cast<std::size_t>(layer)];
  }
}

int DrawerIndex::CountOnLayers(std::uint32_t layerMask) const {
  int n = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (layerMask & (1u << layer)) n += onLayer_[static_cast<std::size_t>(layer)];
  return n;
}

}  // namespace engine
