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
  serial_ = p.nextSerial_++;
  p.colliders2D_.push_back(this);
}

void Collider2D::OnDisable() { std::erase(Engine::Current().physics().colliders2D_, this); }

void BoxCollider::OnEnable() { Engine::Current().physics().boxes_.push_back(this); }
void BoxCollider::OnDisable() { std::erase(Engine::Current().physics().boxes_, this); }

// --- shapes ----------------------------------------------------------------

namespace {

Vec2 ToLocal(const Node& n, Vec2 world) { return n.InverseTransformPoint(world); }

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

bool PolygonContains(Vec2 offset, const std::vector<Vec2>& points, Vec2 local) {
  const Vec2 p = local - offset;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const { return CircleContains(offset, radius, ToLocal(node(), world)); }

Rect CircleCollider2D::Bounds() const {
  return BoundsOfLocal(node(), offset - Vec2{radius, radius}, offset + Vec2{radius, radius});
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const { return BoxContains(offset, size, ToLocal(node(), world)); }

Rect BoxCollider2D::Bounds() const {
  return BoundsOfLocal(node(), offset - size * 0.5f, offset + size * 0.5f);
}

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

// --- queries -----------------------------------------------------------------

Physics::SortKey Physics::SortKeyOf(const Collider2D& c) {
  SortKey key{0, 0, c.enableSerial()};
  const Renderer* r = c.node().GetComponent<Renderer>();
  if (!r) r = c.node().GetComponentInChildren<Renderer>();
  if (r) {
    key.sortingLayer = r->sortingLayer;
    key.sortingOrder = r->sortingOrder;
  }
  return key;
}

std::vector<Collider2D*> Physics::OverlapPointAll(Vec2 point, std::uint32_t layerMask) const {
  std::vector<std::pair<SortKey, Collider2D*>> hits;
  for (Collider2D* c : colliders2D_) {
    if (!(layerMask & LayerBit(c->node().layer)) || c->IsPendingDestroy()) continue;
    if (!c->Bounds().Contains(point) || !c->OverlapPoint(point)) continue;
    hits.emplace_back(SortKeyOf(*c), c);
  }
  std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

RaycastHit2D Physics::Raycast2D(Vec2 origin, Vec2 direction, float /*distance*/, std::uint32_t layerMask) const {
  assert(direction.x == 0 && direction.y == 0 && "only the zero-direction 2D ray is supported");
  (void)direction;
  Collider2D* best = nullptr;
  SortKey bestKey{};
  for (Collider2D* c : colliders2D_) {
    if (!(layerMask & LayerBit(c->node().layer)) || c->IsPendingDestroy()) continue;
    // The exact test takes one point into the collider's space: cheaper than its world bounds.
    if (!c->OverlapPoint(origin)) continue;
    const SortKey key = SortKeyOf(*c);
    if (!best || key > bestKey) best = c, bestKey = key;
  }
  return {best, origin};
}

RaycastHit Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) const {
  RaycastHit best;
  for (BoxCollider* b : boxes_) {
    if (!(layerMask & LayerBit(b->node().layer)) || b->IsPendingDestroy()) continue;
    // Slab test against the box's world bounds (boxes do not rotate).
    const Vec3 s = b->node().lossyScale();
    const Vec2 c2 = b->node().TransformPoint(b->center.xy());
    const Vec3 c{c2.x, c2.y, b->node().position().z + b->center.z * s.z};
    const Vec3 half{std::fabs(b->size.x * s.x) / 2, std::fabs(b->size.y * s.y) / 2, std::fabs(b->size.z * s.z) / 2};
    float tMin = 0, tMax = maxDistance;
    bool miss = false;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {c.x - half.x, c.y - half.y, c.z - half.z}, hi[3] = {c.x + half.x, c.y + half.y, c.z + half.z};
    for (int i = 0; i < 3 && !miss; ++i) {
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
    if (miss || (best && tMin >= best.distance)) continue;
    best = {b, origin + direction * tMin, tMin};
  }
  return best;
}

PointQueries::PointQueries(const Physics& physics, std::uint32_t layerMask) {
  for (Collider2D* c : physics.colliders2D_) {
    if (!(layerMask & LayerBit(c->node().layer)) || c->IsPendingDestroy()) continue;
    entries_.push_back({c, c->Bounds(), Physics::SortKeyOf(*c)});
  }
  if (entries_.empty()) return;
  float x0 = entries_[0].bounds.x, y0 = entries_[0].bounds.y, x1 = entries_[0].bounds.xMax(), y1 = entries_[0].bounds.yMax();
  for (const Entry& e : entries_) {
    x0 = std::min(x0, e.bounds.x), y0 = std::min(y0, e.bounds.y);
    x1 = std::max(x1, e.bounds.xMax()), y1 = std::max(y1, e.bounds.yMax());
  }
  area_ = {x0, y0, x1 - x0, y1 - y0};
  // About as many cells as colliders, kept square-ish.
  const float side = std::sqrt(std::max(area_.width * area_.height, 1e-6f) / static_cast<float>(entries_.size()));
  columns_ = std::clamp(static_cast<int>(area_.width / side) + 1, 1, 512);
  rows_ = std::clamp(static_cast<int>(area_.height / side) + 1, 1, 512);
  cellWidth_ = std::max(area_.width / static_cast<float>(columns_), 1e-6f);
  cellHeight_ = std::max(area_.height / static_cast<float>(rows_), 1e-6f);
  cells_.resize(static_cast<std::size_t>(columns_ * rows_));
  auto column = [&](float x) { return std::clamp(static_cast<int>((x - area_.x) / cellWidth_), 0, columns_ - 1); };
  auto row = [&](float y) { return std::clamp(static_cast<int>((y - area_.y) / cellHeight_), 0, rows_ - 1); };
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const Rect& b = entries_[i].bounds;
    for (int r = row(b.y); r <= row(b.yMax()); ++r)
      for (int c = column(b.x); c <= column(b.xMax()); ++c) cells_[static_cast<std::size_t>(r * columns_ + c)].push_back(i);
  }
}

RaycastHit2D PointQueries::At(Vec2 point) const {
  if (cells_.empty() || !area_.Contains(point)) return {nullptr, point};
  const int c = std::clamp(static_cast<int>((point.x - area_.x) / cellWidth_), 0, columns_ - 1);
  const int r = std::clamp(static_cast<int>((point.y - area_.y) / cellHeight_), 0, rows_ - 1);
  const Entry* best = nullptr;
  for (std::uint32_t i : cells_[static_cast<std::size_t>(r * columns_ + c)]) {
    const Entry& e = entries_[i];
    if (!e.bounds.Contains(point) || !e.collider->OverlapPoint(point)) continue;
    if (!best || e.key > best->key) best = &e;
  }
  return {best ? best->collider : nullptr, point};
}

}  // namespace engine
