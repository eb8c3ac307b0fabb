/*
 * Guards constants that other code relies on by exact value: the texts of the stored keys, the way
 * keys are joined to map and mode names, and the scene, booster and capping numbers. Each key is
 * compared with a literal written out here, so editing a constant alone makes a test fail. The
 * capping values are process-wide variables that can be replaced at run time. The test that
 * replaces one therefore puts it back.
 */
#include "state/MyConst.h"

#include <gtest/gtest.h>

#include <string>

// Stored keys outlive builds: a changed letter strands every player's saved value.
TEST(MyConst, KeyTextsAreSpelledExactly) {
  // Pairs a constant with its expected text. The text is a separate literal on purpose; building
  // it from the constant would make the comparison prove nothing.
  struct Case {
    const std::string& constant;
    const char* text;
  };
  // Several texts do not follow their constant's name, such as KEY_LEVEL_COUNT with "currentLevel"
  // and KEY_END_PROGRESS with "endInfo", so a text can't be worked out from the name.
  const Case cases[] = {
      {MyConst::KEY_LEVEL_COUNT, "currentLevel"},
      {MyConst::LEVEL_PROGRESS, "lvProgress"},
      {MyConst::KEY_LV_MAP, "Levelmap"},
      {MyConst::KEY_REMAIN_TIME, "time"},
      {MyConst::KEY_SPECIAL, "SpecialMap"},
      {MyConst::KEY_SPECIAL_WIN, "SpecialMapWin"},
      {MyConst::KEY_PLAYED_BALLON, "playedBalloon"},
      {MyConst::KEY_PLAYED_THIEF, "playedThief"},
      {MyConst::KEY_PLAYED_BENDY, "playedBendy"},
      {MyConst::KEY_BOOTSTER_HINT, "hint"},
      {MyConst::KEY_BOOTSTER_COMPASS, "compass"},
      {MyConst::KEY_BOOTSTER_HOUR, "hourbooster"},
      {MyConst::KEY_CURRENT_CHEST, "currentChest"},
      {MyConst::KEY_CHEST_PROGRESS, "chestProgress"},
      {MyConst::KEY_CHEST_TIME_RESET, "resetchesttime"},
      {MyConst::KEY_UNLOCK_CHEST, "unlockchest"},
      {MyConst::KEY_MUSIC, "music"},
      {MyConst::KEY_SOUND, "sound"},
      {MyConst::KEY_VIB, "vibration"},
      {MyConst::KEY_1st_CLASSIC, "1stClassic"},
      {MyConst::KEY_1st_TIME, "1stTIME"},
      {MyConst::KEY_1st_PAIR, "1stPAIR"},
      {MyConst::KEY_1st_COMPASS, "1stCOMPASS"},
      {MyConst::KEY_SECOND_HIGHLIGHT_CD, "1stSecondHighlightCooldown"},
      {MyConst::KEY_1st_WIN, "1stWin"},
      {MyConst::KEY_REWARD_TRAIL, "rewardtrail"},
      {MyConst::KEY_INDEX_FOUND, "indexFound"},
      {MyConst::KEY_INDEX_WRONG, "indexWrong"},
      {MyConst::KEY_INTER_COUNT, "intercount"},
      {MyConst::KEY_DAILY_REWARD, "DailyReward"},
      {MyConst::KEY_CAN_CLAIM_DAILY, "CanClaimDaily"},
      {MyConst::KEY_TIME_NEXT_CLAIM, "TimeNextClaim"},
      {MyConst::KEY_CAN_GET_TRAIL, "CanGetTrail"},
      {MyConst::KEY_SHOW_TRAIL_SPRITE, "ShowTrailSprite"},
      {MyConst::KEY_END_CLASSIC, "classicEnd"},
      {MyConst::KEY_END_TIME, "timeEnd"},
      {MyConst::KEY_END_PAIR, "pairEnd"},
      {MyConst::KEY_END_PROGRESS, "endInfo"},
      {MyConst::KEY_COUNT_OPEN, "openCount"},
      {MyConst::KEY_COUNT_WIN_CLASSIC, "countWinClassic"},
      {MyConst::KEY_7DAYS_LOGIN, "login7day"},
  };
  // A std::string against a char pointer compares contents, and a mismatch prints both texts,
  // which is enough to find the row.
  for (const Case& c : cases) EXPECT_EQ(c.constant, c.text);
}

TEST(MyConst, CompositeKeysJoinWithoutSeparator) {
  // Here the constant is a prefix: constant, map name, then mode name.
  EXPECT_EQ(MyConst::KEY_LV_MAP + "Farm" + "CLASSIC", "LevelmapFarmCLASSIC");
  // Here the constant is a suffix, after map and mode. The first literal is wrapped in std::string
  // because two plain literals can't be added.
  EXPECT_EQ(std::string("Farm") + "PAIR" + MyConst::LEVEL_PROGRESS, "FarmPAIRlvProgress");
  EXPECT_EQ(MyConst::KEY_SPECIAL_WIN + "SkyBalloon", "SpecialMapWinSkyBalloon");
}

TEST(MyConst, ProcessWideValues) {
  EXPECT_EQ(MyConst::SCENE_LOAD, 0);
  EXPECT_EQ(MyConst::SCENE_HOME, 1);
  EXPECT_EQ(MyConst::SCENE_GAME, 2);
  EXPECT_EQ(MyConst::INT_BOOSTER_CONFIG_HINT, 1);
  EXPECT_EQ(MyConst::INT_INTER_WATCH, 35);
  // Exact comparison is sound for these floats, since whole numbers of this size are represented
  // without rounding.
  EXPECT_EQ(MyConst::FLOAT_COMPASS_TIME_TEST, 60.0f);
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING, 65.0f);
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING_DAILY, 50.0f);
  EXPECT_EQ(MyConst::FLOAT_PAIR_CAPPING, 110.0f);
  EXPECT_EQ(MyConst::FLOAT_PAIR_ACT_CAPPING, 80.0f);
  EXPECT_EQ(MyConst::FLOAT_DEFAULT_ACT_CAPPING, 50.0f);
  EXPECT_EQ(MyConst::FLOAT_EXTRA_CAPPING, 60.0f);
  EXPECT_EQ(MyConst::timeReleaseGame.year, 2023);
  EXPECT_EQ(MyConst::timeReleaseGame.month, 1);
  EXPECT_EQ(MyConst::timeReleaseGame.day, 1);
  EXPECT_EQ(MyConst::timeReleaseGame.hour, 0);
}

TEST(MyConst, RemoteCappingValuesCanBeReplaced) {
  // The value is kept and restored so that ProcessWideValues still finds 65, whichever of the two
  // tests runs first.
  const float before = MyConst::FLOAT_MAX_CAPPING;
  MyConst::FLOAT_MAX_CAPPING = 30.0f;
  // EXPECT rather than ASSERT: a failure here does not leave the test, so the line that restores
  // the value still runs.
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING, 30.0f);
  MyConst::FLOAT_MAX_CAPPING = before;
}
