/*
 * Plays PAIR mode by tapping points and follows the selection, the two markers and the finds. A
 * first tap selects, a tap on another kind moves the selection, and a tap on the selection's twin
 * finds both and clears it. PairScene supplies the map and the mode, and reads the selection
 * straight from the core manager.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "play/CoreGameManager.h"
#include "records/MapData.h"

using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TestMap;

namespace {

// Two cats (points 0 and 2) and two leaves (points 1 and 3).
TestMap Pairs() {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {-2, 0}}, {ItemGroup::Leaf, {0, 0}}, {ItemGroup::Cat1, {2, 0}}, {ItemGroup::Leaf, {0, 2}}};
  return m;
}

PlayOptions Pair() {
  PlayOptions o;
  o.mode = GameMode::PAIR;
  return o;
}

struct PairScene : PlayScene {
  PairScene() : PlayScene(Pairs(), Pair()) {}
  engine::Node& Marker1() const { return *config.hlPair1; }
  engine::Node& Marker2() const { return *config.hlPair2; }
  // Null while nothing is selected, as after a completed pair.
  PointConfig* Selected() const { return core->point1.get(); }
};

}  // namespace

TEST(PairMode, TheFirstTapSelectsAndMarksWithoutFinding) {
  PairScene s;
  s.TapPoint(0);
  EXPECT_EQ(s.Selected(), &s.Point(0));
  EXPECT_TRUE(s.Marker1().activeSelf());
  // Compared in the plane only, so the marker may lie at another depth than the item.
  EXPECT_EQ(s.Marker1().position().xy(), s.Point(0).node().position().xy());
  EXPECT_FALSE(s.Point(0).itemInfo.isFound);
  EXPECT_EQ(s.dm->CurrentProgress(), 0);
}

TEST(PairMode, TappingTheSelectionAgainKeepsIt) {
  PairScene s;
  s.TapPoint(0);
  s.TapPoint(0);
  EXPECT_EQ(s.Selected(), &s.Point(0));
  EXPECT_FALSE(s.Point(0).itemInfo.isFound);
  EXPECT_EQ(s.core->countWrong, 0);
}

TEST(PairMode, AnotherKindMovesTheSelectionWithoutPenalty) {
  PairScene s;
  s.TapPoint(0);
  s.TapPoint(1);
  EXPECT_EQ(s.Selected(), &s.Point(1));
  EXPECT_EQ(s.Marker1().position().xy(), s.Point(1).node().position().xy());
  // Back to a cat, then its twin: the pair is the two cats.
  s.TapPoint(2);
  EXPECT_EQ(s.Selected(), &s.Point(2));
  // The selection went from 0 to 1 to 2, so this tap pairs 2 with 0. The leaf passed on the way
  // stays unfound.
  s.TapPoint(0);
  EXPECT_TRUE(s.Point(0).itemInfo.isFound);
  EXPECT_TRUE(s.Point(2).itemInfo.isFound);
  EXPECT_FALSE(s.Point(1).itemInfo.isFound);
  EXPECT_EQ(s.core->countWrong, 0);
}

TEST(PairMode, TheTwinCompletesThePairAndClearsTheSelection) {
  PairScene s;
  s.TapPoint(1);
  s.TapPoint(3);

  EXPECT_TRUE(s.Point(1).itemInfo.isFound);
  EXPECT_TRUE(s.Point(3).itemInfo.isFound);
  // Progress counts items, not pairs: one match adds 2.
  EXPECT_EQ(s.dm->CurrentProgress(), 2);
  EXPECT_EQ(s.dm->InfoProgressItem(ItemGroup::Leaf), "complete");
  MapData saved;
  // The match is already in the saved record, without leaving the level. The assertion guards the
  // indexed reads that follow.
  ASSERT_TRUE(FromJson(s.Stored("TownPAIR"), saved));
  EXPECT_TRUE(saved.allItemState.at(1).isFound && saved.allItemState.at(3).isFound);
  EXPECT_EQ(s.Selected(), nullptr);
  // A match is not a capping find.
  EXPECT_EQ(s.core->countFound, 0);

  // Both markers show the pair for a moment, and the list's highlight goes a little later.
  EXPECT_TRUE(s.Marker2().activeSelf());
  EXPECT_EQ(s.Marker2().position().xy(), s.Point(3).node().position().xy());
  // Switched on by hand so that its going off can be seen: still on after 0.25 seconds, off by
  // 0.65.
  s.config.scrollHighLight->SetActive(true);
  s.env.engine.RunFor(0.25);
  EXPECT_FALSE(s.Marker1().activeSelf());
  EXPECT_FALSE(s.Marker2().activeSelf());
  EXPECT_TRUE(s.config.scrollHighLight->activeSelf());
  s.env.engine.RunFor(0.4);
  EXPECT_FALSE(s.config.scrollHighLight->activeSelf());

  // The next tap starts a new selection.
  s.TapPoint(0);
  EXPECT_EQ(s.Selected(), &s.Point(0));
}
