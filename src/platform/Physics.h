#pragma once
// Point and ray queries of our own. The zero-direction 2D ray answers "what is drawn
// on top at this point": among the colliders containing it, the one whose drawing
// sorts highest (sorting layer, then order, then the most recently enabled), so a
// blocker drawn over an item always wins.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SpatialGrid.h"

namespace engine {

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr std::uint32_t LayerBit(int layer) { return 1u << layer; }

class Collider2D : public Component {
public:
  Collider2D() { indexed_ = true; }
  Vec2 offset{};
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // World-space bounds, for a quick reject before the exact test.
  virtual Rect Bounds() const = 0;
  // The same in the collider's own space (its node's, offset included).
  virtual Rect LocalBounds() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  std::uint64_t enableSerial() const { return serial_; }

private:
  friend class Physics;
  std::uint64_t serial_ = 0;
  std::uint32_t slot_ = 0;  // its entry in the physics' index while enabled
};

class CircleCollider2D : public Collider2D {
public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
  Rect Bounds() const override;
  Rect LocalBounds() const override;
};

class BoxCollider2D : public Collider2D {
public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  Rect Bounds() const override;
  Rect LocalBounds() const override;
};

class PolygonCollider2D : public Collider2D {
public:
  std::vector<Vec2> points;  // local space, in order around the outline
  bool OverlapPoint(Vec2 world) const override;
  Rect Bounds() const override;
  Rect LocalBounds() const override;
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

class Renderer;

// The colliders are kept on a grid by their world bounds, so a query looks only at those
// around its point. The bounds follow the nodes: they are compared with the nodes' transforms
// (and the colliders' shapes and drawing order) at the first query of each frame, and again
// after a collider comes or goes or a node with colliders below it is moved through the
// engine (SetPosition, SetParent, tweens). A transform field written directly is seen from
// the next frame on; within the frame the exact test still reads the node as it is.
class Physics {
public:
  Physics();
  ~Physics();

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

  // Changes whenever what a point query answers may have: a collider came or went, moved,
  // changed its shape, its layer or the drawing order it sorts in. Answers kept under one
  // version stay right while it holds (the names of the nodes are not watched).
  std::uint64_t version() const;
  // How many 2D colliders are enabled.
  std::size_t colliderCount() const { return enabled_; }

  // The frame loop starts a frame; a node with colliders below it was moved.
  void FrameStarted() { stale_ = true; }
  void NodesMoved() { stale_ = true; }

private:
  friend class Collider2D;
  friend class BoxCollider;
  friend class PointQueries;
  struct Entry {
    Collider2D* collider = nullptr;  // null: a free slot
    Rect bounds{};                   // Bounds(), when last compared
    Rect gridded{};                  // bounds with a margin for rounding: what the grid holds
    Rect local{};                    // LocalBounds() then
    std::uint64_t worldStamp = 0;    // the node's WorldStamp then; 0: not yet on the grid
    std::uint64_t structure = 0;     // the node's structureStamp when keySource was found
    const Renderer* keySource = nullptr;
    SortKey key{};
    int layer = 0;
  };
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void EnsureCurrent() const;
  void Refresh() const;
  RaycastHit2D TopAt(Vec2 point, std::uint32_t layerMask) const;

  mutable std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  mutable std::vector<std::uint32_t> unplaced_;  // enabled since the last comparison
  std::size_t enabled_ = 0;
  std::unique_ptr<SpatialGrid> grid_;
  mutable bool stale_ = true;
  mutable std::uint64_t version_ = 1;
  std::vector<BoxCollider*> boxes_;
  std::uint64_t nextSerial_ = 1;
};

// Many point queries while nothing moves (a search over every item of a map): the physics is
// brought up to date once, then each query looks only at the colliders around its point.
// Answers as Raycast2D does.
class PointQueries {
public:
  PointQueries(const Physics& physics, std::uint32_t layerMask);
  RaycastHit2D At(Vec2 point) const;

private:
  const Physics& physics_;
  std::uint32_t layerMask_;
};

}  // namespace engine
