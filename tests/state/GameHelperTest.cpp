/*
 * Checks static helpers for clock readings, store counters, shuffling and the scene tree. The
 * clock and store helpers work on the current engine, so those tests construct one first, and a
 * new engine starts with an empty store. The shuffle draws from one random source that keeps its
 * state between calls, which is why tests that depend on the drawn numbers seed it first. Removal
 * of nodes takes effect in a frame, so the removal tests run one before they look at the outcome.
 */
#include "state/GameHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Node.h"

using testing_support::EngineWithScene;
using testing_support::Recorder;

// ---- Clock readings ----

// The readings follow the local wall time, so a player's day turns at local midnight.
TEST(GameHelperClock, ReadsTheLocalClock) {
  struct Case {
    const char* zone;
    const char* deviceTime;
    int32_t seconds;
    int32_t day;
  };
  // The day is the local seconds divided by 86400, rounded down: 10:00 adds 36000 seconds within
  // day 20809, and midnight moves on to 20810. At -05:00, 03:00 UTC is still 22:00 on the day
  // before. The last row is the largest value an int32_t holds: 24855 * 86400 + 11647 =
  // 2147483647.
  const Case cases[] = {
      {"UTC", "1970-01-01T00:00:00Z", 0, 0},
      {"UTC", "2026-12-22T10:00:00", 20809 * 86400 + 36000, 20809},
      {"UTC", "2026-12-22T23:59:59", 20809 * 86400 + 86399, 20809},
      {"UTC", "2026-12-23T00:00:00", 20810 * 86400, 20810},
      // 17:30 UTC is already 00:30 on the 23rd at +07:00.
      {"+07:00", "2026-12-22T17:30:00Z", 20810 * 86400 + 1800, 20810},
      {"-05:00", "2026-12-23T03:00:00Z", 20809 * 86400 + 22 * 3600, 20809},
      {"UTC", "2038-01-19T03:14:07", 2147483647, 24855},
  };
  engine::Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.deviceTime);
    ASSERT_TRUE(engine::Time().SetTimeZone(c.zone));
    ASSERT_TRUE(engine::Time().SetDeviceTime(c.deviceTime));
    EXPECT_EQ(GameHelper::CurrentTimeInSecond(), c.seconds);
    EXPECT_EQ(GameHelper::GetDayNow(), c.day);
  }
}

// ---- Store shortcuts ----

TEST(GameHelperPrefs, ChangeIntCountsFromZero) {
  engine::Engine engine;
  GameHelper::PlayerPrefChange_Int("hint", -1);
  EXPECT_TRUE(engine::Prefs().HasKey("hint"));
  // The fallback of 99 would show up if nothing had been stored; the count itself may go below
  // zero.
  EXPECT_EQ(engine::Prefs().GetInt("hint", 99), -1);
  GameHelper::PlayerPrefChange_Int("hint", 3);
  EXPECT_EQ(engine::Prefs().GetInt("hint", 99), 2);
}

TEST(GameHelperPrefs, CountersStopAtTheEndsOfTheirRange) {
  struct Case {
    int32_t a, b, sum;
  };
  // Sums past either end are held at the limit, so INT32_MAX - 1 plus 5 gives INT32_MAX, while
  // INT32_MIN + INT32_MAX fits and gives the exact -1.
  for (const Case c : {Case{1, 2, 3}, Case{INT32_MAX, 1, INT32_MAX}, Case{INT32_MAX - 1, 5, INT32_MAX},
                       Case{INT32_MIN, -1, INT32_MIN}, Case{INT32_MIN, INT32_MAX, -1}, Case{INT32_MAX, INT32_MAX, INT32_MAX}}) {
    SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
    EXPECT_EQ(GameHelper::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(GameHelper::SaturatingAdd(c.b, c.a), c.sum);
    engine::Engine engine;
    engine::Prefs().SetInt("hint", c.a);
    GameHelper::PlayerPrefChange_Int("hint", c.b);
    EXPECT_EQ(engine::Prefs().GetInt("hint"), c.sum);
  }
}

TEST(GameHelperPrefs, ARangedReadBringsTheValueInAndLeavesTheStoreAlone) {
  engine::Engine engine;
  auto& prefs = engine::Prefs();
  // The arguments after the key are the default, the lowest and the highest value.
  EXPECT_EQ(GameHelper::PlayerPref_intIn("n", 2, 1, 3), 2);
  prefs.SetInt("n", INT32_MAX);
  EXPECT_EQ(GameHelper::PlayerPref_intIn("n", 2, 1, 3), 3);
  prefs.SetInt("n", INT32_MIN);
  EXPECT_EQ(GameHelper::PlayerPref_intIn("n", 2, 1, 3), 1);
  EXPECT_EQ(prefs.GetInt("n"), INT32_MIN);
  // Text does not count as a number here, so the default 2 comes back.
  prefs.SetString("n", "text");
  EXPECT_EQ(GameHelper::PlayerPref_intIn("n", 2, 1, 3), 2);
}

TEST(GameHelperPrefs, DefaultsAreStoredOnlyWhenAbsent) {
  engine::Engine engine;
  auto& prefs = engine::Prefs();
  EXPECT_EQ(GameHelper::PlayerPref_int("a", 7), 7);
  EXPECT_EQ(prefs.GetInt("a", 0), 7);
  // The first read stored 7, so the new default 9 no longer matters.
  EXPECT_EQ(GameHelper::PlayerPref_int("a", 9), 7);
  EXPECT_EQ(prefs.GetInt("a", 0), 7);

  prefs.SetInt("b", 0);
  EXPECT_EQ(GameHelper::PlayerPref_int_one("b"), 0);  // present, even at 0
  EXPECT_EQ(GameHelper::PlayerPref_int_one("c"), 1);
  EXPECT_EQ(prefs.GetInt("c", 0), 1);

  EXPECT_EQ(GameHelper::PlayerPref_string_num("d"), "0");
  EXPECT_EQ(prefs.GetString("d", "x"), "0");
  prefs.SetString("e", "12");
  EXPECT_EQ(GameHelper::PlayerPref_string_num("e"), "12");
}

TEST(GameHelperPrefs, PlainWrites) {
  engine::Engine engine;
  GameHelper::PlayerPref_SetInt("n", 5);
  GameHelper::PlayerPref_SetString("t", "done");
  EXPECT_EQ(engine::Prefs().GetInt("n", 0), 5);
  EXPECT_EQ(engine::Prefs().GetString("t", ""), "done");
}

// ---- Shuffle ----

TEST(GameHelperShuffle, TinyListsDrawNoNumber) {
  GameHelper::SeedRandom(42);
  // A separate generator with the same seed tells what the first draw must be; it matches below
  // only if neither shuffle took a number.
  const auto expected = std::mt19937(42)();
  std::vector<int> none;
  std::vector<int> one{7};
  GameHelper::Shuffle(none);
  GameHelper::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(GameHelper::rng()(), expected);  // the source has not moved
}

TEST(GameHelperShuffle, SameSeedSameOrderAndNothingLost) {
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  GameHelper::SeedRandom(3);
  GameHelper::Shuffle(a);
  // Seeding again restarts the sequence; without it the second shuffle would continue where the
  // first stopped.
  GameHelper::SeedRandom(3);
  GameHelper::Shuffle(b);
  EXPECT_EQ(a, b);
  std::sort(a.begin(), a.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a[i], i);
}

// Every arrangement must be reachable and about equally likely: an off-by-one in the
// draw (k from [0, n-1) instead of [0, n)) only ever yields the cyclic ones.
TEST(GameHelperShuffle, EveryPermutationIsAboutEquallyLikely) {
  GameHelper::SeedRandom(2024);
  std::map<std::vector<int>, int> seen;
  constexpr int kRuns = 6000;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int> list{0, 1, 2};
    GameHelper::Shuffle(list);
    ++seen[list];
  }
  // Three elements have 3! = 6 orders, so 6000 runs give about 1000 each. The standard deviation
  // is about 29, which puts the limits of 850 and 1150 some five deviations away, and the fixed
  // seed makes the result repeatable.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

TEST(GameHelperShuffle, WorksWithoutASeedCall) {
  engine::Engine engine;
  // vector<bool> hands out proxy objects instead of bool references, so this also covers swapping
  // such elements. Just the number of true values is checked, because the order depends on the
  // state of the source.
  std::vector<bool> flags{true, false, false, false};
  GameHelper::Shuffle(flags);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

// ---- Scene tree ----

TEST(GameHelperTree, RemoveAllChildOnALeafDoesNothing) {
  EngineWithScene env;
  engine::Node& leaf = env.root().AddChild("Leaf");
  GameHelper::RemoveAllChild(leaf);
  env.engine.Frame();
  EXPECT_FALSE(leaf.IsPendingDestroy());
  EXPECT_EQ(env.root().childCount(), 1u);
}

TEST(GameHelperTree, RemoveAllChildDestroysLastToFirst) {
  EngineWithScene env;
  std::vector<std::string> log;
  engine::Node& parent = env.root().AddChild("Parent");
  for (const char* name : {"A", "B", "C"}) {
    engine::Node& child = parent.AddChild(name);
    child.AddComponent<Recorder>(log, name);
    child.AddChild("Grandchild");
  }
  // Drops anything the recorders logged while the children were being added.
  log.clear();
  GameHelper::RemoveAllChild(parent);
  env.engine.Frame();
  std::vector<std::string> destroyed;
  std::copy_if(log.begin(), log.end(), std::back_inserter(destroyed),
               [](const std::string& line) { return line.ends_with(":OnDestroy"); });
  EXPECT_EQ(destroyed, (std::vector<std::string>{"C:OnDestroy", "B:OnDestroy", "A:OnDestroy"}));
  EXPECT_EQ(parent.childCount(), 0u);
  EXPECT_FALSE(parent.IsPendingDestroy());
}

TEST(GameHelperTree, SetLocalPosZKeepsXY) {
  EngineWithScene env;
  engine::Node& node = env.root().AddChild("Item");
  node.localPosition = {1.5f, -2.f, 3.f};
  GameHelper::SetLocalPosZ(node, 0.f);
  EXPECT_EQ(node.localPosition, (engine::Vec3{1.5f, -2.f, 0.f}));
}
