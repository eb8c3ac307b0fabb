/*
 * Exercises the counters that decide after how many finds or wrong taps an advert is asked for. A
 * list gives the thresholds, and a stored index says which one applies; the index starts at the
 * list's last entry and drops by one with each advert. Most tests call OnFound and OnWrong
 * directly on the core, one goes through real taps, and two reopen the same store to see what
 * survives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "ads/AdEvents.h"
#include "platform/Announce.h"
#include "play/CoreGameManager.h"

using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TempStore;
using testing_support::TestMap;

namespace {

// Lays the items out in rows of five, starting at (-2, -2) and one unit apart. The division is
// done on integers, so item 7 lands at (0, -1).
TestMap Field(int items) {
  TestMap m;
  for (int i = 0; i < items; ++i) m.points.push_back({ItemGroup::Cat1, {float(i % 5) - 2, float(i / 5) - 2}});
  return m;
}

// The number of finds after which each capping advert was asked for.
std::vector<int> FindsPerAdvert(CoreGameManager& core, int finds) {
  std::vector<int> gaps;
  int since = 0;
  for (int i = 0; i < finds; ++i) {
    const int32_t before = core.countFoundIndex;
    core.OnFound();
    ++since;
    // An advert is recognised only by the index having moved. Finds after the last advert are not
    // reported, so a caller has to pass enough finds to complete the final gap.
    if (core.countFoundIndex != before) {
      gaps.push_back(since);
      since = 0;
    }
  }
  return gaps;
}

PlayOptions Limits(std::vector<int32_t> found, std::vector<int32_t> wrong) {
  PlayOptions o;
  o.limitFound = std::move(found);
  o.limitWrong = std::move(wrong);
  return o;
}

}  // namespace

TEST(Capping, PositionsStartAtTheLastStepAndMoveOneTowardsTheFirstPerAdvert) {
  PlayScene s(Field(1), Limits({2, 3, 4}, {1}));
  EXPECT_EQ(s.core->countFoundIndex, 2);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_INDEX_FOUND, -99), 2);

  // The index runs 2, 1, 0, giving gaps of 4, 3 and 2. Below zero it keeps falling, but the first
  // entry stays in force, so the gap remains 2 and five adverts end at -3.
  EXPECT_EQ(FindsPerAdvert(*s.core, 4 + 3 + 2 + 2 + 2), (std::vector<int>{4, 3, 2, 2, 2}));
  EXPECT_EQ(s.core->countFoundIndex, -3);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_INDEX_FOUND, -99), -3);
}

TEST(Capping, AFindResetsTheWrongCountAndAWrongTapOnlyItsOwn) {
  PlayScene s(Field(1), Limits({3}, {3}));
  s.core->OnWrong();
  s.core->OnWrong();
  s.core->OnFound();
  EXPECT_EQ(s.core->countWrong, 0);
  s.core->OnWrong();
  s.core->OnWrong();
  EXPECT_EQ(s.core->countFound, 1);
  EXPECT_EQ(s.core->countWrongIndex, 0);
  s.core->OnWrong();  // the third in a row asks for the advert and clears both counts
  EXPECT_EQ(s.core->countWrongIndex, -1);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_INDEX_WRONG, -99), -1);
  EXPECT_EQ(s.core->countWrong, 0);
  EXPECT_EQ(s.core->countFound, 0);
}

TEST(Capping, TapsDriveTheCounters) {
  PlayScene s(Field(3), Limits({2}, {2}));
  s.TapPoint(0);
  s.TapPoint(1);
  EXPECT_EQ(s.core->countFoundIndex, -1);
  s.Tap({3, 3});
  s.Tap({3, 3});
  EXPECT_EQ(s.core->countWrongIndex, -1);
}

TEST(Capping, PositionsPersistAcrossARestart) {
  TempStore store("capping_restart");
  PlayOptions options = Limits({1, 1, 1}, {1});
  options.engine = store.Options();
  {
    PlayScene s(Field(1), options);
    s.core->OnFound();
    s.core->OnFound();
    EXPECT_EQ(s.core->countFoundIndex, 0);
  }
  options.limitFound = {1, 1, 1};
  PlayScene again(Field(1), options);
  EXPECT_EQ(again.core->countFoundIndex, 0);
  EXPECT_EQ(again.core->countWrongIndex, 0);  // the default of a one-step list, stored at start
}

TEST(Capping, AStoredPositionPastAShorterListUsesItsLastStep) {
  TempStore store("capping_shorter");
  {
    engine::Engine writer(store.Options());
    // Index 7 has no entry in the list {5, 2} used below. The last entry, 2, applies instead,
    // while the stored number itself is left as it is.
    engine::Prefs().SetInt(MyConst::KEY_INDEX_FOUND, 7);
  }
  PlayOptions options = Limits({5, 2}, {1});
  options.engine = store.Options();
  PlayScene s(Field(1), options);
  EXPECT_EQ(s.core->countFoundIndex, 7);
  EXPECT_EQ(FindsPerAdvert(*s.core, 2), (std::vector<int>{2}));
}

TEST(Capping, WhenAdvertCappingResumesTheFindCountStartsAgain) {
  PlayScene s(Field(1), Limits({5}, {5}));
  s.core->OnFound();
  s.core->OnFound();
  s.core->OnWrong();
  engine::Announce(CappingResumed{});
  EXPECT_EQ(s.core->countFound, 0);
  EXPECT_EQ(s.core->countWrong, 1) << "wrong taps keep theirs";
}
