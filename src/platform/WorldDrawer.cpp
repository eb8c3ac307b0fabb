#include "platform/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace engine {
namespace {
// The run's: a drawer an earlier engine left behind is never drawn by the next.
struct EnabledDrawers {
  std::vector<WorldDrawer*> list;
  std::uint64_t nextSerial = 1;
};
EnabledDrawers& Registry() { return Engine::Current().Shared<EnabledDrawers>(); }
}  // namespace

Affine2D Affine2D::Local(const Node& n) {
  float cs = 1, sn = 0;
  if (n.localRotation != 0) {
    const SinCos turn = n.localTurn();
    cs = turn.cos;
    sn = turn.sin;
  }
  const float sx = n.localScale.x, sy = n.localScale.y;
  return {cs * sx, sn * sx, -sn * sy, cs * sy, n.localPosition.x, n.localPosition.y};
}

Affine2D Affine2D::World(const Node& n) {
  const Affine2D local = Local(n);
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

void WorldDrawer::OnEnable() {
  EnabledDrawers& enabled = Registry();
  serial_ = enabled.nextSerial++;
  slot_ = enabled.list.size();
  enabled.list.push_back(this);
}

void WorldDrawer::OnDisable() {
  // Swap with the last: the list's order does not matter, the serial keeps enable order.
  auto& r = Registry().list;
  if (slot_ < r.size() && r[slot_] == this) {
    r[slot_] = r.back();
    r[slot_]->slot_ = slot_;
    r.pop_back();
  }
}

const std::vector<WorldDrawer*>& WorldDrawer::enabledDrawers() { return Registry().list; }

}  // namespace engine
