#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"

using namespace engine;
using testing_support::EngineWithScene;

namespace {
Collider2D& Item(Node& parent, const char* name, Vec2 at, int sortingLayer, int order, int layer = 8) {
  Node& n = parent.AddChild(name);
  n.layer = layer;
  n.localPosition = {at.x, at.y, 0};
  auto& r = n.AddComponent<Renderer>();
  r.sortingLayer = sortingLayer;
  r.sortingOrder = order;
  auto& c = n.AddComponent<CircleCollider2D>();
  c.radius = 1;
  return c;
}
}  // namespace

TEST(Physics, PointQueryReturnsWhatIsDrawnOnTop) {
  EngineWithScene e;
  Item(e.root(), "low", {0, 0}, 0, 5);
  auto& mid = Item(e.root(), "mid", {0.5f, 0}, 1, 0);
  Item(e.root(), "other-layer", {0, 0}, 9, 9, /*layer=*/3);
  auto& sameSortLater = Item(e.root(), "late", {0.2f, 0}, 1, 0);
  auto& hit = e.engine.physics();

  EXPECT_EQ(hit.Raycast2D({0.3f, 0}, {0, 0}, 0, LayerBit(8)).collider, &sameSortLater)
      << "ties go to the most recently added";
  EXPECT_EQ(hit.Raycast2D({1.4f, 0}, {}, 0, LayerBit(8)).collider, &mid);
  EXPECT_FALSE(hit.Raycast2D({5, 5}, {}, 0, LayerBit(8)));
  EXPECT_EQ(hit.OverlapPointAll({0.3f, 0}, LayerBit(8)).size(), 3u);

  sameSortLater.node().SetActive(false);
  EXPECT_EQ(hit.Raycast2D({0.3f, 0}, {}, 0, LayerBit(8)).collider, &mid) << "inactive colliders are not hit";
}

TEST(Physics, ShapesFollowTheirNodesTransform) {
  EngineWithScene e;
  Node& n = e.root().AddChild("box");
  n.localPosition = {10, 0, 0};
  n.localRotation = 90;
  n.localScale = {2, 2, 1};
  auto& box = n.AddComponent<BoxCollider2D>();
  box.size = {2, 0.5f};  // after turning and scaling: 1 wide, 4 tall
  EXPECT_TRUE(box.OverlapPoint({10, 1.9f}));
  EXPECT_FALSE(box.OverlapPoint({11.5f, 0}));

  Node& p = e.root().AddChild("poly");
  auto& poly = p.AddComponent<PolygonCollider2D>();
  poly.points = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_TRUE(poly.OverlapPoint({1, 1}));
  EXPECT_FALSE(poly.OverlapPoint({3, 3}));
}

TEST(Physics, RayAlongZHitsTheBackdropBox) {
  EngineWithScene e;
  Node& map = e.root().AddChild("Backdrop");
  map.layer = 10;
  map.localPosition = {0, 0, 5};
  auto& b = map.AddComponent<BoxCollider>();
  b.size = {40, 24, 1};
  const RaycastHit hit = e.engine.physics().Raycast({3, 4, -10}, {0, 0, 1}, 100, LayerBit(10));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &b);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-5);
  EXPECT_FALSE(e.engine.physics().Raycast({30, 4, -10}, {0, 0, 1}, 100, LayerBit(10)));
}
