// The chest counters and the booster rule, on a cycle of ranks {10, 20, 30}.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "state/DataManager.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

ChestInfo Chest(ChestType type, int32_t rank, std::vector<BoosterReward> rewards = {}) {
  return ChestInfo{"emoji:1f9f0", type, rank, std::move(rewards)};
}

// A progress store with the cycle and no map: the counters on their own.
struct ChestRig {
  // The engine is the first member and so the last to be destroyed. The two pointers below refer
  // to components that live in its scene and are not owned by the rig.
  testing_support::EngineWithScene env;
  GameManager* gm = nullptr;
  DataManager* dm = nullptr;

  explicit ChestRig(GameMode mode = GameMode::CLASSIC, const std::function<void()>& stored = {}) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    // A fixed device time makes the one-day reset computable.
    env.engine.clock().SetDeviceTime("2026-12-22T10:00:00");
    gm = &env.root().AddComponent<GameManager>();
    gm->currentMode = mode;
    env.engine.Frame();
    // The stored counters are written after the game manager's first frame and before the
    // DataManager exists, so the DataManager meets them as values left by an earlier run.
    if (stored) stored();
    // Empties the capture so that Warnings() counts only what is logged from the DataManager's
    // creation onwards.
    engine::Log::TakeCaptured();
    dm = &env.scene().CreateRoot("DataManager").AddComponent<DataManager>();
    // The cycle must be set before the next frame, because the stored counters are checked against
    // the number of chests and their ranks.
    dm->allChestInfos = {Chest(ChestType::WOOD, 10), Chest(ChestType::CU, 20), Chest(ChestType::SILVER, 30)};
    env.engine.Frame();
  }
  ~ChestRig() {
    engine::Log::StopCapture();
    engine::Log::SetEcho(true);
  }
  void Finds(int n) {
    for (int i = 0; i < n; ++i) dm->UpdateChessProgress();
  }
  // The default of -1 tells an absent key from a stored 0.
  int Stored(const std::string& key) { return engine::Prefs().GetInt(key, -1); }
  // Taking the captured lines empties the capture, so a second call counts only lines logged since
  // the first.
  int Warnings(const std::string& start) {
    int n = 0;
    for (const auto& l : engine::Log::TakeCaptured()) n += l.level == engine::LogLevel::Warning && l.text.starts_with(start);
    return n;
  }
};

TEST(ChestChain, EachChestFillsToItsRankAndNoFurtherThenTheCycleClosesForADay) {
  ChestRig rig;
  DataManager& dm = *rig.dm;
  for (int32_t chest = 0; chest < 3; ++chest) {
    const int32_t rank = 10 * (chest + 1);
    // For the first chest: 9 finds read "9/10", the tenth fills it, and the eleventh leaves it at
    // 10. OpenChest() then moves on to the next chest with its progress at 0, which is why each
    // round can start counting afresh.
    rig.Finds(rank - 1);
    EXPECT_EQ(dm.GetcurrentChestProgressText(), std::to_string(rank - 1) + "/" + std::to_string(rank));
    EXPECT_FALSE(dm.IsChesComplete());
    rig.Finds(2);  // the rank-th, and one more
    EXPECT_EQ(dm.CurrentChestProgress(), rank) << "a full chest counts no further";
    EXPECT_EQ(dm.GetcurrentChestProgressText(), "Open");
    EXPECT_FLOAT_EQ(dm.GetcurrentChestProgress(), 1.f);
    EXPECT_EQ(rig.Stored(MyConst::KEY_CHEST_PROGRESS), rank);
    dm.OpenChest();
  }
  // Opening the third chest wraps the index back to 0 and stores the time, 86,400 seconds ahead,
  // until which finds are ignored.
  EXPECT_EQ(rig.Stored(MyConst::KEY_CURRENT_CHEST), 0);
  EXPECT_EQ(rig.Stored(MyConst::KEY_CHEST_PROGRESS), 0);
  EXPECT_EQ(rig.Stored(MyConst::KEY_CHEST_TIME_RESET), GameHelper::CurrentTimeInSecond() + 86'400);
  EXPECT_TRUE(dm.IsChestCycleClosed());
  rig.Finds(3);
  EXPECT_EQ(dm.CurrentChestProgress(), 0) << "no find counts for a day";
  // Moves the clock forward by exactly the closed period: the cycle is open again at the reset
  // time itself, not one second later.
  rig.env.engine.clock().AdvanceDeviceClock(86'400);
  rig.Finds(3);
  EXPECT_EQ(dm.CurrentChestProgress(), 3);
}

TEST(ChestChain, SpecialDarkDailyAndDailyEventFindsFillNoChest) {
  for (GameMode mode : {GameMode::SPECIAL, GameMode::DARK, GameMode::DAILY, GameMode::EVENT_DAILY}) {
    // Each mode gets a rig of its own, so no progress carries over from the mode before.
    ChestRig rig(mode);
    rig.Finds(5);
    EXPECT_EQ(rig.dm->CurrentChestProgress(), 0) << ToString(mode);
  }
  for (GameMode mode : {GameMode::CLASSIC, GameMode::PAIR, GameMode::TIME}) {
    ChestRig rig(mode);
    rig.Finds(5);
    EXPECT_EQ(rig.dm->CurrentChestProgress(), 5) << ToString(mode);
  }
}

TEST(ChestChain, StoredCountersTheCycleCannotHoldAreBroughtBackOnce) {
  const int32_t now = 1'797'933'600;  // about 2026-12-22 10:00 local
  struct Case {
    int32_t chest, progress, reset;  // reset 0: absent
    int32_t wantChest, wantProgress;
    int warnings;
  };
  // The cycle allows chests 0 to 2. Chest 7 or -1 sends both counters to 0; a progress of -3
  // becomes 0, and 99 on the second chest is cut to its rank, 20. The sound pair {2, 5} stays and
  // gives no warning. A reset time five years ahead is pulled back to a day at most.
  for (const Case c : {Case{7, 4, 0, 0, 0, 1}, Case{-1, 4, 0, 0, 0, 1}, Case{1, -3, 0, 1, 0, 1}, Case{1, 99, 0, 1, 20, 1},
                       Case{2, 5, 0, 2, 5, 0}, Case{0, 0, now + 5 * 365 * 86'400, 0, 0, 1}}) {
    ChestRig rig(GameMode::CLASSIC, [c] {
      engine::Prefs().SetInt(MyConst::KEY_CURRENT_CHEST, c.chest);
      engine::Prefs().SetInt(MyConst::KEY_CHEST_PROGRESS, c.progress);
      if (c.reset) engine::Prefs().SetInt(MyConst::KEY_CHEST_TIME_RESET, c.reset);
    });
    EXPECT_EQ(rig.dm->currentChest, c.wantChest) << c.chest << " " << c.progress;
    EXPECT_EQ(rig.dm->CurrentChestProgress(), c.wantProgress);
    EXPECT_EQ(rig.Stored(MyConst::KEY_CURRENT_CHEST), c.chest != c.wantChest || c.progress != c.wantProgress ? c.wantChest : c.chest);
    // One warning covers the whole repair, even where both the chest and its progress were
    // changed.
    EXPECT_EQ(rig.Warnings("DataManager: "), c.warnings);
    if (c.reset) {
      EXPECT_LE(rig.Stored(MyConst::KEY_CHEST_TIME_RESET), GameHelper::CurrentTimeInSecond() + 86'400);
    }
  }
}

TEST(ChestChain, TheBoosterRuleAddsByKindAndADoubledChestPaysTwice) {
  ChestRig rig;
  engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, 1);
  // Paid twice, the chest turns the stored 1 hint into 1 + 2 + 2 = 5 and gives 1 + 1 = 2
  // compasses.
  const ChestInfo chest = Chest(ChestType::SILVER, 30, {{Booster::HINT, 2}, {Booster::COMPASS, 1}, {Booster::NONE, 5}});
  DataManager::RewardChest(chest);
  DataManager::RewardChest(chest);
  EXPECT_EQ(rig.Stored(MyConst::KEY_BOOTSTER_HINT), 5);
  EXPECT_EQ(rig.Stored(MyConst::KEY_BOOTSTER_COMPASS), 2);
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_BOOTSTER_HOUR)) << "NONE changes no count";
  DataManager::RewardBooster({Booster::HOUR, 3});
  // A negative amount is taken off the count: 3 - 1 = 2.
  DataManager::RewardBooster({Booster::HOUR, -1});
  EXPECT_EQ(rig.Stored(MyConst::KEY_BOOTSTER_HOUR), 2);
}

}  // namespace
