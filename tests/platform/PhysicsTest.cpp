/*
 * Checks point and ray queries against colliders in a scene, and the shape tests beneath them.
 * Small scenes with known answers come first. The later tests compare two ways to the same answer
 * over many points: prepared queries against Raycast2D, free shape functions against colliders,
 * and Raycast2D against a plain scan after each of a series of changes. Those comparisons also
 * count hits, so a scene in which nearly every point misses cannot pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestEngine.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"

using namespace engine;
using testing_support::EngineWithScene;

namespace {
// Adds a circle of radius 1 with a renderer, since the renderer's sorting layer and order decide
// which of several overlapping colliders a point query returns.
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

  // A zero direction turns the ray into a point query. Three circles on layer 8 cover x 0.3: "low"
  // loses despite its order 5 because sorting layer is compared first, and "mid" and "late" tie at
  // 1 and 0. The circle with 9 and 9 is left out by the layer mask.
  EXPECT_EQ(hit.Raycast2D({0.3f, 0}, {0, 0}, 0, LayerBit(8)).collider, &sameSortLater)
      << "ties go to the most recently added";
  // "mid" reaches x 1.5, while "late" ends at 1.2 and "low" at 1, so the topmost circle is not
  // under this point.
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
  // The turned box covers x 9.5 to 10.5 and y -2 to 2, which puts 1.9 inside and x 11.5 outside.
  EXPECT_TRUE(box.OverlapPoint({10, 1.9f}));
  EXPECT_FALSE(box.OverlapPoint({11.5f, 0}));

  Node& p = e.root().AddChild("poly");
  auto& poly = p.AddComponent<PolygonCollider2D>();
  poly.points = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_TRUE(poly.OverlapPoint({1, 1}));
  // The long side runs along x + y = 4, so (3, 3) is outside the triangle although it lies within
  // its bounding box.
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
  // The box is 1 deep around z 5, so a ray coming from z -10 meets its near face at 4.5.
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-5);
  // The box reaches 20 to either side, so x 30 passes it by.
  EXPECT_FALSE(e.engine.physics().Raycast({30, 4, -10}, {0, 0, 1}, 100, LayerBit(10)));
}

TEST(Physics, PreparedPointQueriesAnswerAsTheQueryDoes) {
  // A field of overlapping shapes, rotated, scaled and nested, on two layers.
  EngineWithScene e;
  Node& group = e.root().AddChild("group");
  group.localPosition = {3, -2, 0};
  group.localRotation = 20;
  group.localScale = {1.5f, 0.8f, 1};
  std::uint32_t seed = 7;
  // A repeatable pseudo-random number: the unsigned product wraps by design, and the top 24 bits
  // divided by 2^24 give a fraction from 0 up to but not including 1. Each call advances the
  // shared seed, so adding or moving a call changes every shape and point after it.
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 300; ++i) {
    Node& parent = i % 3 == 0 ? group : e.root();
    Node& n = parent.AddChild("shape");
    // One shape in five goes to layer 3, which both queries must ignore.
    n.layer = i % 5 == 0 ? 3 : 8;
    n.localPosition = {next(-20, 20), next(-12, 12), 0};
    n.localRotation = i % 2 ? next(0, 360) : 0;
    n.localScale = {next(0.5f, 2), next(0.5f, 2), 1};
    auto& r = n.AddComponent<Renderer>();
    r.sortingLayer = static_cast<int>(next(0, 3));
    r.sortingOrder = static_cast<int>(next(0, 50));
    if (i % 2) {
      auto& box = n.AddComponent<BoxCollider2D>();
      box.size = {next(0.3f, 3), next(0.3f, 3)};
    } else {
      n.AddComponent<CircleCollider2D>().radius = next(0.2f, 1.5f);
    }
  }
  const Physics& physics = e.engine.physics();
  // Built once, after the last shape is in place, and then asked for each point.
  const PointQueries queries(physics, LayerBit(8));
  int hits = 0;
  for (int k = 0; k < 2000; ++k) {
    // Points are drawn from a wider area than the shapes, so misses are compared as well as hits.
    const Vec2 p{next(-30, 30), next(-20, 20)};
    const RaycastHit2D expected = physics.Raycast2D(p, {0, 0}, 100, LayerBit(8));
    ASSERT_EQ(queries.At(p).collider, expected.collider) << p.x << ", " << p.y;
    hits += expected ? 1 : 0;
  }
  EXPECT_GT(hits, 300) << "the field is dense enough to mean something";
}

TEST(Physics, ShapeTestsInTheCollidersOwnSpace) {
  const std::vector<Vec2> triangle = {{0, 0}, {4, 0}, {0, 4}};
  // The first argument is the shape's offset. The circle covers x 0.5 to 1.5 on its axis, the box
  // x -1 to 1 and y 0.5 to 1.5, and the triangle starts at x 2. So (3, 1) is tested as (1, 1) and
  // lies inside, while (5, 3) becomes (3, 3) and lies past the long side. Points on the circle's
  // outline and at the box's corner count as inside.
  const auto circle = [](Vec2 p) { return CircleContains({1, 0}, 0.5f, p); };
  const auto box = [](Vec2 p) { return BoxContains({0, 1}, {2, 1}, p); };
  const auto polygon = [&](Vec2 p) { return PolygonContains({2, 0}, triangle, p); };
  struct Case {
    const char* what;
    std::function<bool(Vec2)> test;
    Vec2 local;
    bool inside;
  };
  const Case cases[] = {
      {"circle centre", circle, {1, 0}, true},
      {"circle outline", circle, {1.5f, 0}, true},
      {"circle just out", circle, {1.51f, 0}, false},
      {"circle without its offset", circle, {0, 0}, false},
      {"box corner", box, {1, 1.5f}, true},
      {"box just out", box, {1.01f, 1}, false},
      {"box without its offset", box, {0, 0.4f}, false},
      {"polygon inside", polygon, {3, 1}, true},
      {"polygon without its offset", polygon, {1, 1}, false},
      {"polygon past its long side", polygon, {5, 3}, false},
      {"two points enclose nothing", [](Vec2 p) { return PolygonContains({}, {{0, 0}, {4, 4}}, p); }, {2, 2}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(c.local), c.inside) << c.what;
}

TEST(Physics, AShapeOnANodeOfItsOwnAnswersAsTheColliderInTheScene) {
  // What the content validator does: the shape on an unattached node placed as the collider's.
  EngineWithScene e;
  Node& placed = e.root().AddChild("turned");
  placed.localPosition = {4, -1, 0};
  placed.localRotation = 35;
  placed.localScale = {1.5f, 0.6f, 1};
  auto& circle = placed.AddComponent<CircleCollider2D>();
  circle.offset = {0.4f, 0.2f};
  circle.radius = 1.2f;
  auto& poly = placed.AddComponent<PolygonCollider2D>();
  poly.offset = {-1, 0};
  // The top edge dips to 0.4 in the middle, so a test that merely used the bounding box or the
  // convex hull would differ there.
  poly.points = {{0, 0}, {2, 0}, {2, 1}, {1, 0.4f}, {0, 1}};  // not convex
  Node alone;
  // Copying the local values is enough because the placed node hangs directly under the scene
  // root.
  alone.localPosition = placed.localPosition;
  alone.localRotation = placed.localRotation;
  alone.localScale = placed.localScale;
  int inside = 0;
  for (float y = -4; y <= 2; y += 0.05f) {
    for (float x = 1; x <= 7; x += 0.05f) {
      const Vec2 local = alone.InverseTransformPoint({x, y});
      ASSERT_EQ(CircleContains(circle.offset, circle.radius, local), circle.OverlapPoint({x, y})) << x << ", " << y;
      ASSERT_EQ(PolygonContains(poly.offset, poly.points, local), poly.OverlapPoint({x, y})) << x << ", " << y;
      // Counts points inside either shape; without such points the comparisons above would agree
      // on nothing but misses.
      inside += circle.OverlapPoint({x, y}) || poly.OverlapPoint({x, y});
    }
  }
  EXPECT_GT(inside, 500);
}

TEST(Physics, QueriesFollowEveryChangeAsAScanOfEveryColliderWould) {
  // The index keeps colliders by where they were; after each change the query must answer as
  // a plain scan of every collider (exact test, topmost by drawing order) answers.
  EngineWithScene e;
  Node& group = e.root().AddChild("group");
  group.localRotation = 30;
  Node& away = e.root().AddChild("away");
  away.localPosition = {40, 0, 0};
  std::vector<Collider2D*> all;
  for (int i = 0; i < 24; ++i) {
    // Six columns and four rows, one unit apart, with i / 6 an integer division: i = 7 lands at
    // (-1.5, -0.5). Circles of radius 1 therefore overlap, and i % 7 repeats orders so that ties
    // occur. Odd ones hang under the turned group.
    Collider2D& c = Item(i % 2 ? group : e.root(), "shape", {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) - 1.5f},
                         0, i % 7);
    all.push_back(&c);
  }
  // The reference answer reads each collider's present state and keeps no index, so it cannot go
  // stale.
  auto scan = [&](Vec2 p) -> Collider2D* {
    Collider2D* top = nullptr;
    for (Collider2D* c : all)
      if (c->isActiveAndEnabled() && (LayerBit(c->node().layer) & LayerBit(8)) && c->OverlapPoint(p) &&
          (!top || Physics::SortKeyOf(*top) < Physics::SortKeyOf(*c)))
        top = c;
    return top;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool nextFrame;  // a field written directly is seen from the next frame on
  };
  // The changes pile up, each applied to the scene the earlier ones left. The fixed positions in
  // the list hold because the added shape goes to the end and the one removal comes last.
  const Change changes[] = {
      {"nothing yet", [] {}, false},
      {"a parent moved through the engine", [&] { group.SetPosition({1.5f, -0.5f, 0}); }, false},
      {"a shape taken to a far parent", [&] { all[3]->node().SetParent(&away); }, false},
      {"a shape brought back under the turned group", [&] { all[3]->node().SetParent(&group, false); }, false},
      {"a shape switched off", [&] { all[8]->node().SetActive(false); }, false},
      {"a shape added", [&] { all.push_back(&Item(e.root(), "late", {0.2f, 0.1f}, 0, 3)); }, false},
      {"the group turned by its field", [&] { group.localRotation = 75; }, true},
      {"a shape scaled by its field", [&] { all[5]->node().localScale = {3, 0.5f, 1}; }, true},
      {"a circle grown", [&] { static_cast<CircleCollider2D*>(all[10])->radius = 2.5f; }, true},
      {"a drawing order raised", [&] { all[12]->node().GetComponent<Renderer>()->sortingOrder = 40; }, true},
      {"a shape moved to another layer", [&] { all[14]->node().layer = 3; }, true},
      {"a shape destroyed", [&] {
         // The pointer is copied out first because std::erase takes its value by reference, and an
         // element of the same vector would change while the others shift. It must leave the list
         // before the frame ends the collider's life, or the scan would read a dead object.
         Collider2D* gone = all[16];
         Destroy(gone->node());
         std::erase(all, gone);
       }, true},
  };
  for (const Change& change : changes) {
    change.apply();
    if (change.nextFrame) e.engine.Frame();
    int hits = 0;
    // The grid extends to x 44 to cover the surroundings of the far parent at x 40.
    for (float y = -6; y <= 6; y += 0.25f)
      for (float x = -7; x <= 44; x += 0.25f) {
        Collider2D* expected = scan({x, y});
        ASSERT_EQ(e.engine.physics().Raycast2D({x, y}, {}, 0, LayerBit(8)).collider, expected)
            << change.what << " at " << x << ", " << y;
        hits += expected != nullptr;
      }
    EXPECT_GT(hits, 200) << change.what;
  }
}
