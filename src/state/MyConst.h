#pragma once
// Every stored key of the game state and the process-wide constants. Composite keys are
// built by plain concatenation, no separator: KEY_LV_MAP + lvName + mode name.
#include <string>

#include "platform/Clock.h"

struct MyConst {
  // Progress and maps
  static inline const std::string KEY_LEVEL_COUNT = "currentLevel";
  static inline const std::string LEVEL_PROGRESS = "lvProgress";  // lvName + mode name + this
  static inline const std::string LEVEL_LOOKED = "lvLooked";      // lvName + mode name + this
  static inline const std::string KEY_LV_MAP = "Levelmap";        // this + lvName + mode name
  static inline const std::string KEY_REMAIN_TIME = "time";       // this + lvName
  static inline const std::string KEY_SPECIAL = "SpecialMap";     // this + lvName
  static inline const std::string KEY_SPECIAL_WIN = "SpecialMapWin";
  static inline const std::string KEY_PLAYED_BALLON = "playedBalloon";
  static inline const std::string KEY_PLAYED_THIEF = "playedThief";
  static inline const std::string KEY_PLAYED_BENDY = "playedBendy";

  // Boosters and chests
  static inline const std::string KEY_BOOTSTER_HINT = "hint";
  static inline const std::string KEY_BOOTSTER_COMPASS = "compass";
  static inline const std::string KEY_BOOTSTER_HOUR = "hourbooster";
  static inline const std::string KEY_CURRENT_CHEST = "currentChest";
  static inline const std::string KEY_CHEST_PROGRESS = "chestProgress";
  static inline const std::string KEY_CHEST_TIME_RESET = "resetchesttime";
  static inline const std::string KEY_UNLOCK_CHEST = "unlockchest";

  // Settings
  static inline const std::string KEY_MUSIC = "music";
  static inline const std::string KEY_SOUND = "sound";
  static inline const std::string KEY_VIB = "vibration";

  // Tutorials and first times
  static inline const std::string KEY_1st_CLASSIC = "1stClassic";
  static inline const std::string KEY_1st_TIME = "1stTIME";
  static inline const std::string KEY_1st_PAIR = "1stPAIR";
  static inline const std::string KEY_1st_COMPASS = "1stCOMPASS";
  // The in-game screen's map aids, 1 on and 0 off: the tint of parts never looked at (off
  // unless chosen), the mini-map (on unless put away) and its dots for found items (off).
  static inline const std::string KEY_LOOKED_TINT = "LookedTint";
  static inline const std::string KEY_MINI_MAP = "MiniMap";
  static inline const std::string KEY_MINI_MAP_DOTS = "MiniMapDots";
  static inline const std::string KEY_SECOND_HIGHLIGHT_CD = "1stSecondHighlightCooldown";
  static inline const std::string KEY_1st_WIN = "1stWin";
  static inline const std::string KEY_REWARD_TRAIL = "rewardtrail";

  // Advert capping
  static inline const std::string KEY_INDEX_FOUND = "indexFound";
  static inline const std::string KEY_INDEX_WRONG = "indexWrong";
  static inline const std::string KEY_INTER_COUNT = "intercount";

  // Daily login reward
  static inline const std::string KEY_DAILY_REWARD = "DailyReward";
  static inline const std::string KEY_CAN_CLAIM_DAILY = "CanClaimDaily";
  static inline const std::string KEY_TIME_NEXT_CLAIM = "TimeNextClaim";
  static inline const std::string KEY_CAN_GET_TRAIL = "CanGetTrail";
  static inline const std::string KEY_SHOW_TRAIL_SPRITE = "ShowTrailSprite";

  // End-of-progress texts and launch counting
  static inline const std::string KEY_END_CLASSIC = "classicEnd";
  static inline const std::string KEY_END_TIME = "timeEnd";
  static inline const std::string KEY_END_PAIR = "pairEnd";
  static inline const std::string KEY_END_PROGRESS = "endInfo";
  static inline const std::string KEY_COUNT_OPEN = "openCount";
  static inline const std::string KEY_COUNT_WIN_CLASSIC = "countWinClassic";
  static inline const std::string KEY_7DAYS_LOGIN = "login7day";

  // Scenes by build index
  static constexpr int SCENE_LOAD = 0;
  static constexpr int SCENE_HOME = 1;
  static constexpr int SCENE_GAME = 2;

  static constexpr int INT_BOOSTER_CONFIG_HINT = 1;  // hints a new player owns
  static constexpr int INT_INTER_WATCH = 35;         // interstitials per watched-ads report

  // Advert capping, in seconds. The three that are not constexpr are replaced by remote
  // configuration once it arrives.
  static constexpr float FLOAT_COMPASS_TIME_TEST = 60.0f;
  static inline float FLOAT_MAX_CAPPING = 65.0f;
  static inline float FLOAT_MAX_CAPPING_DAILY = 50.0f;
  static constexpr float FLOAT_PAIR_CAPPING = 110.0f;
  static constexpr float FLOAT_PAIR_ACT_CAPPING = 80.0f;
  static inline float FLOAT_DEFAULT_ACT_CAPPING = 50.0f;
  static constexpr float FLOAT_EXTRA_CAPPING = 60.0f;

  // The earliest month the daily calendar offers (a Sunday).
  static constexpr engine::LocalDateTime timeReleaseGame{2023, 1, 1, 0, 0, 0, 0, 0};
};
