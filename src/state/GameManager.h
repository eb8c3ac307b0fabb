#pragma once
// The one object that lives from the boot scene to the end of the process and carries
// the game's situation between scenes: what is being played, the level catalogues, the
// player's settings and the daily-event run. Scenes fill the public fields the way a
// scene editor would; pictures and templates are held by name.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "records/BoosterInfo.h"
#include "records/BoosterReward.h"
#include "records/Catalogues.h"
#include "records/ChestInfo.h"
#include "records/ChestType.h"
#include "records/ComfortSettings.h"
#include "records/GameMode.h"
#include "records/GameProgressInfo.h"
#include "records/LevelMapData.h"
#include "records/StateSpecialMap.h"

class GameManager : public engine::SceneSingleton<GameManager> {
public:
  // Date-times are tick counts: 100-nanosecond units since 0001-01-01 00:00, local time,
  // the same form the daily features store as decimal text.
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksAt1970 = 621'355'968'000'000'000;

  // What the level progress store knows about the map being played; it fills this in
  // when it asks for CurrentGameProgressInfo.
  struct LevelProgress {
    bool isUnlockAllArea = false;
    int32_t nextAreaThreshold = 0;  // progress at which the next area opens
    int32_t fullProgress = 0;
    int32_t progress = 0;
  };

  GameManager() { isDontDestroy = true; }

  // The current situation (set by the home screen, the calendar and the win popups).
  GameMode currentMode = GameMode::NONE;
  int32_t currentLevel = 0;   // map index in the CLASSIC, PAIR or TIME catalogue
  int32_t lvMapComplete = 1;  // level number, 1-3
  int32_t lvSpecial = 0;      // map index in the SPECIAL or DARK catalogue
  LevelMapData usingLevelData;
  LevelMapData currentClassicMap;  // the last CLASSIC base entry CurrentLevel() returned

  // Catalogues. The base ones hold one entry per map; the *WLevel ones one catalogue per
  // level number (element 0 = level 1), entry i being map i at that level number.
  LevelMapDataScriptable classicLevelData, pairLevelData, timeLevelData;
  std::vector<LevelMapDataScriptable> classicLevelDataWLevel, pairLevelDataWLevel, timeLevelDataWLevel;
  LevelMapDataScriptable specialLevelData, hardLevelData;
  DailyMapDataScriptable dailyData;

  // The calendar day chosen for DAILY play.
  int32_t lvDaily_Year = 0, lvDaily_Month = 0, lvDaily_Day = 0;
  int32_t lvDaily_IDGameSave = 0, lvDaily_IDScripableObj = 0;
  std::string nameDailyDay;

  // The daily-event run.
  std::vector<LevelMapData> eventDailyMapsDatas;
  int32_t currentEventDailyMapIndex = 0;
  int32_t timeTotalPlayed = 0;       // seconds
  int32_t timeFinishDailyEvent = 0;  // seconds of the last finished run, 0 = none
  std::string uiEventDaily;          // the daily-event panel template

  std::vector<std::string> classicMaps;  // map templates; bounds NextLevel()
  int32_t gameTime = 0, specialTime = 0, dailyTime = 0;  // time limits in seconds
  std::array<BoosterInfo, 3> boosterInfos{};             // HINT, COMPASS, HOUR
  std::array<std::string, 4> chestSprites{};             // in ChestType order
  std::string itemReward, darkShader, darkMat;
  float delta = 0;  // layout shift used by the screen-shape adjustments

  // Which home panel and list to open when coming back home.
  int32_t UIHomeIndex = 2;
  int32_t modeShow = 0;
  bool homeFromGame = false;

  int32_t sessionStart = 0;  // seconds now at start-up
  int32_t openCount = 1;     // 1 on the very first launch, 2 afterwards
  bool isLoadData2Done = false;

  // Trusted time and connectivity.
  std::int64_t datetimeInternet = 0;  // ticks; zero until the first anchor
  double realtimeGetInternet = -9999;  // real-time reading at the last anchor; <= 0: never anchored
  std::int64_t datetimeCheat = kTicksAt1970;
  bool isOnTime = true;
  bool isInternet = true;
  // Where the time comes from (the content's app settings): the web site's root over HTTPS
  // (its Date header), the same site over plain HTTP (the probe), the world-time service.
  std::string urlWebSite, urlProbe, urlWorldTime;
  // Within this much real time of the last anchor the clock is extrapolated, not fetched.
  static constexpr double kLocalRefetchSeconds = 180;
  // The probe blocks the frame, so it gives up early.
  static constexpr double kProbeTimeoutSeconds = 1.5;

  // Test switches set in the scene.
  bool isTest = false, isTestCappingVer = false, isTestDailyAds = false;
  bool isLockDaily = false;

  void Start() override;

  // Trusted time and connectivity. GetTimeInternet re-anchors the trusted clock from the
  // network; exactly one of the two actions runs (either may be empty). The caller starts
  // it as a routine of its own component. GetTimeLocal is the trusted time now, in ticks
  // (the device clock, logged, while never anchored); CurrentTime is what daily content
  // reads: GetTimeLocal, or the device clock when isOnTime is off. The probes block for at
  // most kProbeTimeoutSeconds and keep isInternet up to date.
  engine::Routine GetTimeInternet(int timeOut, std::function<void()> OnFinish, std::function<void()> OnFail);
  std::int64_t GetTimeLocal();
  std::int64_t CurrentTime();
  // The first 80 characters of the page (unfilled ones are zero characters); empty on any failure.
  std::string GetHtmlFromUri(const std::string& resource);
  bool CheckInternet();
  bool IsInternet();
  // The device's local clock in ticks.
  static std::int64_t DeviceTimeTicks();
  // Ticks of the local midnight that ends the day of `ticks`.
  static std::int64_t NextMidnight(std::int64_t ticks);

  // Level selection. Lookups give nothing when the catalogue has no entry at the index.
  std::optional<LevelMapData> CurrentLevel();
  std::optional<LevelMapData> CurrentLevel(bool selectLevel) const;
  int32_t GetCurrentLevel() const { return currentLevel; }
  std::optional<LevelMapData> GetDailyMap() const;
  std::optional<LevelMapData> GetEventDailyMap() const;
  std::optional<LevelMapData> GetNextLevelMapData() const;
  bool isMaxLevel() const;
  bool NextLevel();
  void SetupGameMode(const LevelMapData& entry);
  bool SetupTimeModeCurrentMap();
  bool SetupPairModeCurrentMap();
  bool IsValidNextLevel();
  // Whether map index `lv` has an entry at level number `map` in that mode.
  bool ValidLevelData(GameMode mode, int32_t map, int32_t lv) const;
  void UnlockNextLevel();
  StateSpecialMap GetStateMapSpecial(const LevelMapData& entry) const;
  bool IsSpecial() const { return currentMode == GameMode::SPECIAL || currentMode == GameMode::DARK; }
  int32_t CurrentDuration() const;
  GameProgressInfo CurrentGameProgressInfo(const LevelProgress& level) const;
  void EndGameSave();

  // Settings, on unless switched off.
  bool IsMusicOn() const;
  bool IsSoundOn() const;
  bool IsVibOn() const;
  void TurnMusicOn(bool isOn);
  void TurnSoundOn(bool isOn);
  void TurnVibOn(bool isOn);
  // The comfort settings as stored; a change is stored at once and announced
  // (ComfortChanged), so what is on screen follows it.
  ComfortSettings Comfort() const;
  void SetComfort(const ComfortSettings& settings);

  // Rewards and counters. The booster rule: HINT, COMPASS and HOUR add boosterNum to their
  // stored count (absent: 0); any other booster adds nothing. It refreshes no display.
  static void RewardBooster(const BoosterReward& reward);
  // Every reward of the chest, in order, by the booster rule.
  static void RewardChest(const ChestInfo& info);
  void RewardTrail();
  const BoosterInfo& GetBoosterInfo(Booster booster) const;
  const std::string& SpriteChest(ChestType type) const;
  void UpdateInterCount();

  // The daily event.
  void StartEventDaily();
  void ResetEventDaily();
  void WinLevelEventDaily() { ++currentEventDailyMapIndex; }
  // Stars of the run against the seasonal rules' two targets (seconds).
  int32_t CurrentStartProgress(int32_t silverChestTargeTime, int32_t goldChestTargetTime) const;
  bool IsBigEvent() const { return false; }

  // Screen shape, from the screen size in pixels (ratio = height / width).
  static bool isIpad(int width, int height);
  static bool isOldIphone(int width, int height);
  static bool IsTabS7(int width, int height);

private:
  engine::Routine LoadProfile();
  bool CheatActive() const;
  // Moves the anchor to now, advancing `clock` by the real time passed since the last one.
  void AdvanceAnchor(std::int64_t& clock);
  // A network time (UTC microseconds) becomes the anchor, in local time.
  void AnchorAt(std::int64_t utcMicros);
  const LevelMapDataScriptable* LevelNumberCatalogue(GameMode mode, int32_t levelNumber) const;
  bool SetupModeCurrentMap(GameMode mode, const LevelMapDataScriptable& catalogue);

  void InitSound();
};
