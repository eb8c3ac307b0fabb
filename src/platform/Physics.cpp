/*
 * Answers which colliders lie at a point and which box a 3D ray meets first. Enabled 2D colliders
 * sit in numbered slots, and a grid finds the slots near a point; enabling or moving only marks
 * the index stale, and Refresh measures what changed before the next query. Each candidate then
 * passes a quick rectangle test and the exact shape test, made in the node's own space. Boxes for
 * 3D rays are kept in a plain list and tested one by one. TopAt does not refresh, so its callers
 * must do so first.
 */
#include "platform/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Renderer.h"

namespace engine {

// --- registration ------------------------------------------------------------

void Collider2D::OnEnable() {
  auto& p = Engine::Current().physics();
  // Each enabling takes a new number, so among equal layers and orders the collider enabled last
  // sorts on top.
  serial_ = p.nextSerial_++;
  p.Add(*this);
}

void Collider2D::OnDisable() { Engine::Current().physics().Remove(*this); }

void BoxCollider::OnEnable() { Engine::Current().physics().boxes_.push_back(this); }
void BoxCollider::OnDisable() { std::erase(Engine::Current().physics().boxes_, this); }

// --- shapes ----------------------------------------------------------------

namespace {

Vec2 ToLocal(const Node& n, Vec2 world) { return n.InverseTransformPoint(world); }

// All four corners are transformed, since a rotated node moves the extremes: a 2 by 2 box at 45
// degrees gets bounds about 2.83 wide.
Rect BoundsOfLocal(const Node& n, Vec2 lo, Vec2 hi) {
  const Vec2 corners[4] = {n.TransformPoint(lo), n.TransformPoint({hi.x, lo.y}), n.TransformPoint(hi),
                           n.TransformPoint({lo.x, hi.y})};
  Vec2 mn = corners[0], mx = corners[0];
  for (auto& c : corners) {
    mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
    mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

}  // namespace

bool CircleContains(Vec2 offset, float radius, Vec2 local) {
  const Vec2 d = local - offset;
  return d.x * d.x + d.y * d.y <= radius * radius;
}

bool BoxContains(Vec2 offset, Vec2 size, Vec2 local) {
  const Vec2 d = local - offset;
  return std::fabs(d.x) <= size.x / 2 && std::fabs(d.y) <= size.y / 2;
}

// Counts the edges crossed by a ray going right from the point; an odd count is inside. In the
// square (0,0), (1,0), (1,1), (0,1) the point (0.5, 0.5) crosses only the edge at x = 1. With no
// points `j` wraps round, but the loop body does not run.
bool PolygonContains(Vec2 offset, const std::vector<Vec2>& points, Vec2 local) {
  const Vec2 p = local - offset;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // A corner at the point's height counts as below it, so an outline passing upwards through it
    // is crossed once; level edges are left out, so the division is never by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const { return CircleContains(offset, radius, ToLocal(node(), world)); }

Rect CircleCollider2D::Bounds() const {
  return BoundsOfLocal(node(), offset - Vec2{radius, radius}, offset + Vec2{radius, radius});
}

Rect CircleCollider2D::LocalBounds() const { return {offset.x - radius, offset.y - radius, 2 * radius, 2 * radius}; }

bool BoxCollider2D::OverlapPoint(Vec2 world) const { return BoxContains(offset, size, ToLocal(node(), world)); }

Rect BoxCollider2D::Bounds() const {
  return BoundsOfLocal(node(), offset - size * 0.5f, offset + size * 0.5f);
}

Rect BoxCollider2D::LocalBounds() const { return {offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y}; }

bool PolygonCollider2D::OverlapPoint(Vec2 world) const { return PolygonContains(offset, points, ToLocal(node(), world)); }

Rect PolygonCollider2D::Bounds() const {
  if (points.empty()) return {};
  Vec2 mn = points[0], mx = points[0];
  for (auto& q : points) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  return BoundsOfLocal(node(), mn + offset, mx + offset);
}

Rect PolygonCollider2D::LocalBounds() const {
  if (points.empty()) return {};
  Vec2 mn = points[0], mx = points[0];
  for (auto& q : points) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  return {mn.x + offset.x, mn.y + offset.y, mx.x - mn.x, mx.y - mn.y};
}

// --- the index ---------------------------------------------------------------

namespace {

// Cells of two world units: an item is under one to four of them, a view a few dozen.
constexpr float kCellSize = 2;

const Renderer* KeySource(const Collider2D& c) {
  const Renderer* r = c.node().GetComponent<Renderer>();
  return r ? r : c.node().GetComponentInChildren<Renderer>();
}

}  // namespace

Physics::Physics() : grid_(std::make_unique<SpatialGrid>(kCellSize)) {}
Physics::~Physics() = default;

void Physics::Add(Collider2D& c) {
  std::uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  // The fresh entry's zero worldStamp says nothing is on the grid yet, so Refresh will insert
  // without removing first.
  entries_[slot] = Entry{};
  entries_[slot].collider = &c;
  c.slot_ = slot;
  unplaced_.push_back(slot);
  ++enabled_;
  stale_ = true;
}

void Physics::Remove(Collider2D& c) {
  Entry& e = entries_.at(c.slot_);
  assert(e.collider == &c && "a collider leaves the index it joined");
  // Taken off with the rectangle it was inserted with; a collider disabled before its first
  // Refresh was never inserted.
  if (e.worldStamp != 0) grid_->Remove(c.slot_, e.gridded);
  std::erase(unplaced_, c.slot_);
  e = Entry{};
  free_.push_back(c.slot_);
  --enabled_;
  // Raised here because Refresh skips free slots and would not notice the loss.
  ++version_;
}

void Physics::EnsureCurrent() const {
  if (stale_) Refresh();
}

// Compares every collider with what its bounds were taken from; only those that changed are
// measured again and moved on the grid.
void Physics::Refresh() const {
  stale_ = false;
  unplaced_.clear();
  const std::uint64_t round = Node::NewTransformRound();
  bool changed = false;
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    if (!e.collider) continue;
    const Collider2D& c = *e.collider;
    const Node& n = c.node();
    const std::uint64_t stamp = n.WorldStamp(round);
    const Rect local = c.LocalBounds();
    // The stamp tells of the node, the rectangle of the collider's own shape, such as a new
    // radius; a change in either calls for a fresh measurement.
    if (stamp != e.worldStamp || !(local == e.local)) {
      if (e.worldStamp != 0) grid_->Remove(slot, e.gridded);
      e.bounds = c.Bounds();
      e.gridded = WithRoundingMargin(e.bounds);
      e.local = local;
      e.worldStamp = stamp;
      grid_->Insert(slot, e.gridded);
      changed = true;
    }
    if (n.structureStamp() != e.structure || e.structure == 0) {
      e.structure = n.structureStamp();
      e.keySource = KeySource(c);
    }
    // Without a renderer, layer and order count as 0.
    const SortKey key{e.keySource ? e.keySource->sortingLayer : 0, e.keySource ? e.keySource->sortingOrder : 0,
                      c.enableSerial()};
    if (key != e.key || n.layer != e.layer) {
      e.key = key;
      e.layer = n.layer;
      changed = true;
    }
  }
  // One step however many colliders changed; answers kept under the old number are then out of
  // date.
  if (changed) ++version_;
}

std::uint64_t Physics::version() const {
  EnsureCurrent();
  return version_;
}

// --- queries -----------------------------------------------------------------

Physics::SortKey Physics::SortKeyOf(const Collider2D& c) {
  SortKey key{0, 0, c.enableSerial()};
  if (const Renderer* r = KeySource(c)) {
    key.sortingLayer = r->sortingLayer;
    key.sortingOrder = r->sortingOrder;
  }
  return key;
}

std::vector<Collider2D*> Physics::OverlapPointAll(Vec2 point, std::uint32_t layerMask) const {
  EnsureCurrent();
  std::vector<std::pair<SortKey, Collider2D*>> hits;
  grid_->AtPoint(point, [&](std::uint32_t slot) {
    const Entry& e = entries_[slot];
    Collider2D* c = e.collider;
    if (!(layerMask & LayerBit(c->node().layer)) || c->IsPendingDestroy()) return;
    if (!e.bounds.Contains(point) || !c->OverlapPoint(point)) return;
    hits.emplace_back(SortKeyOf(*c), c);
  });
  // Serials differ between enabled colliders, so no two keys are equal and the order is settled.
  std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

RaycastHit2D Physics::TopAt(Vec2 point, std::uint32_t layerMask) const {
  Collider2D* best = nullptr;
  SortKey bestKey{};
  grid_->AtPoint(point, [&](std::uint32_t slot) {
    const Entry& e = entries_[slot];
    Collider2D* c = e.collider;
    if (!(layerMask & LayerBit(c->node().layer)) || c->IsPendingDestroy()) return;
    if (!e.gridded.Contains(point) || !c->OverlapPoint(point)) return;
    const SortKey key = SortKeyOf(*c);
    if (!best || key > bestKey) best = c, bestKey = key;
  });
  return {best, point};
}

RaycastHit2D Physics::Raycast2D(Vec2 origin, Vec2 direction, float /*distance*/, std::uint32_t layerMask) const {
  // The assert goes away under NDEBUG; then any direction is treated as zero.
  assert(direction.x == 0 && direction.y == 0 && "only the zero-direction 2D ray is supported");
  (void)direction;
  EnsureCurrent();
  return TopAt(origin, layerMask);
}

RaycastHit Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) const {
  RaycastHit best;
  for (BoxCollider* b : boxes_) {
    if (!(layerMask & LayerBit(b->node().layer)) || b->IsPendingDestroy()) continue;
    // Slab test against the box's world bounds (boxes do not rotate).
    const Vec3 s = b->node().lossyScale();
    const Vec2 c2 = b->node().TransformPoint(b->center.xy());
    const Vec3 c{c2.x, c2.y, b->node().position().z + b->center.z * s.z};
    // A mirrored node has a negative scale; the absolute value keeps `lo` no greater than `hi`.
    const Vec3 half{std::fabs(b->size.x * s.x) / 2, std::fabs(b->size.y * s.y) / 2, std::fabs(b->size.z * s.z) / 2};
    // From z = -10 along (0, 0, 1), a box from -1 to 1 is entered at 9 and left at 11. Starting
    // `tMin` at 0 gives a ray that begins inside a box distance 0, and drops boxes behind it.
    float tMin = 0, tMax = maxDistance;
    bool miss = false;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {c.x - half.x, c.y - half.y, c.z - half.z}, hi[3] = {c.x + half.x, c.y + half.y, c.z + half.z};
    for (int i = 0; i < 3 && !miss; ++i) {
      // A ray parallel to this pair of faces would divide by zero, so the origin just has to lie
      // between them.
      if (d[i] == 0) {
        miss = o[i] < lo[i] || o[i] > hi[i];
        continue;
      }
      float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      tMin = std::max(tMin, t1);
      tMax = std::min(tMax, t2);
      miss = tMin > tMax;
    }
    // Of two boxes at the same distance, the one enabled first stays.
    if (miss || (best && tMin >= best.distance)) continue;
    // Distance is counted in lengths of `direction`: with (0, 0, 2) a box 9 units away is hit at
    // 4.5.
    best = {b, origin + direction * tMin, tMin};
  }
  return best;
}

PointQueries::PointQueries(const Physics& physics, std::uint32_t layerMask) : physics_(physics), layerMask_(layerMask) {
  // At does not refresh by itself, so make a new object after colliders come or move.
  physics_.EnsureCurrent();
}

RaycastHit2D PointQueries::At(Vec2 point) const { return physics_.TopAt(point, layerMask_); }

}  // namespace engine
