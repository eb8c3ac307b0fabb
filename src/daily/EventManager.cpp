/*
 * Runs the seasonal event's rules: whether it is on, what counts towards its quests, and how
 * special items drop. Start loads the stored flags and asks for internet time; until the reply
 * reaches CheckIfIsOnEvent, isOnEvent is false and the counters ignore wins and finds. Level
 * events then add to stored counts, and a find also rolls for a drop, which goes through
 * ApplyDropRoll, perhaps a pop-up, and RewardSpecItemsInGame to the stored balance before it is
 * shown. Counts live in preferences under keys built from the quest's parts, so writers and the
 * reset must build them alike.
 */
#include "daily/EventManager.h"

#include <algorithm>
#include <random>

#include "daily/EventConst.h"
#include "daily/EventDates.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"
#include "play/EventSpecItemIngameFX.h"
#include "play/ItemFlight.h"
#include "play/LevelEvents.h"
#include "play/MapManager.h"
#include "screens/UIManager.h"
#include "state/GameConfig.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

// An empty part matches nothing, whereas a plain find would match every text; an unset bonus map
// therefore gives no bonus.
bool Contains(const std::string& text, const std::string& part) { return !part.empty() && text.find(part) != std::string::npos; }

std::string ModeName(GameMode mode) { return ToString(mode); }

bool Challenge(GameMode mode) { return mode == GameMode::SPECIAL || mode == GameMode::DARK; }

std::string CurrentMapName() { return MapManager::Exists() ? MapManager::instance->lvName : std::string(); }

// Reads through StoredCount, so a negative stored value counts as 0 before n is added.
void AddToCount(const std::string& key, int32_t n) {
  engine::Prefs().SetInt(key, EventManager::StoredCount(key) + n);
}

// The upper bound is excluded: 1 and 4 give 1, 2 or 3. The early return also keeps an empty range
// away from the distribution, which requires low <= high.
int32_t Between(int32_t low, int32_t highExcluded) {
  if (highExcluded <= low) return std::max(low, 0);  // a malformed range drops its lower count
  return std::uniform_int_distribution<int32_t>(low, highExcluded - 1)(GameHelper::rng());
}

}  // namespace

// The absent value is returned only for a missing key; a stored negative reads as 0.
int32_t EventManager::StoredCount(const std::string& key, int32_t absent) {
  if (!engine::Prefs().HasKey(key)) return absent;
  return std::max(0, engine::Prefs().GetInt(key, 0));
}

// The handlers capture a plain `this`, and OnDisable drops them.
void EventManager::OnEnable() {
  listening_.To<ModeWon>([this](const ModeWon& e) {
    if (Challenge(e.mode)) {
      // A challenge counts by the name of its map.
      if (e.lvName.find("Thief") != std::string::npos) {
        CompleteChallengeMode(e.mode, SpecialType::THIEF);
      } else if (e.lvName.find("Balloon") != std::string::npos) {
        CompleteChallengeMode(e.mode, SpecialType::BALLOON);
      }
      // A challenge win stops here, so it never marks a specific level.
      return;
    }
    CompleteMode(e.mode);
    CompleteSpecificLevel(e.mode, e.lvName);
  });
  listening_.To<RegularFind>([this](const RegularFind& e) { FindHiddenObj(e.screen); });
}

void EventManager::OnDisable() { listening_.Clear(); }

void EventManager::Start() {
  allBoosterClaimAdsCheckpoints = {hintClaimAdsCheckPoints, compassClaimAdsCheckPoints, hourClaimAdsCheckPoints, {}};
  // Must precede the time request, whose reply relies on datesValid_ and the three times.
  ReadDates();
  auto& prefs = engine::Prefs();
  isOnEvent = false;
  isQuestEnd = prefs.GetInt(EventConst::KEY_IS_QUEST_END, 0) == 1;
  isRewardEnd = prefs.GetInt(EventConst::KEY_IS_REWARD_END, 0) == 1;
  isCheckInternetReady = false;
  isCompleteCondition = false;
  canSpecItemPopUp = prefs.GetInt(EventConst::KEY_CAN_SPEC_ITEM_POP, 1) == 1;
  numOfSpecItems = 0;
  // The raised drop rate is not stored, so each Start begins again from the base rate.
  specItemDropRate = eventDropConfig.originDropRate;
  isRewardTrail = prefs.HasKey(MyConst::KEY_REWARD_TRAIL);
  isRewardChristTrail = prefs.GetInt(EventConst::KEY_IS_REWARD_CHRIST_TRAIL, 0) == 1;
  isRewardNewYearTrail = prefs.GetInt(EventConst::KEY_IS_REWARD_NEW_YEAR_TRAIL, 0) == 1;
  isRewardOceanTrail = prefs.GetInt(EventConst::KEY_IS_REWARD_OCEAN_TRAIL, 0) == 1;
  isRewardZooTrail = prefs.GetInt(EventConst::KEY_IS_REWARD_ZOO_TRAIL, 0) == 1;
  isRewardNewYorkTrail = prefs.GetInt(EventConst::KEY_IS_REWARD_NEW_YORK_TRAIL, 0) == 1;
  CheckEventCondition();
  GameManager* gm = Game();
  if (!gm) return;
  // The reply may come after this object is gone, hence the weak reference in both callbacks.
  const engine::Weak<EventManager> self(this);
  StartRoutine(gm->GetTimeInternet(
      kTimeOut,
      [self] {
        if (self) self->CheckIfIsOnEvent();
      },
      [self] {
        if (self) self->CheckInternetFail();
      }));
}

// Equal neighbouring dates are accepted. When any date fails, all three times become 0 and
// datesValid_ keeps the event off; the error is logged once per object.
bool EventManager::ReadDates() {
  const auto start = event_dates::Parse(startEventTimeStr), endQuest = event_dates::Parse(endQuestTimeStr),
             endReward = event_dates::Parse(endRewardTimeStr);
  datesValid_ = start && endQuest && endReward && *start <= *endQuest && *endQuest <= *endReward;
  if (!datesValid_) {
    startEventTime = endQuestTime = endRewardTime = 0;
    if (!datesLogged_)
      engine::Log::Error("Seasonal event off: its dates \"" + startEventTimeStr + "\", \"" + endQuestTimeStr + "\", \"" +
                         endRewardTimeStr + "\" are not MM/dd/yyyy HH:mm:ss in order");
    datesLogged_ = true;
    return false;
  }
  startEventTime = *start;
  endQuestTime = *endQuest;
  endRewardTime = *endReward;
  return true;
}

// Ends the event in memory only. Stored progress stays, since a failed time request says nothing
// about the real date.
void EventManager::CheckInternetFail() {
  isOnEvent = false;
  isEventStart = false;
  isQuestEnd = true;
  isRewardEnd = true;
  isCheckInternetReady = false;
}

void EventManager::CheckIfIsOnEvent() {
  isCheckInternetReady = true;
  const std::int64_t now = Game() ? Game()->CurrentTime() : GameManager::DeviceTimeTicks();
  // Both ends are inclusive: at exactly endQuestTime quests still run, and one tick later the
  // rewards-only phase begins.
  if (datesValid_ && startEventTime <= now && now <= endQuestTime) {
    isOnEvent = isEventStart = true;
    isQuestEnd = isRewardEnd = false;
  } else if (datesValid_ && endQuestTime < now && now <= endRewardTime) {
    // isOnEvent stays true in this phase, so the counters that test only that flag go on counting.
    isOnEvent = isEventStart = true;
    isQuestEnd = true;
    isRewardEnd = false;
  } else {
    // Covers the time before the start as well as after the end, so with valid dates progress is
    // cleared in both cases.
    isOnEvent = isEventStart = false;
    isQuestEnd = isRewardEnd = true;
    // Dates that cannot be read switch the event off but leave the player's progress: they
    // are a fault of the build, not the event's end.
    if (datesValid_) ResetAllEventPlayerPrefs();
  }
}

// Rebuilds each key from the configured quests and rewards, so a change to how a key is composed
// must be made here and where it is written.
void EventManager::ResetAllEventPlayerPrefs() {
  auto& prefs = engine::Prefs();
  prefs.SetInt(EventConst::KEY_NUM_DAY_LOGIN, 0);
  prefs.SetString(EventConst::KEY_EVENT_NEXT_DAY, "0");
  prefs.SetInt(EventConst::KEY_IS_QUEST_END, 0);
  prefs.SetInt(EventConst::KEY_CAN_SPEC_ITEM_POP, 1);
  prefs.SetInt(EventConst::KEY_NUM_SPEC_ITEMS, 0);
  prefs.SetInt(EventConst::KEY_EVENT_QUEST_HIDDEN_QUANTITY, 0);
  for (const EventQuestData& q : allEventQuests.allQuests) {
    const std::string mode = ModeName(q.gameMode), n = std::to_string(q.questQuantity);
    // For a challenge quest lvName has to equal the ToString name of its SpecialType, because
    // CompleteChallengeMode ends the key with that.
    const std::string challenge = Challenge(q.gameMode) ? q.lvName : std::string();
    switch (q.questType) {
      case EventQuestType::LOGIN:
        prefs.SetInt(EventConst::KEY_EVENT_LOGIN_CLAIM + n, 0);
        break;
      case EventQuestType::LV_QUANTITY:
        prefs.SetInt(EventConst::KEY_EVENT_QUEST_LV_QUANTITY + mode + challenge, 0);
        prefs.SetInt(EventConst::KEY_EVENT_QUEST_LV_QUANTITY_CLAIM + n + mode + challenge, 0);
        break;
      case EventQuestType::SPECIFIC_LV:
        prefs.SetInt(EventConst::KEY_EVENT_QUEST_SPECIFIC_LV + mode + q.lvName, 0);
        prefs.SetInt(EventConst::KEY_EVENT_QUEST_SPECIFIC_LV_CLAIM + mode + q.lvName, 0);
        break;
      case EventQuestType::HIDDEN_QUANTITY:
        prefs.SetInt(EventConst::KEY_EVENT_QUEST_HIDDEN_QUANTITY_CLAIM + n, 0);
        break;
    }
  }
  // Deleted rather than zeroed: the key holds the claims left, so a 0 would mean none remain.
  for (const EventRewardData& r : allEventRewards.allRewards)
    prefs.DeleteKey(EventConst::KEY_REWARD_TIME_CLAIM + std::to_string(r.rewardID));
}

void EventManager::CheckEventCondition() {
  isCompleteCondition = StoredCount(MyConst::KEY_LEVEL_COUNT) >= levelToUnlock;
}

// Does not test isCompleteCondition, so wins count even before the player reaches levelToUnlock.
void EventManager::CompleteMode(GameMode gameMode) {
  if (!isOnEvent) return;
  AddToCount(EventConst::KEY_EVENT_QUEST_LV_QUANTITY + ModeName(gameMode), 1);
}

void EventManager::CompleteChallengeMode(GameMode challengeMode, SpecialType challengeType) {
  if (!isOnEvent) return;
  AddToCount(EventConst::KEY_EVENT_QUEST_LV_QUANTITY + ModeName(challengeMode) + ToString(challengeType), 1);
}

// Stores 1 rather than a count, so replaying the level changes nothing. The unlock condition is
// checked again even off the event, as the stored level count may have grown.
void EventManager::CompleteSpecificLevel(GameMode gameMode, const std::string& lvName) {
  if (isOnEvent && !lvName.empty())
    engine::Prefs().SetInt(EventConst::KEY_EVENT_QUEST_SPECIFIC_LV + ModeName(gameMode) + lvName, 1);
  CheckEventCondition();
}

void EventManager::FindHiddenObj(engine::Vec2 pos) {
  if (!isOnEvent || !isCompleteCondition) return;
  // Kept for ShowDropped, which may start only after the pop-up calls back.
  specItemingameStartPos = pos;
  AddToCount(EventConst::KEY_EVENT_QUEST_HIDDEN_QUANTITY, 1);
  CheckSockDropRate();
}

void EventManager::CheckSockDropRate() {
  const GameMode mode = Mode();
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY) return;
  ApplyDropRoll(std::uniform_int_distribution<int32_t>(0, 99)(GameHelper::rng()));
}

// Takes the roll as an argument, so the modes without drops are tested here too and not only in
// CheckSockDropRate.
void EventManager::ApplyDropRoll(int32_t r) {
  const GameMode mode = Mode();
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY) return;
  specItemDropPercent = r;
  // A roll equal to the rate still drops: at rate 10, rolls 0 to 10 hit and 11 misses. With an
  // increase of 5 that miss raises the rate to 15, and a hit puts it back to the base.
  if (r > specItemDropRate) {
    // A miss makes the next find likelier to drop.
    specItemDropRate += eventDropConfig.increaseDropRate;
    return;
  }
  specItemDropRate = eventDropConfig.originDropRate;
  const EventDropConfig& c = eventDropConfig;
  const bool pair = mode == GameMode::PAIR;
  auto draw = [&] { return pair ? Between(c.minPairSpecItem, c.maxPairSpecItem) : Between(c.minClassicSpecItem, c.maxClassicSpecItem); };
  // Adds to the total instead of replacing it, so a drop still waiting on its pop-up is not lost.
  numOfSpecItems += draw();
  if (!bonusSpecItemMapStr.empty() && CurrentMapName() == bonusSpecItemMapStr) numOfSpecItems += draw();

  UIManager* ui = Ui();
  // Without the pop-up the items are paid at once; otherwise payment waits for its callback.
  if (!canSpecItemPopUp || !ui) return RewardSpecItemsInGame();
  const engine::Weak<EventManager> self(this);
  ui->OpenSpecialItemPopUp([self] {
    if (self) self->RewardSpecItemsInGame();
  });
  // A PAIR level may show it again after a restart; any other level never does.
  engine::Prefs().SetInt(EventConst::KEY_CAN_SPEC_ITEM_POP, pair ? 1 : 0);
  // Off for the rest of this run in PAIR too; the stored flag takes effect when Start reads it.
  canSpecItemPopUp = false;
}

void EventManager::RewardSpecItemsInGame() {
  // Matches any map whose name contains the bonus text, while the second draw above needs the
  // exact name. On the exact map draws of 2 and 3 make 5, paid as 10.
  if (Contains(CurrentMapName(), bonusSpecItemMapStr)) numOfSpecItems *= 2;
  AddToCount(EventConst::KEY_NUM_SPEC_ITEMS, numOfSpecItems);
  // Zeroed in the same step, so the next drop does not pay these items again.
  const int32_t count = std::exchange(numOfSpecItems, 0);
  if (count > 0) StartRoutine(ShowDropped(specItemingameStartPos, count));
}

// Shows one flying item per unit of count, spaced in time. The balance is already stored, so this
// is display only.
engine::Routine EventManager::ShowDropped(engine::Vec2 screen, int32_t count) {
  co_await engine::Seconds(kShowDelay);
  for (; count > 0; --count) {
    // Looked up again on each pass, because the level's canvas can go away during a wait.
    GameConfig* config = Config();
    const engine::Template* t = engine::Engine::Current().templates().Find(GetDropEffect());
    const std::optional<engine::Vec3> world = item_flight::ScreenToEffectsWorld(screen, 0);
    // Leaving the level mid-way ends the show; the items are already counted.
    if (!config || !t || !world) co_return;
    engine::Node& fx = engine::Engine::Current().pool().Spawn(*t, {world->x, world->y, 0}, 0, config->canvasFX.get());
    fx.localPosition.z = 0;
    if (auto* item = fx.GetComponent<EventSpecItemIngameFX>()) {
      if (UIManager* ui = Ui()) item->destination = ui->refs.specItemTarget;
      item->Setup(ingameSpecItemSprite);
    }
    co_await engine::Seconds(kShowSpacing);
  }
}

// The first owned trail in this order wins: a player with both the New York and Ocean trails sees
// the New York effect.
const std::string& EventManager::GetDropEffect() const {
  if (isRewardNewYorkTrail) return fxItemNewYork;
  if (isRewardZooTrail) return fxItemZoo;
  if (isRewardOceanTrail) return fxItemOcean;
  if (isRewardNewYearTrail) return fxItemNewYear;
  if (isRewardChristTrail) return fxItemChristmas;
  if (isRewardTrail) return fxItemFound;
  return fxItemFound1;
}

// A negative amount spends items, and the balance stops at 0: 3 items with -5 leaves 0. Ignored
// while the event is off.
void EventManager::RewardSpecItems(int32_t increaseSpecItems) {
  if (!isOnEvent) return;
  const int32_t now = StoredCount(EventConst::KEY_NUM_SPEC_ITEMS);
  engine::Prefs().SetInt(EventConst::KEY_NUM_SPEC_ITEMS, std::max(0, now + increaseSpecItems));
}

// Levels 1 to 5 use pools 0 to 4. A level out of range or with an empty pool gets the first level
// 1 map, and nothing if that pool is empty too.
std::optional<LevelMapData> EventManager::GetRandomDailyEventMapData(int level) {
  LevelMapDataScriptable* pools[] = {&dailyLv1Maps, &dailyLv2Maps, &dailyLv3Maps, &dailyLv4Maps, &dailyLv5Maps};
  int32_t* last[] = {&lastLv1Index, &lastLv2Index, &lastLv3Index, &lastLv4Index, &lastLv5Index};
  if (level < 1 || level > 5 || pools[level - 1]->allMap.empty()) {
    engine::Log::Error("No Daily Map");
    if (dailyLv1Maps.allMap.empty()) return std::nullopt;
    return dailyLv1Maps.allMap.front();
  }
  const std::vector<LevelMapData>& pool = pools[level - 1]->allMap;
  const int32_t count = static_cast<int32_t>(pool.size());
  // In a pool of 4, drawing 3 again after 3 gives (3 + 1) % 4 = 0. A pool of one map has to repeat
  // it.
  int32_t index = std::uniform_int_distribution<int32_t>(0, count - 1)(GameHelper::rng());
  // The same map twice in a row would be dull; the next one takes its place.
  if (index == *last[level - 1]) index = (index + 1) % count;
  *last[level - 1] = index;
  return pool[static_cast<std::size_t>(index)];
}
