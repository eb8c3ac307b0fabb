/*
 * Holds the game's running state and answers from it: which map is played, what the player has
 * stored and what time it is. Start restores the level and settings, then a routine waits for the
 * profile store, loads it and asks for network time. Level lookups choose a catalogue by mode and
 * check the index, so a missing map comes back as an empty optional. The time code pairs a tick
 * value with a real-time reading; a network reply sets both, and later reads advance the ticks by
 * the real time elapsed.
 */
#include "state/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cassert>
#include <string>

#include "platform/Announce.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "state/ComfortStore.h"
#include "state/DataManager2.h"
#include "state/GameHelper.h"
#include "state/MyConst.h"
#include "state/ProfileEvents.h"
#include "state/SoundManager.h"
#include "state/TimeReplies.h"

namespace {

// The index stays signed until it is checked, because a cast of -1 to size_t would become a huge
// number.
std::optional<LevelMapData> EntryAt(const std::vector<LevelMapData>& entries, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return std::nullopt;
  return entries[static_cast<std::size_t>(index)];
}

// Accepting null lets the result of LevelNumberCatalogue go straight in: an unknown level number
// and a missing map both end as an empty optional.
std::optional<LevelMapData> EntryAt(const LevelMapDataScriptable* catalogue, int32_t index) {
  if (!catalogue) return std::nullopt;
  return EntryAt(catalogue->allMap, index);
}

float ScreenRatio(int width, int height) {
  assert(width > 0 && height > 0 && "a screen size is positive");
  return static_cast<float>(height) / static_cast<float>(width);
}

}  // namespace

// Start-up: the game opens on the furthest unlocked CLASSIC map, and the profile loads
// as soon as its store exists.
void GameManager::Start() {
  engine::Engine::Current().targetFrameRate = 60;
  // UnlockNextLevel stores a map index counted from 0, so after a win on index 4 the next launch
  // opens index 5. A negative stored value is raised to 0; the upper end is left to the lookups,
  // which check it against the catalogue.
  currentLevel = GameHelper::PlayerPref_intIn(MyConst::KEY_LEVEL_COUNT, 0, 0, INT32_MAX);
  InitSound();
  ApplyComfortToEngine(Comfort());
  sessionStart = GameHelper::CurrentTimeInSecond();
  // Only the presence of the key decides; its value is not read here.
  if (engine::Prefs().HasKey(MyConst::KEY_COUNT_OPEN)) {
    openCount = 2;
  } else {
    openCount = 1;
    engine::Prefs().SetInt(MyConst::KEY_COUNT_OPEN, 2);
  }
  // The profile may still be loading when Start returns; isLoadData2Done tells when it is in.
  StartRoutine(LoadProfile());
  CheckInternet();
}

engine::Routine GameManager::LoadProfile() {
  // The next line dereferences the instance, so it must not run before the store exists.
  co_await engine::Until([] { return DataManager2::Exists(); });
  DataManager2::instance->LoadData();
  isLoadData2Done = true;
  // Both actions are empty because only the anchor matters here, and a failure leaves GetTimeLocal
  // on the device clock.
  StartRoutine(GetTimeInternet(3, {}, {}));
}

// ---- Level selection ----

std::optional<LevelMapData> GameManager::CurrentLevel() {
  // Reads the base catalogues whatever lvMapComplete holds; the overload with the bool picks by
  // level number. Only a CLASSIC map that was found replaces currentClassicMap, so a miss keeps
  // the previous one.
  switch (currentMode) {
    case GameMode::PAIR: return EntryAt(pairLevelData.allMap, currentLevel);
    case GameMode::TIME: return EntryAt(timeLevelData.allMap, currentLevel);
    case GameMode::SPECIAL: return EntryAt(specialLevelData.allMap, lvSpecial);
    case GameMode::DARK: return EntryAt(hardLevelData.allMap, lvSpecial);
    case GameMode::DAILY: return GetDailyMap();
    case GameMode::CLASSIC: {
      auto entry = EntryAt(classicLevelData.allMap, currentLevel);
      if (entry) currentClassicMap = *entry;
      return entry;
    }
    default: return EntryAt(classicLevelData.allMap, currentLevel);
  }
}

// The argument's value is ignored; passing one selects this overload. In the three numbered modes,
// lvMapComplete 2 with currentLevel 4 reads entry 4 of catalogue element 1.
std::optional<LevelMapData> GameManager::CurrentLevel(bool /*selectLevel*/) const {
  switch (currentMode) {
    case GameMode::CLASSIC:
    case GameMode::PAIR:
    case GameMode::TIME: return EntryAt(LevelNumberCatalogue(currentMode, lvMapComplete), currentLevel);
    case GameMode::SPECIAL: return EntryAt(specialLevelData.allMap, lvSpecial);
    case GameMode::DARK: return EntryAt(hardLevelData.allMap, lvSpecial);
    case GameMode::DAILY: return GetDailyMap();
    case GameMode::EVENT_DAILY: return GetEventDailyMap();
    default: return EntryAt(classicLevelData.allMap, currentLevel);
  }
}

std::optional<LevelMapData> GameManager::GetDailyMap() const {
  // The fields count from 1 and the vectors from 0, so month 3, day 15 reads
  // monthDatas[2].dailyDatas[14]. An unset field is 0, turns into -1 and gives an empty optional.
  const int32_t month = lvDaily_Month - 1, day = lvDaily_Day - 1;
  if (month < 0 || static_cast<std::size_t>(month) >= dailyData.monthDatas.size()) return std::nullopt;
  const auto& days = dailyData.monthDatas[static_cast<std::size_t>(month)].dailyDatas;
  if (day < 0 || static_cast<std::size_t>(day) >= days.size()) return std::nullopt;
  return days[static_cast<std::size_t>(day)].dailyMapData;
}

std::optional<LevelMapData> GameManager::GetEventDailyMap() const {
  return EntryAt(eventDailyMapsDatas, currentEventDailyMapIndex);
}

std::optional<LevelMapData> GameManager::GetNextLevelMapData() const {
  const LevelMapDataScriptable& base = currentMode == GameMode::TIME   ? timeLevelData
                                       : currentMode == GameMode::PAIR ? pairLevelData
                                                                       : classicLevelData;
  // On the last map the index equals the size, so the result is empty.
  return EntryAt(base.allMap, currentLevel + 1);
}

bool GameManager::isMaxLevel() const {
  // Adding 1 on the left avoids size() - 1, which would wrap for an empty catalogue. With 10 maps,
  // index 9 is the last.
  return static_cast<std::size_t>(currentLevel) + 1 == classicLevelData.allMap.size();
}

bool GameManager::NextLevel() {
  // The step is kept even when the answer is false: with 20 templates, 19 becomes 20 and the
  // caller is told there is no such map.
  ++currentLevel;
  return currentLevel >= 0 && static_cast<std::size_t>(currentLevel) < classicMaps.size();
}

void GameManager::SetupGameMode(const LevelMapData& entry) {
  // Mode and entry change together, so usingLevelData.lvGameMode and currentMode agree afterwards.
  currentMode = entry.lvGameMode;
  usingLevelData = entry;
}

bool GameManager::SetupTimeModeCurrentMap() { return SetupModeCurrentMap(GameMode::TIME, timeLevelData); }

bool GameManager::SetupPairModeCurrentMap() {
  if (SetupModeCurrentMap(GameMode::PAIR, pairLevelData)) return true;
  engine::Log::Info("coming soon");
  return false;
}

// The mode switches even when the map has no version in it; the win popup then stays put.
bool GameManager::SetupModeCurrentMap(GameMode mode, const LevelMapDataScriptable& catalogue) {
  currentMode = mode;
  const auto entry = EntryAt(catalogue.allMap, currentLevel);
  // On a miss lvMapComplete keeps the value it had for the previous map.
  if (!entry) return false;
  // The key joins map name and mode, so the same map keeps a separate level number in each mode. A
  // map with nothing stored starts at level 1.
  lvMapComplete = engine::Prefs().GetInt(MyConst::KEY_LV_MAP + entry->lvName + ToString(entry->lvGameMode), 1);
  return true;
}

// Gives a pointer into a member vector, so it must not be kept across a change to that vector.
// Level number 3 is element 2; number 0 becomes -1 and gives null, as does a mode without numbered
// catalogues.
const LevelMapDataScriptable* GameManager::LevelNumberCatalogue(GameMode mode, int32_t levelNumber) const {
  const std::vector<LevelMapDataScriptable>* byLevel = nullptr;
  switch (mode) {
    case GameMode::CLASSIC: byLevel = &classicLevelDataWLevel; break;
    case GameMode::PAIR: byLevel = &pairLevelDataWLevel; break;
    case GameMode::TIME: byLevel = &timeLevelDataWLevel; break;
    default: return nullptr;
  }
  const int32_t index = levelNumber - 1;
  if (index < 0 || static_cast<std::size_t>(index) >= byLevel->size()) return nullptr;
  return &(*byLevel)[static_cast<std::size_t>(index)];
}

bool GameManager::IsValidNextLevel() {
  // The cap is written to the field itself, so code that reads it afterwards sees 3 at most. With
  // 5 stored and currentLevel 7, TIME and PAIR then check entry 7 of level 3, while CLASSIC checks
  // entry 8.
  lvMapComplete = std::min(lvMapComplete, 3);
  switch (currentMode) {
    case GameMode::TIME:
    case GameMode::PAIR: return EntryAt(LevelNumberCatalogue(currentMode, lvMapComplete), currentLevel).has_value();
    case GameMode::CLASSIC:
      return EntryAt(LevelNumberCatalogue(currentMode, lvMapComplete), currentLevel + 1).has_value();
    default: return true;
  }
}

bool GameManager::ValidLevelData(GameMode mode, int32_t map, int32_t lv) const {
  switch (mode) {
    case GameMode::TIME:
    case GameMode::PAIR:
    case GameMode::CLASSIC: return EntryAt(LevelNumberCatalogue(mode, map), lv).has_value();
    // Here true means that the mode has no numbered catalogues, not that an entry was found.
    default: return true;
  }
}

void GameManager::UnlockNextLevel() {
  const int32_t stored = GameHelper::PlayerPref_intIn(MyConst::KEY_LEVEL_COUNT, 1, 0, INT32_MAX);
  // The larger value wins, so replaying an early map cannot lock later ones again: with 8 stored,
  // a win on index 2 leaves 8.
  engine::Prefs().SetInt(MyConst::KEY_LEVEL_COUNT, std::max(stored, GameHelper::SaturatingAdd(currentLevel, 1)));
}

StateSpecialMap GameManager::GetStateMapSpecial(const LevelMapData& entry) const {
  // The state lies in which keys exist, not in their values. This test comes first, so without the
  // first key the map is NEW whatever the win key says.
  if (!engine::Prefs().HasKey(MyConst::KEY_SPECIAL + entry.lvName)) return StateSpecialMap::NEW;
  if (engine::Prefs().HasKey(MyConst::KEY_SPECIAL_WIN + entry.lvName)) return StateSpecialMap::CLEARED;
  return StateSpecialMap::TRYAGAIN;
}

// Both readings are local wall-clock seconds, unlike the real-time reading that drives the trusted
// clock.
int32_t GameManager::CurrentDuration() const { return GameHelper::CurrentTimeInSecond() - sessionStart; }

GameProgressInfo GameManager::CurrentGameProgressInfo(const LevelProgress& level) const {
  const bool isLv1 = lvMapComplete == 1;
  // Level 1 counts down to the next area, the other levels to full progress. With a threshold of
  // 10, a full value of 30 and progress 7, level 1 has 3 left and level 2 has 23.
  const int32_t target = isLv1 ? level.nextAreaThreshold : level.fullProgress;
  return GameProgressInfo(isLv1, target - level.progress, level.isUnlockAllArea);
}

void GameManager::EndGameSave() {
  auto& prefs = engine::Prefs();
  // Stays null in modes that record no end of their own; the combined text at the bottom is still
  // rebuilt for them.
  const std::string* key = nullptr;
  const char* suffix = "";
  switch (currentMode) {
    case GameMode::TIME:
      key = &MyConst::KEY_END_TIME;
      suffix = "_TIME";
      break;
    case GameMode::PAIR:
      key = &MyConst::KEY_END_PAIR;
      suffix = "_PAIR";
      break;
    case GameMode::CLASSIC:
      // Only a win on the furthest unlocked map moves the recorded end.
      if (GameHelper::SaturatingAdd(currentLevel, 1) < prefs.GetInt(MyConst::KEY_LEVEL_COUNT, 1)) return;
      key = &MyConst::KEY_END_CLASSIC;
      suffix = "_CLASSIC";
      break;
    default: break;
  }
  if (key) {
    // TIME with currentLevel 4 and lvMapComplete 2 stores EndMap5_Level2_TIME. The index is
    // widened before the + 1 so that INT32_MAX does not overflow.
    prefs.SetString(*key, "EndMap" + std::to_string(static_cast<std::int64_t>(currentLevel) + 1) + "_Level" +
                              std::to_string(lvMapComplete) + suffix);
  }
  // The parts are joined without a separator; with only that TIME end stored, the text is
  // ClassicNoneEndMap5_Level2_TIMEPairNone.
  prefs.SetString(MyConst::KEY_END_PROGRESS, prefs.GetString(MyConst::KEY_END_CLASSIC, "ClassicNone") +
                                                 prefs.GetString(MyConst::KEY_END_TIME, "TimeNone") +
                                                 prefs.GetString(MyConst::KEY_END_PAIR, "PairNone"));
}

// ---- Settings ----

bool GameManager::IsMusicOn() const { return engine::Prefs().GetInt(MyConst::KEY_MUSIC, 1) > 0; }
// For all three switches, zero or a negative stored number reads as off and any positive one as
// on.
bool GameManager::IsSoundOn() const { return engine::Prefs().GetInt(MyConst::KEY_SOUND, 1) > 0; }
bool GameManager::IsVibOn() const { return engine::Prefs().GetInt(MyConst::KEY_VIB, 1) > 0; }
// The three setters only write the store; unlike SetComfort they announce nothing.
void GameManager::TurnMusicOn(bool isOn) { engine::Prefs().SetInt(MyConst::KEY_MUSIC, isOn ? 1 : 0); }
void GameManager::TurnSoundOn(bool isOn) { engine::Prefs().SetInt(MyConst::KEY_SOUND, isOn ? 1 : 0); }
void GameManager::TurnVibOn(bool isOn) { engine::Prefs().SetInt(MyConst::KEY_VIB, isOn ? 1 : 0); }

ComfortSettings GameManager::Comfort() const { return LoadComfort(engine::Prefs()); }

void GameManager::SetComfort(const ComfortSettings& settings) {
  SaveComfort(engine::Prefs(), settings);
  // What was stored, which is what every reader will see.
  const ComfortSettings stored = Comfort();
  // Applied before the announcement, so listeners react to settings that are already in force.
  ApplyComfortToEngine(stored);
  engine::Announce(ComfortChanged{stored});
}

// ---- Rewards and counters ----

void GameManager::RewardBooster(const BoosterReward& reward) {
  switch (reward.boosterType) {
    case Booster::HINT: GameHelper::PlayerPrefChange_Int(MyConst::KEY_BOOTSTER_HINT, reward.boosterNum); break;
    case Booster::COMPASS: GameHelper::PlayerPrefChange_Int(MyConst::KEY_BOOTSTER_COMPASS, reward.boosterNum); break;
    case Booster::HOUR: GameHelper::PlayerPrefChange_Int(MyConst::KEY_BOOTSTER_HOUR, reward.boosterNum); break;
    default: break;
  }
}

void GameManager::RewardChest(const ChestInfo& info) {
  // This must stay a named local: it has to live until the loop has finished, and a temporary
  // would end on this line.
  const engine::KeyValueStore::Transaction grant(engine::Prefs());  // every reward, or none
  for (const BoosterReward& reward : info.chesRewards) RewardBooster(reward);
}

void GameManager::RewardTrail() { engine::Prefs().SetString(MyConst::KEY_REWARD_TRAIL, "done"); }

// Returns a reference into boosterInfos, so a booster other than COMPASS or HOUR needs some
// element to refer to and gets the HINT one.
const BoosterInfo& GameManager::GetBoosterInfo(Booster booster) const {
  switch (booster) {
    case Booster::COMPASS: return boosterInfos[1];
    case Booster::HOUR: return boosterInfos[2];
    default: return boosterInfos[0];
  }
}

// A switch instead of a cast keeps an unexpected type inside the array: it gets element 0.
const std::string& GameManager::SpriteChest(ChestType type) const {
  switch (type) {
    case ChestType::CU: return chestSprites[1];
    case ChestType::SILVER: return chestSprites[2];
    case ChestType::GOLD: return chestSprites[3];
    default: return chestSprites[0];
  }
}

void GameManager::UpdateInterCount() {
  const int32_t count = GameHelper::SaturatingAdd(engine::Prefs().GetInt(MyConst::KEY_INTER_COUNT, 0), 1);
  engine::Prefs().SetInt(MyConst::KEY_INTER_COUNT, count);
  // Once the threshold is reached, each further call announces again, so listeners must accept
  // repeats.
  if (count >= MyConst::INT_INTER_WATCH) engine::Announce(InterstitialsWatched35{});
}

// ---- The daily event ----

void GameManager::StartEventDaily() {
  // The reset and the mode come before the announcement and the scene load, so listeners and the
  // new scene find map 0, no time played and EVENT_DAILY set.
  ResetEventDaily();
  currentMode = GameMode::EVENT_DAILY;
  engine::Announce(EventDailyStarted{});
  engine::Scenes().LoadScene(MyConst::SCENE_GAME);
}

void GameManager::ResetEventDaily() {
  // Leaves currentMode and timeFinishDailyEvent alone, so the time of the last finished run
  // survives a reset.
  usingLevelData.lvGameMode = GameMode::EVENT_DAILY;
  usingLevelData.lvName.clear();
  currentEventDailyMapIndex = 0;
  timeTotalPlayed = 0;
}

int32_t GameManager::CurrentStartProgress(int32_t silverChestTargeTime, int32_t goldChestTargetTime) const {
  // Meeting a target exactly still earns it. With silver 600 and gold 400, 601 seconds gives 1,
  // 600 gives 2 and 400 gives 3.
  if (timeTotalPlayed > silverChestTargeTime) return 1;
  if (timeTotalPlayed <= goldChestTargetTime) return 3;
  return 2;
}

// ---- Screen shape ----
// Compared in single precision: a 1600 x 2560 screen is exactly 1.6f and must not count
// as an older phone.

bool GameManager::isIpad(int width, int height) { return ScreenRatio(width, height) < 1.6f; }

bool GameManager::isOldIphone(int width, int height) {
  const float r = ScreenRatio(width, height);
  // Both ends are open: 750 x 1334 is about 1.78 and matches, while 1600 x 2560 matches neither
  // this test nor isIpad.
  return 1.6f < r && r < 1.8f;
}

bool GameManager::IsTabS7(int width, int height) {
  const float r = ScreenRatio(width, height);
  // The range overlaps the two tests above: 1.59 also passes isIpad and 1.62 also passes
  // isOldIphone, so the order in which a caller asks matters.
  return 1.58f <= r && r < 1.65f;
}

// The sound manager applies the stored music and sound settings to its channels.
void GameManager::InitSound() {
  // Without a sound manager there are no channels to set, and start-up goes on.
  if (SoundManager::Exists()) SoundManager::instance->Init();
}

// ---- Trusted time ----

namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * GameManager::kTicksPerSecond;
constexpr const char* kDateHeader = "date";  // DailyConfig::STR_DATE
constexpr std::size_t kLoggedValue = 200;  // how much of a raw reply value a log line shows

double Realtime() { return engine::Time().realtimeSinceStartup(); }

void Run(const std::function<void()>& action) {
  // Calling an empty std::function throws, and callers may leave either action empty.
  if (action) action();
}

std::string Excerpt(std::string_view text) {
  return std::string(text.substr(0, kLoggedValue)) + (text.size() > kLoggedValue ? "…" : "");
}

// "12/20/2026"
std::string ShortDate(std::int64_t ticks) {
  // Floor division matters before 1970: one tick earlier gives second -1 and so 12/31/1969, where
  // plain division would give 0 and 1/1/1970.
  const std::int64_t seconds = engine::Clock::FloorDiv(ticks - GameManager::kTicksAt1970, GameManager::kTicksPerSecond);
  const engine::LocalDateTime t = engine::Clock::FromLocalSeconds(seconds);
  return std::to_string(t.month) + "/" + std::to_string(t.day) + "/" + std::to_string(t.year);
}

int YearOf(std::int64_t ticks) {
  return engine::Clock::FromLocalSeconds(
             engine::Clock::FloorDiv(ticks - GameManager::kTicksAt1970, GameManager::kTicksPerSecond))
      .year;
}

}  // namespace

// The zone offset is looked up by whole second, so the microseconds are split off and added back
// at 10 ticks each. For 1,500,000 microseconds and an offset of 3600, local is 3601 and the
// remainder 500,000, which makes 36,015,000,000 ticks past 1970.
std::int64_t GameManager::DeviceTimeTicks() {
  const engine::Clock& clock = engine::Time();
  const std::int64_t micros = clock.UtcMicroseconds();
  const std::int64_t utc = engine::Clock::FloorDiv(micros, 1'000'000);
  const std::int64_t local = utc + clock.UtcOffsetSeconds(utc);
  return kTicksAt1970 + local * kTicksPerSecond + (micros - utc * 1'000'000) * 10;
}

std::int64_t GameManager::NextMidnight(std::int64_t ticks) {
  // Tick 0 is itself a midnight, so whole multiples of a day are midnights. A time exactly on one
  // gives the next, so the result is later than the input.
  return (engine::Clock::FloorDiv(ticks, kTicksPerDay) + 1) * kTicksPerDay;
}

// datetimeCheat starts at 1970, so isTest alone does not replace the clock; a date in 2000 or
// later must be set as well.
bool GameManager::CheatActive() const { return isTest && YearOf(datetimeCheat) >= 2000; }

// Moving the reading together with the clock counts each stretch of real time once: 2.5 seconds
// add 25,000,000 ticks. Before the first anchor nothing is added, but the reading is still set, so
// the next call measures from here.
void GameManager::AdvanceAnchor(std::int64_t& clock) {
  const double now = Realtime();
  if (realtimeGetInternet > 0) clock += std::llround((now - realtimeGetInternet) * static_cast<double>(kTicksPerSecond));
  realtimeGetInternet = now;
}

// Both fields must change together; new ticks beside an old reading would be advanced by time that
// passed before the reply. The offset is the one valid at the received instant, and each
// microsecond is 10 ticks.
void GameManager::AnchorAt(std::int64_t utcMicros) {
  const std::int64_t utc = engine::Clock::FloorDiv(utcMicros, 1'000'000);
  const std::int64_t offset = engine::Time().UtcOffsetSeconds(utc);
  datetimeInternet = kTicksAt1970 + (utcMicros + offset * 1'000'000) * 10;
  realtimeGetInternet = Realtime();
}

// The network is asked only when the anchor is older than kLocalRefetchSeconds: the web
// site's Date header first, the world-time service when that fails. A missing or unreadable
// time counts as that endpoint's failure, so exactly one action runs; a failure leaves the
// anchor as it was.
engine::Routine GameManager::GetTimeInternet(int timeOut, std::function<void()> OnFinish,
                                             std::function<void()> OnFail) {
  // Tested first, so a test date makes no request. Copying it to datetimeInternet lets readers of
  // that field see the same time.
  if (CheatActive()) {
    AdvanceAnchor(datetimeCheat);
    datetimeInternet = datetimeCheat;
    Run(OnFinish);
    engine::Log::Warning("GetTimeInternet_Local_Cheat: " + ShortDate(datetimeCheat));
    co_return;
  }
  // AdvanceAnchor renews the reading, so the limit runs from the latest read, GetTimeLocal
  // included: after an anchor at 0, reads at 100 and 200 seconds both stay local.
  if (realtimeGetInternet > 0 && Realtime() - realtimeGetInternet < kLocalRefetchSeconds) {
    AdvanceAnchor(datetimeInternet);
    // Taken before the action runs, so the log line shows the time handed out even if the action
    // changes the clock.
    const std::string date = ShortDate(datetimeInternet);
    Run(OnFinish);
    engine::Log::Warning("GetTimeInternet_Local: " + date);
    co_return;
  }

  // This object can be destroyed while a request is under way, so the weak reference is tested
  // after each wait, before a member is used.
  const engine::Weak<GameManager> self(this);
  // Zero or a negative timeOut still allows one second.
  const double timeout = std::max(1, timeOut);
  // Only the headers of the web site are read.
  const auto web = engine::Http().Get({.url = urlWebSite, .timeoutSeconds = timeout, .maxBody = 0});
  auto webArrived = engine::Arrived(web);
  co_await webArrived;
  if (!self) {
    // The action is a parameter kept in the coroutine's own frame, so it can be called without the
    // object.
    Run(OnFail);
    co_return;
  }
  const engine::HttpResponse& a = web->response();
  // Stays empty only while the web answer is usable; otherwise it collects the reason for the log
  // line and control falls through to the second service.
  std::string fault = a.error;
  if (fault.empty()) {
    if (const auto header = a.Header(kDateHeader)) {
      engine::Log::Warning("String GetGoogleTime: " + Excerpt(*header));
      if (const auto utc = ParseHttpDate(*header)) {
        // ParseHttpDate gives seconds and AnchorAt takes microseconds; the value from
        // ParseIsoDateTime below is passed on unscaled.
        AnchorAt(*utc * 1'000'000);
        const std::string date = ShortDate(datetimeInternet);
        Run(OnFinish);
        engine::Log::Warning("GetGoogleTime: " + date);
        co_return;
      }
      fault = "the Date header is not a date: " + Excerpt(*header);
    } else {
      fault = "the answer has no Date header";
    }
  }
  engine::Log::Error("Lỗi: GetGoogleTime_1 " + fault);

  // The service's status is not looked at: only no answer, or no body, is its failure.
  const auto world = engine::Http().Get({.url = urlWorldTime, .timeoutSeconds = timeout});
  auto worldArrived = engine::Arrived(world);
  co_await worldArrived;
  if (!self) {
    Run(OnFail);
    co_return;
  }
  const engine::HttpResponse& b = world->response();
  // The tests go from transport to content, so the log names the earliest cause, and a cut-off
  // body is rejected before it is searched.
  if (!b.transportOk) {
    fault = b.error;
  } else if (b.body.empty()) {
    fault = "the answer has no body";
  } else if (b.truncated) {
    fault = "the answer is too long";
  } else if (const auto value = WorldTimeField(b.body)) {
    engine::Log::Warning("String GetTimeFromWorldTimeApi: " + Excerpt(*value));
    if (const auto utc = ParseIsoDateTime(*value)) {
      AnchorAt(*utc);
      const std::string date = ShortDate(datetimeInternet);
      Run(OnFinish);
      engine::Log::Warning("GetTimeFromWorldTimeApi: " + date);
      co_return;
    }
    fault = "\"datetime\" is not a date-time: " + Excerpt(*value);
  } else {
    fault = "the answer holds no \"datetime\" text";
  }
  engine::Log::Error("Lỗi: GetTimeFromWorldTimeApi_1 " + fault);
  Run(OnFail);
}

// More than a plain read, since it moves the anchor: with ticks T read at real time 100, a call at
// 130 returns T + 300,000,000 and leaves the reading at 130.
std::int64_t GameManager::GetTimeLocal() {
  if (CheatActive()) {
    AdvanceAnchor(datetimeCheat);
    datetimeInternet = datetimeCheat;
    return datetimeInternet;
  }
  if (realtimeGetInternet > 0) {
    AdvanceAnchor(datetimeInternet);
    return datetimeInternet;
  }
  engine::Log::Error("Lỗi GetTimeLocal: Chưa từng lấy thời gian từ Internet");
  // The device time is returned without being stored, so the clock still counts as never anchored.
  return DeviceTimeTicks();
}

std::int64_t GameManager::CurrentTime() { return isOnTime ? GetTimeLocal() : DeviceTimeTicks(); }

std::string GameManager::GetHtmlFromUri(const std::string& resource) {
  constexpr std::size_t kRead = 80;
  const engine::HttpResponse r =
      engine::Http().GetNow({.url = resource, .timeoutSeconds = kProbeTimeoutSeconds, .maxBody = kRead});
  if (!r.transportOk || r.status < 200 || r.status > 298) return {};
  std::string page = r.body;
  // Cuts or pads to exactly 80 characters, so an answer with an empty body still gives a page that
  // is not empty. CheckInternet relies on this to tell it from a failed request.
  page.resize(kRead, '\0');
  return page;
}

// An empty page is no internet; a page without the marker (a captive portal, say) leaves
// the last answer standing.
bool GameManager::CheckInternet() {
  const std::string page = GetHtmlFromUri(urlProbe);
  if (page.empty()) {
    isInternet = false;
    return false;
  }
  // Only the first 80 characters are kept, so the marker counts only if it ends within them.
  if (page.find("schema.org/WebPage") != std::string::npos) {
    isInternet = true;
    return true;
  }
  return isInternet;
}

// Each call sends the blocking request again; the isInternet field gives the last answer without a
// wait.
bool GameManager::IsInternet() { return CheckInternet(); }
