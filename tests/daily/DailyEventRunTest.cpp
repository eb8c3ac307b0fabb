// The daily event's run: the maps drawn from the pools and the run clock of a level.
#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "daily/EventManager.h"
#include "daily/UIEventDaily.h"
#include "platform/Log.h"
#include "platform/Announce.h"
#include "screens/InGameEvents.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"

using testing_support::EngineWithScene;

namespace {

LevelMapData Map(const std::string& name) {
  LevelMapData m;
  m.lvGameMode = GameMode::EVENT_DAILY;
  m.lvName = name;
  m.lvMap = name;
  return m;
}

}  // namespace

TEST(DailyEventRun, APoolNeverGivesTheSameMapTwiceInARowAndABadLevelGivesPoolOnesFirst) {
  EngineWithScene env;
  auto& rules = env.root().AddComponent<EventManager>();
  // With two maps and no repeats the draws can only alternate, the tightest case for the rule.
  rules.dailyLv1Maps.allMap = {Map("a"), Map("b")};
  rules.dailyLv3Maps.allMap = {Map("c"), Map("d"), Map("e")};
  GameHelper::SeedRandom(7);
  for (int level : {1, 3}) {
    // Starts empty for each pool; no map here has an empty name, so the first draw passes.
    std::string last;
    for (int i = 0; i < 40; ++i) {
      const auto map = rules.GetRandomDailyEventMapData(level);
      ASSERT_TRUE(map);
      EXPECT_NE(map->lvName, last) << "pool " << level << ", draw " << i;
      last = map->lvName;
    }
  }
  engine::Log::StartCapture();
  for (int level : {0, 6, 2}) {  // pool 2 is empty
    const auto map = rules.GetRandomDailyEventMapData(level);
    ASSERT_TRUE(map);
    // Three times "a" in a row: the fallback takes the first map of pool 1 and is not held to the
    // no-repeat rule.
    EXPECT_EQ(map->lvName, "a");
  }
  const auto lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  // One line for each of the three bad draws.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "No Daily Map");
}

// The first 2 seconds of each map's scene are not counted; a covering popup stops the clock.
TEST(DailyEventRun, TheClockSkipsTheSceneStartAndStandsStillWhilePaused) {
  EngineWithScene env;
  auto& gm = env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
  gm.timeTotalPlayed = 100;  // maps before this one
  gm.eventDailyMapsDatas = {Map("a"), Map("b"), Map("c"), Map("d"), Map("e")};
  auto& clock = env.root().AddChild("UIEventDaily").AddComponent<UIEventDaily>();
  env.engine.RunFor(1.9);
  EXPECT_EQ(gm.timeTotalPlayed, 100);
  env.engine.RunFor(1.0);
  EXPECT_EQ(gm.timeTotalPlayed, 100) << "the first counted second ends 3 s in";
  env.engine.RunFor(0.7);
  // 3.6 s in: 2 s skipped, one whole second counted and 0.6 s not yet a second.
  EXPECT_EQ(gm.timeTotalPlayed, 101);
  engine::Announce(DailyRunPaused{true});
  env.engine.RunFor(5);
  EXPECT_EQ(gm.timeTotalPlayed, 101);
  // The announcement reaches the component, which drops isPlaying, so the 5 s above add nothing.
  EXPECT_FALSE(clock.isPlaying);
  engine::Announce(DailyRunPaused{false});
  env.engine.RunFor(3);
  // All 3 s count. The 2 s skip belongs to the scene's start; applied again on resuming, it would
  // leave 102.
  EXPECT_EQ(gm.timeTotalPlayed, 104);
}
