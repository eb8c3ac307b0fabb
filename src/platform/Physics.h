#pragma once
// Point and ray queries of our own. The zero-direction 2D ray answers "what is drawn
// on top at this point": among the colliders containing it, the one whose drawing
// sorts highest (sorting layer, then order, then the most recently enabled), so a
// blocker drawn over an item always wins.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

class Collider2D : public Component {
public:
  Vec2 offset{};
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // World-space bounds, for a quick reject before the exact test.
  virtual Rect Bounds() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  std::uint64_t enableSerial() const { return serial_; }

private:
  std::uint64_t serial_ = 0;
};

class CircleCollider2D : public Collider2D {
public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
  Rect Bounds() const override;
};

class BoxCollider2D : public Collider2D {
public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  Rect Bounds() const override;
};

class PolygonCollider2D : public Collider2D {
public:
  std::vector<Vec2> points;  // local space, in order around the outline
  bool OverlapPoint(Vec2 world) const override;
  Rect Bounds() const override;
};

// The tests the colliders above make, on a point already in the collider's own space (its
// node's, offset not yet taken off). Code that holds shapes without nodes (the content
// validator) asks these, so it can never judge a tap otherwise than the game. The outline of
// a circle or a box counts as inside; a polygon follows the even-odd rule.
bool CircleContains(Vec2 offset, float radius, Vec2 local);
bool BoxContains(Vec2 offset, Vec2 size, Vec2 local);
bool PolygonContains(Vec2 offset, const std::vector<Vec2>& points, Vec2 local);

// An axis-aligned box for 3D rays (the map backdrop).
class BoxCollider : public Component {
public:
  Vec3 center{};
  Vec3 size{1, 1, 1};
  void OnEnable() override;
  void OnDisable() override;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  explicit operator bool() const { return collider != nullptr; }
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vec3 point{};
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
  // Only the zero direction is supported: the query at a point.
  RaycastHit2D Raycast2D(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         std::uint32_t layerMask = kAllLayers) const;
  // Every collider at the point, topmost first.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers) const;
  RaycastHit Raycast(Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                     std::uint32_t layerMask = kAllLayers) const;

  // The order a collider's drawing sorts in: the renderer on its node, else the first
  // one below it. Higher is drawn later (on top).
  struct SortKey {
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::uint64_t serial = 0;
    auto operator<=>(const SortKey&) const = default;
  };
  static SortKey SortKeyOf(const Collider2D& c);

private:
  friend class Collider2D;
  friend class BoxCollider;
  friend class PointQueries;
  std::vector<Collider2D*> colliders2D_;
  std::vector<BoxCollider*> boxes_;
  std::uint64_t nextSerial_ = 1;
};

// Many point queries while nothing moves (a search over every item of a map): each
// collider's world bounds and drawing order are worked out once and kept on a coarse grid,
// so a query looks only at the colliders around its point. Answers as Raycast2D does.
class PointQueries {
public:
  PointQueries(const Physics& physics, std::uint32_t layerMask);
  RaycastHit2D At(Vec2 point) const;

private:
  struct Entry {
    Collider2D* collider = nullptr;
    Rect bounds{};
    Physics::SortKey key{};
  };
  std::vector<Entry> entries_;
  std::vector<std::vector<std::uint32_t>> cells_;  // entry indices, row by row
  Rect area_{};
  int columns_ = 0, rows_ = 0;
  float cellWidth_ = 1, cellHeight_ = 1;
};

}  // namespace engine
