// The level controller's booster actions: where the hint flies, what the compass needle
// follows, and what the highlight marks.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "platform/Announce.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/LevelEvents.h"

using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TestMap;

namespace {

// Wraps a mode in PlayOptions with the rest at their defaults, so that Boosted can pass it to its
// base in the initialiser list.
PlayOptions In(GameMode mode) {
  PlayOptions o;
  o.mode = mode;
  return o;
}

// A level whose camera has its controller (the booster moves), with the highlight's
// announcements counted.
struct Boosted : PlayScene {
  CameraControl& control;
  engine::Listening heard;
  int used = 0, ended = 0;

  explicit Boosted(const TestMap& map, GameMode mode = GameMode::CLASSIC)
      : PlayScene(map, In(mode)), control(camera->node().AddComponent<CameraControl>()) {
    // The handlers capture this and count in used and ended, so a scene must stay where it was
    // built.
    heard.To<HighlightUsed>([this](const HighlightUsed&) { ++used; });
    heard.To<HighlightEnded>([this](const HighlightEnded&) { ++ended; });
    env.engine.Frame();
  }
  void Run(double seconds) { env.engine.RunFor(seconds); }
  engine::Vec2 CameraAt() const { return camera->node().position().xy(); }
  // Covers a point by placing a blocker at its position, then steps a frame before a booster looks
  // for uncovered items.
  void Block(std::size_t point) {
    testing_support::AddBlocker(env.root(), Point(point).node().position().xy());
    env.engine.Frame();
  }
  // Null when there is no spotlight or it has no parent.
  engine::Node* SpotLightParent() const { return config.SpotLight ? config.SpotLight->parent() : nullptr; }
};

// The view's centre is the origin: point 0 is nearest, then 1, then 2.
TestMap ThreeInALine() {
  TestMap m;
  // Their distances are 1, 5 and 6, so with point 0 covered the nearest left is point 1.
  m.points = {{ItemGroup::Cat1, {1, 0}}, {ItemGroup::Leaf, {3, 4}}, {ItemGroup::Parrot, {-6, 0}}};
  return m;
}

HighlightSettings Marks() {
  HighlightSettings s;
  s.effectHighlight = "emoji:2728";
  return s;
}

}  // namespace

// ---- Hint ----

TEST(BoosterActions, TheHintFliesToTheNearestItemThatIsNotCoveredAndLightsIt) {
  Boosted s(ThreeInALine());
  s.Block(0);
  s.core->ActiveHint();
  s.Run(2.1);
  EXPECT_NEAR(s.CameraAt().x, 3, 1e-3);
  EXPECT_NEAR(s.CameraAt().y, 4, 1e-3);
  EXPECT_FLOAT_EQ(s.camera->orthographicSize, CameraControl::kHintCamSize);
  // Stops here on a missing spotlight, which the lines below dereference, and keeps two nulls from
  // comparing equal.
  ASSERT_NE(s.SpotLightParent(), nullptr);
  EXPECT_EQ(s.SpotLightParent(), s.Point(1).Visual()) << "the spotlight sits on the item";
  EXPECT_TRUE(s.config.SpotLight->activeInHierarchy());
  s.Tap({-3, -3});
  EXPECT_FALSE(s.config.SpotLight->activeSelf()) << "the next touch puts it out";
}

// In PAIR the hint shows the selection's twin: the nearest to the selection, covered or not.
TEST(BoosterActions, InPairTheHintFliesToTheSelectionsNearestTwin) {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {0.5f, 0}}, {ItemGroup::Leaf, {1, 1}}, {ItemGroup::Cat1, {-7, 0}}, {ItemGroup::Cat1, {5, 0}},
              {ItemGroup::Leaf, {9, 9}}};
  Boosted s(m, GameMode::PAIR);
  s.TapPoint(0);
  ASSERT_EQ(s.core->point1.get(), &s.Point(0));
  // From the selection at x 0.5 the twins are 7.5 and 4.5 away, so point 3 wins although it is
  // covered. The leaf at (1, 1) is closer but of another group.
  s.Block(3);
  s.core->ActiveHint();
  s.Run(2.1);
  EXPECT_NEAR(s.CameraAt().x, 5, 1e-3);
  EXPECT_EQ(s.SpotLightParent(), s.Point(3).Visual());
}

TEST(BoosterActions, WithNothingLeftToFindTheBoostersShowNothing) {
  Boosted s(ThreeInALine());
  for (std::size_t i = 0; i < 3; ++i) s.Point(i).FoundItem();
  const engine::Vec2 before = s.CameraAt();
  s.core->ActiveHint();
  s.core->ActiveCompass();
  s.core->ActiveHighlight(Marks());
  s.Run(5);
  EXPECT_EQ(s.CameraAt(), before);
  EXPECT_EQ(s.SpotLightParent(), &s.env.root()) << "no item to light";
  EXPECT_EQ(s.core->targetPoint.get(), nullptr);
  EXPECT_EQ(s.needle->localRotation, 0);
  EXPECT_TRUE(s.core->listAllPoint_Highlight.empty());
  // Though nothing was marked, the end is still announced once, so a listener that waits for it is
  // not left waiting.
  EXPECT_EQ(s.ended, 1) << "the highlight ends at once";
}

// ---- Compass ----

TEST(BoosterActions, TheCompassPointsAtTheNearestUncoveredItemForItsTime) {
  Boosted s(ThreeInALine());
  s.Block(0);
  s.core->compassTime = 4;
  s.core->ActiveCompass();
  EXPECT_TRUE(s.needle->activeSelf());
  s.Run(0.1);
  // The view's centre is the origin and point 1 lies at (3, 4), so the turn expected below is
  // atan2(-4, -3), about -126.9 degrees.
  EXPECT_EQ(s.core->targetPoint.get(), &s.Point(1));
  // Its picture points along its negative x axis, so the turn puts that axis on the item.
  EXPECT_NEAR(s.needle->localRotation, std::atan2(-4.f, -3.f) * 180 / 3.14159265f, 1e-3);
  s.Point(1).FoundItem();
  s.Run(0.1);
  EXPECT_EQ(s.core->targetPoint.get(), &s.Point(2)) << "a found target gives way to the next nearest";
  // Point 2 at (-6, 0) lies on the picture's own axis, so no turn is needed.
  EXPECT_NEAR(std::abs(s.needle->localRotation), 0, 1e-3);
  // Brings the total to 4.2 seconds, past the compass time of 4.
  s.Run(4);
  EXPECT_FALSE(s.core->activeCompass);
  EXPECT_FALSE(s.needle->activeSelf());
  EXPECT_EQ(s.core->targetPoint.get(), nullptr);
}

TEST(BoosterActions, TheNeedleShakesOnlyCloserThanItsDistanceAndNeverRestartsAShake) {
  struct Case {
    float distance;
    bool shakes;
  };
  for (const Case c : {Case{0.6f, true}, Case{0.7f, false}}) {
    SCOPED_TRACE(c.distance);
    TestMap m;
    m.points = {{ItemGroup::Cat1, {c.distance, 0}}};
    Boosted s(m);
    s.core->ActiveCompass();
    int shakesEnded = 0;
    bool was = false;
    for (int frame = 0; frame < 120; ++frame) {
      s.env.engine.Frame();
      // A shake ended where the flag was set after the last frame and is clear after this one.
      if (was && !s.core->isCompasShaking) ++shakesEnded;
      was = s.core->isCompasShaking;
    }
    // Two seconds hold three or four whole half-second shakes, one after another; a shake
    // restarted while it runs would never end.
    if (c.shakes) {
      EXPECT_GE(shakesEnded, 3);
      EXPECT_LE(shakesEnded, 4);
    } else {
      EXPECT_EQ(shakesEnded, 0);
    }
  }
}

TEST(BoosterActions, InPairTheCompassPointsAtTheSelectionsFirstTwinInPointOrder) {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {0.5f, 0}}, {ItemGroup::Leaf, {-1, 0}}, {ItemGroup::Cat1, {6, 0}}, {ItemGroup::Cat1, {2, 0}}};
  Boosted s(m, GameMode::PAIR);
  s.core->ActiveCompass();
  s.Run(0.1);
  EXPECT_EQ(s.core->targetPoint.get(), &s.Point(0)) << "no selection: the nearest";
  // From the selection point 2 is 5.5 away and point 3 only 1.5, yet the earlier in the list is
  // chosen, unlike the hint, which takes the nearest.
  s.TapPoint(0);
  s.Run(0.1);
  EXPECT_EQ(s.core->targetPoint.get(), &s.Point(2)) << "the selection's first twin, not its nearest";
}

// ---- Highlight ----

TEST(BoosterActions, TheHighlightZoomsOutAndMarksAtMostFiveUncoveredItemsForItsTime) {
  struct Case {
    int items;
    std::size_t marked;
  };
  for (const Case c : {Case{8, 5}, Case{3, 3}}) {
    SCOPED_TRACE(c.items);
    TestMap m;
    m.points.push_back({ItemGroup::Cat1, {0.5f, 0}});  // covered below
    // The points at (i, 1) lie farther out as i grows, so their order in the list is also nearest
    // first.
    for (int i = 1; i <= c.items; ++i) m.points.push_back({ItemGroup::Leaf, {static_cast<float>(i), 1}});
    Boosted s(m);
    s.Block(0);
    s.core->ActiveHighlight(Marks());
    // Stored and announced within the call: no frame has run yet.
    EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), 300);
    EXPECT_EQ(s.used, 1);
    s.Run(1.05);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 20);
    // Checked before the loop, which indexes both lists up to this count.
    ASSERT_EQ(s.core->listAllPoint_Highlight.size(), c.marked);
    for (std::size_t i = 0; i < c.marked; ++i) {
      // Point 0 is covered and skipped, so mark i belongs to point i + 1.
      EXPECT_EQ(s.core->listAllPoint_Highlight[i].get(), &s.Point(i + 1)) << "nearest first";
      EXPECT_EQ(s.core->listAllEffect[i]->parent(), &s.Point(i + 1).node()) << "the mark sits on its point";
    }
    EXPECT_EQ(s.ended, 0);
    // Comes to 4.05 seconds in all; at 1.05 the highlight was still running.
    s.Run(3);
    EXPECT_EQ(s.ended, 1);
    EXPECT_TRUE(s.core->listAllPoint_Highlight.empty());
    s.Run(1);
    EXPECT_EQ(s.Point(1).node().childCount(), 1u) << "the marks are gone; the item stays";
    EXPECT_NEAR(s.CameraAt().x, 1, 1e-3) << "then it flies to the first marked item";
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, CameraControl::kHintCamSize);
  }
}
