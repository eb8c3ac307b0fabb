/*
 * Checks what winning a level stores and changes, by calling CoreGameManager's win handlers
 * directly instead of finding all the items. Results are read back from the preferences store, the
 * game manager and, for daily levels, the profile. Progress keys join the map name and the mode,
 * as in TownCLASSIC. The handlers share isWin: once it is set, a further call records nothing
 * until it is cleared.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "PlayFixture.h"
#include "platform/Audio.h"
#include "play/CoreGameManager.h"
#include "state/DataManager2.h"

using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TestMap;

namespace {

// Two items, so tapping one saves some progress without completing the map.
TestMap Town() {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {0, 0}}, {ItemGroup::Leaf, {2, 0}}};
  m.lvsProgress = {1, 2, 2, 0};
  return m;
}

PlayOptions Mode(GameMode mode) {
  PlayOptions o;
  o.mode = mode;
  return o;
}

// Tells a missing key from a stored 0, which GetInt with its default could not.
std::optional<int32_t> Int(const std::string& key) {
  if (!engine::Prefs().HasKey(key)) return std::nullopt;
  return engine::Prefs().GetInt(key, 0);
}

}  // namespace

TEST(WinHandlers, AClassicWinClearsTheMapUnlocksTheNextAndRecordsTheEnd) {
  PlayScene s(Town());
  s.TapPoint(0);
  // Both keys must exist first, or their absence after the win would prove nothing.
  ASSERT_TRUE(engine::Prefs().HasKey("TownCLASSIC"));
  ASSERT_TRUE(engine::Prefs().HasKey("TownCLASSIClvProgress"));
  // Keys without a mode in their name are written by hand here; a classic win has to remove them
  // too.
  engine::Prefs().SetString("TownlvProgress", "old");
  engine::Prefs().SetString("Town", "old");

  s.core->OnClassicGameWin();
  EXPECT_TRUE(s.core->isWin);
  for (const char* key : {"TownCLASSIC", "TownCLASSIClvProgress", "TownlvProgress", "Town"})
    EXPECT_FALSE(engine::Prefs().HasKey(key)) << key;
  EXPECT_EQ(Int(MyConst::KEY_LEVEL_COUNT), 1);
  EXPECT_EQ(Int("LevelmapTownCLASSIC"), 2);
  EXPECT_EQ(Int(MyConst::KEY_COUNT_WIN_CLASSIC), 1);
  EXPECT_EQ(s.Stored(MyConst::KEY_1st_WIN), "done");
  EXPECT_EQ(s.gm.UIHomeIndex, 2);
  EXPECT_EQ(s.Stored(MyConst::KEY_END_CLASSIC), "EndMap1_Level1_CLASSIC");
  // Joins the end texts of the three modes; a mode without one contributes its name and None.
  EXPECT_EQ(s.Stored(MyConst::KEY_END_PROGRESS), "EndMap1_Level1_CLASSICTimeNonePairNone");
}

TEST(WinHandlers, AWinHandlerCalledTwiceRecordsOnce) {
  PlayScene s(Town());
  s.core->OnClassicGameWin();
  s.core->OnClassicGameWin();
  s.core->OnPairModeGameWin();  // another mode's handler: the level is already won
  EXPECT_EQ(Int(MyConst::KEY_COUNT_WIN_CLASSIC), 1);
  EXPECT_EQ(Int("LevelmapTownCLASSIC"), 2);
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_END_PAIR));
  // The fixture reset the sound counts, so this is one win sound for three calls.
  EXPECT_EQ(engine::Sound().playCount("sounds/win"), 1);
}

TEST(WinHandlers, TheLevelNumberRisesToThreeAtMost) {
  struct Case {
    std::optional<int32_t> stored;
    int32_t after;
  };
  // A missing number counts as 1 and becomes 2. Otherwise the result is one more, capped at 3,
  // which also pulls a stored 5 down.
  for (const Case c : {Case{std::nullopt, 2}, Case{2, 3}, Case{3, 3}, Case{5, 3}}) {
    SCOPED_TRACE(c.after);
    PlayScene s(Town());
    if (c.stored) engine::Prefs().SetInt("LevelmapTownCLASSIC", *c.stored);
    s.core->OnClassicGameWin();
    EXPECT_EQ(Int("LevelmapTownCLASSIC"), c.after);
  }
}

// A store edited near the limits: the next win keeps every count in its range.
TEST(WinHandlers, AWinOverCountsAtTheirLimitsKeepsThemInRange) {
  struct Case {
    const char* key;
    int32_t stored;
    int32_t after;
  };
  // Low values are raised before one is added: -7 counts as 0 and gives 1, and a level of
  // INT32_MIN counts as 1 and gives 2. A count at INT32_MAX stays there, since adding one would
  // overflow.
  const Case cases[] = {
      {"countWinClassic", INT32_MAX, INT32_MAX},
      {"countWinClassic", -7, 1},
      {"LevelmapTownCLASSIC", INT32_MAX, 3},
      {"LevelmapTownCLASSIC", INT32_MIN, 2},
      {"currentLevel", INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    PlayScene s(Town());
    engine::Prefs().SetInt(c.key, c.stored);
    // The game manager has already started and holds its own level value, so both are set. Going
    // through std::string compares the text, not the pointers.
    if (std::string(c.key) == "currentLevel") s.gm.currentLevel = c.stored;
    s.core->OnClassicGameWin();
    EXPECT_EQ(Int(c.key), c.after);
  }
}

TEST(WinHandlers, ALaterClassicWinOnAnEarlierMapLeavesTheEndTexts) {
  PlayScene s(Town());
  // The stored count is already past the map being won, so this win must neither lower it nor
  // rewrite the end texts.
  engine::Prefs().SetInt(MyConst::KEY_LEVEL_COUNT, 3);
  engine::Prefs().SetString(MyConst::KEY_END_CLASSIC, "EndMap3_Level1_CLASSIC");
  engine::Prefs().SetString(MyConst::KEY_1st_WIN, "done");
  s.core->OnClassicGameWin();
  EXPECT_EQ(Int(MyConst::KEY_LEVEL_COUNT), 3);
  EXPECT_EQ(s.Stored(MyConst::KEY_END_CLASSIC), "EndMap3_Level1_CLASSIC");
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_END_PROGRESS));
}

TEST(WinHandlers, PairAndTimeWinsRaiseTheLevelNumberWhenTheNextLevelExistsAndRecordTheirEnd) {
  struct Case {
    GameMode mode;
    const char* levelKey;
    const std::string* endKey;
    const char* end;
  };
  for (const Case c : {Case{GameMode::PAIR, "LevelmapTownPAIR", &MyConst::KEY_END_PAIR, "EndMap1_Level1_PAIR"},
                       Case{GameMode::TIME, "LevelmapTownTIME", &MyConst::KEY_END_TIME, "EndMap1_Level1_TIME"}}) {
    SCOPED_TRACE(ToString(c.mode));
    PlayScene s(Town(), Mode(c.mode));
    s.TapPoint(0);
    if (c.mode == GameMode::PAIR) {
      s.core->OnPairModeGameWin();
    } else {
      s.core->OnTimeModeGameWin();
    }
    EXPECT_EQ(Int(c.levelKey), 2);
    EXPECT_EQ(s.Stored(*c.endKey), c.end);
    EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_LEVEL_COUNT));  // only classic wins unlock
  }

  // No catalogue for level number 2: nothing to raise to.
  PlayScene s(Town(), Mode(GameMode::TIME));
  s.gm.lvMapComplete = 2;
  s.core->OnTimeModeGameWin();
  EXPECT_FALSE(engine::Prefs().HasKey("LevelmapTownTIME"));
}

TEST(WinHandlers, ASpecialWinMarksTheMapClearedAndClearsItsProgress) {
  PlayScene s(Town(), Mode(GameMode::SPECIAL));
  s.TapPoint(0);
  ASSERT_TRUE(engine::Prefs().HasKey("TownSPECIAL"));
  s.core->OnSpecialGameWin();
  EXPECT_EQ(s.Stored("SpecialMapWinTown"), "cleared");
  EXPECT_FALSE(engine::Prefs().HasKey("TownSPECIAL"));
  EXPECT_FALSE(engine::Prefs().HasKey("TownSPECIALlvProgress"));
}

TEST(WinHandlers, ADarkWinMarksTheMapClearedAndKeepsItsProgress) {
  PlayScene s(Town(), Mode(GameMode::DARK));
  s.TapPoint(0);
  s.core->OnDarkGameWin();
  EXPECT_EQ(s.Stored("SpecialMapWinTown"), "cleared");
  EXPECT_TRUE(engine::Prefs().HasKey("TownDARK"));
  s.env.engine.RunFor(4);  // the reveal runs out and the popup's turn comes without fault
  EXPECT_TRUE(s.core->isWin);
}

TEST(WinHandlers, ADailyWinMarksTheDayWonInTheProfile) {
  // A daily level can be won through either handler, and both have to mark the day.
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    PlayScene s(Town(), Mode(GameMode::DAILY));
    auto& profile = s.env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
    s.env.engine.Frame();
    DailyMode_Month month(1, 2026);
    for (int d = 1; d <= 3; ++d) month.listData_Day.emplace_back(d, 1, 2026);
    // January is put second, so that an lvDaily_IDGameSave of 1 picks it by its place in the list.
    // Day 2 is entry 1 of that month; entry 0 must stay unwon.
    profile.gameSave.listData_Month = {DailyMode_Month(12, 2025), month};
    s.gm.lvDaily_IDGameSave = 1;
    s.gm.lvDaily_Day = 2;
    s.gm.lvDaily_Month = 1;

    if (dark) {
      s.core->OnDarkGameWin();
    } else {
      s.core->OnDailyGameWin();
    }
    EXPECT_TRUE(profile.gameSave.listData_Month[1].listData_Day[1].isWin);
    EXPECT_FALSE(profile.gameSave.listData_Month[1].listData_Day[0].isWin);
    EXPECT_EQ(s.core->DailyLabel(), "Daily_Day2_Month1");
  }
}

TEST(WinHandlers, ADailyWinForADayTheProfileLacksMarksNothing) {
  PlayScene s(Town(), Mode(GameMode::DAILY));
  auto& profile = s.env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  s.env.engine.Frame();
  profile.gameSave.listData_Month.clear();
  // The list of months is empty, so index 4 is out of range: the handler has to skip the marking
  // and still count the win.
  s.gm.lvDaily_IDGameSave = 4;
  s.core->OnDailyGameWin();
  EXPECT_TRUE(s.core->isWin);
}

TEST(WinHandlers, AnEventMapWinMovesToTheNextMapUntilTheLast) {
  PlayScene s(Town(), Mode(GameMode::EVENT_DAILY));
  // Three copies of one map make 2 the last valid index. The first win goes from 0 to 1; a win at
  // 2 stays there, since 3 would be past the end.
  s.gm.eventDailyMapsDatas.resize(3, s.gm.eventDailyMapsDatas.at(0));
  s.core->OnEventDailyGameWin();
  EXPECT_EQ(s.gm.currentEventDailyMapIndex, 1);

  // Cleared by hand, because the second call would otherwise be ignored as already won.
  s.core->isWin = false;
  s.gm.currentEventDailyMapIndex = 2;
  s.core->OnEventDailyGameWin();
  EXPECT_EQ(s.gm.currentEventDailyMapIndex, 2);
}

TEST(WinHandlers, TheLevelLabelNamesMapLevelAndMode) {
  PlayScene s(Town());
  // The map number is currentLevel plus one, so 2 becomes Map3; lvMapComplete is used unchanged as
  // the level.
  s.gm.currentLevel = 2;
  s.gm.lvMapComplete = 1;
  EXPECT_EQ(s.core->LevelLabel(), "Map3_Level1_CLASSIC");
}
