#include "state/DataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "records/GameMode.h"
#include "records/ResumedState.h"
#include "state/GameConfig.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"
#include "state/ProgressEvents.h"

namespace {

// Special, dark and daily maps are always played from the start.
bool Resumes(GameMode mode) { return mode == GameMode::CLASSIC || mode == GameMode::PAIR || mode == GameMode::TIME; }

}  // namespace

void DataManager::Start() {
  LoadChest();

  const auto entry = GameManager::Exists() ? GameManager::instance->CurrentLevel(true) : std::nullopt;
  const engine::Template* mapTemplate = entry ? engine::Engine::Current().templates().Find(entry->lvMap) : nullptr;
  if (!entry) {
    engine::Log::Error("DataManager: no level is being played; no map is placed");
  } else if (!mapTemplate) {
    engine::Log::Error("DataManager: no map template named " + entry->lvMap);
  } else {
    // The map's manager hands the map over as the copy wakes.
    map_.reset();
    engine::Instantiate(*mapTemplate, engine::Vec3{}, 0, nullptr);
    if (map_) {
      InitMap();
      engine::Announce(MapStarted{});
    } else {
      engine::Log::Error("DataManager: the map " + entry->lvMap + " has no map manager");
    }
  }
  engine::Announce(ChestShown{});
  CheckAndUpdateCapping();
}

void DataManager::AttachMap(PlacedMap map) { map_ = std::move(map); }

void DataManager::InitMap() {
  const PlacedMap& map = *map_;
  const GameMode mode = Mode();
  currentLevel = map.lvName + ToString(mode);
  if (!map.lvsProgress.empty()) lvsProgress = map.lvsProgress;
  if (lvsProgress.size() < kAreaCount) {
    engine::Log::Warning("DataManager: " + map.lvName + " has fewer than 4 area thresholds");
    lvsProgress.resize(kAreaCount, 0);
  }
  if (GameConfig::Exists()) GameConfig::instance->currentLevelInfo = map.fileDataLevel;

  auto& prefs = engine::Prefs();
  const std::string areaKey = currentLevel + MyConst::LEVEL_PROGRESS;
  // The stored area index of a resumed map only repeats what its finds have opened: missing,
  // not a number or not what the thresholds give for the counts, it is taken from the counts.
  const int32_t storedArea = prefs.GetInt(areaKey, -1);
  lvProgress = std::clamp(storedArea, 0, static_cast<int32_t>(lvsProgress.size()));

  const engine::KeyValueStore::Transaction start(prefs);  // the record and its area index together
  bool resumed = false;
  if (Resumes(mode) && prefs.HasKey(currentLevel)) {
    auto record = LoadData(currentLevel);
    resumed = record && ResumeFrom(std::move(*record));
    if (!resumed) {
      // The areas opened by a record we could not use are closed again with it.
      lvProgress = 0;
      prefs.DeleteKey(areaKey);
    }
  }
  if (resumed) {
    lvProgress = AreasOpenedAt(CurrentProgress());
    if (storedArea != lvProgress) {
      if (prefs.HasKey(areaKey))
        engine::Log::Warning("DataManager: the stored area index of " + currentLevel + " is not what its " +
                             std::to_string(CurrentProgress()) + " finds open; it is " + std::to_string(lvProgress));
      prefs.SetInt(areaKey, lvProgress);
    }
  } else {
    progressGame.clear();
    for (const LevelInfo& req : map.fileDataLevel.levelInfos)
      if (req.num != 0) SetCount(req.itemGroup, 0);
    SetupDefault(currentLevel);
    currentData = LoadData(currentLevel).value_or(MapData{});
  }
  RestoreLooked(map.backdrop, resumed);

  // The find list builds its entries and the map places its unfound items.
  engine::Announce(MapProgressLoaded{});
  lvsProgress[3] = FullProgress();
  engine::Announce(ProgressChanged{});
  areaImg = map.areaImage;
}

// The record is laid over the points as far as it fits them (ResumedState): an entry whose id
// no point has is ignored and a point without an entry is empty this game, so a record that
// misses a point or two still keeps every other find. It cannot be used at all only when it
// gives no point of the map an item, found or not (its table is empty, its ids are another
// map's, or it holds nothing but empty entries): resuming it would show an empty map that its
// own counts call complete. A text that does not parse never gets this far.
//
// The counts follow what the points show, not the record's own list, which may count finds at
// points the map no longer has. A kind counts the points showing it found; where the record
// left points of the kind empty it counts as many as it lacks beyond the items still to find,
// or those could never all be found and the map never won. Kinds keep the record's order; a
// tracked kind it lacks comes after them.
bool DataManager::ResumeFrom(MapData record) {
  std::map<ItemGroup, int32_t> found, live;
  int32_t emptied = 0;
  for (const ItemInfo& point : map_->points) {
    const auto state = ResumedState(record, point);
    if (!state) continue;
    if (state->itemGroup == ItemGroup::NONE) {
      ++emptied;
    } else {
      ++(state->isFound ? found : live)[state->itemGroup];
    }
  }
  if (found.empty() && live.empty()) {
    engine::Log::Warning("DataManager: the saved record of " + currentLevel + " holds nothing for the map's points; it starts fresh");
    return false;
  }
  if (emptied > 0)
    engine::Log::Warning("DataManager: the saved record of " + currentLevel + " has no item for " + std::to_string(emptied) +
                         " point(s) of the map; they stay empty this game");

  currentData = std::move(record);
  auto of = [](const std::map<ItemGroup, int32_t>& counts, ItemGroup kind) {
    const auto it = counts.find(kind);
    return it == counts.end() ? 0 : it->second;
  };
  auto resume = [&](ItemGroup kind) {
    if (!FindCount(kind)) SetCount(kind, std::max(of(found, kind), ProgressMaxItem(kind) - of(live, kind)));
  };
  progressGame.clear();
  for (const GameProgress& p : currentData.progresData) resume(p.itemGroup);
  for (const LevelInfo& req : map_->fileDataLevel.levelInfos)
    if (req.num > 0) resume(req.itemGroup);
  for (const auto& [kind, count] : found) resume(kind);
  return true;
}

int32_t DataManager::AreasOpenedAt(int32_t progress) const {
  std::size_t opened = 0;
  // The last threshold is the full progress once the map has started.
  while (opened < lvsProgress.size() && progress >= (opened == 3 ? FullProgress() : lvsProgress[opened])) ++opened;
  return static_cast<int32_t>(opened);
}

std::optional<MapData> DataManager::LoadData(std::string_view key) {
  if (!engine::Prefs().HasKey(key)) return std::nullopt;
  MapData record;
  if (!FromJson(engine::Prefs().GetString(key), record)) {
    engine::Log::Warning("DataManager: the saved record " + std::string(key) + " cannot be read");
    return std::nullopt;
  }
  return record;
}

void DataManager::SetupDefault(const std::string& key) {
  MapData record;
  if (map_) {
    record.allItemState = map_->dataLevel.itemsInfo;
    for (const LevelInfo& req : map_->fileDataLevel.levelInfos) record.progresData.push_back({req.itemGroup, 0});
  }
  engine::Prefs().SetString(key, ToJson(record));
}

int32_t* DataManager::FindCount(ItemGroup kind) {
  for (GameProgress& p : progressGame)
    if (p.itemGroup == kind) return &p.num;
  return nullptr;
}

void DataManager::SetCount(ItemGroup kind, int32_t num) {
  if (int32_t* count = FindCount(kind)) {
    *count = num;
  } else {
    progressGame.push_back({kind, num});
  }
}

int32_t DataManager::CurrentProgress() const {
  int32_t sum = 0;
  for (const GameProgress& p : progressGame) sum = GameHelper::SaturatingAdd(sum, p.num);
  return sum;
}

int32_t DataManager::FullProgress() const { return map_ ? map_->fileDataLevel.FullProgress() : 0; }

int32_t DataManager::ProgressItem(ItemGroup kind) const {
  for (const GameProgress& p : progressGame)
    if (p.itemGroup == kind) return p.num;
  return 0;
}

int32_t DataManager::ProgressMaxItem(ItemGroup kind) const { return map_ ? map_->fileDataLevel.GetInfo(kind).num : 0; }

int32_t DataManager::GetCurrentLevelProgressInfo() const {
  if (lvProgress < 0 || static_cast<std::size_t>(lvProgress) >= lvsProgress.size()) return FullProgress();
  return lvsProgress[static_cast<std::size_t>(lvProgress)];
}

// Once the last item is found the index runs one past the last area; that is all open too.
bool DataManager::IsUnlockAllArea() const { return static_cast<std::size_t>(lvProgress) + 1 >= lvsProgress.size(); }

std::string DataManager::InfoProgressItem(ItemGroup kind) const {
  const GameMode mode = Mode();
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY) {
    const int32_t progress = CurrentProgress(), full = FullProgress();
    return progress == full ? "complete" : std::to_string(progress) + "/" + std::to_string(full);
  }
  int32_t found = ProgressItem(kind), needed = ProgressMaxItem(kind);
  if (found == needed) return "complete";
  if (mode == GameMode::PAIR) {
    found /= 2;
    needed /= 2;
  }
  return std::to_string(found) + "/" + std::to_string(needed);
}

void DataManager::OnItemFound(const ItemInfo& item) {
  if (Mode() != GameMode::PAIR) UpdateChessProgress();
  for (ItemInfo& state : currentData.allItemState)
    if (state.id == item.id) state = item;
  if (int32_t* count = FindCount(item.itemGroup)) {
    ++*count;
  } else {
    progressGame.push_back({item.itemGroup, 1});
  }
  Save();
}

void DataManager::Save() {
  currentData.progresData = progressGame;
  auto& prefs = engine::Prefs();
  const engine::KeyValueStore::Transaction both(prefs);
  prefs.SetString(currentLevel, ToJson(currentData));
  if (!looked.empty()) prefs.SetString(currentLevel + MyConst::LEVEL_LOOKED, looked.Encode());
}

void DataManager::SaveLooked() {
  auto& prefs = engine::Prefs();
  if (looked.empty() || currentLevel.empty() || !prefs.HasKey(currentLevel)) return;
  prefs.SetString(currentLevel + MyConst::LEVEL_LOOKED, looked.Encode());
}

// A fresh map starts unseen; a resumed one takes back where it was looked at, unless what is
// stored is not a grid of this map (then it starts unseen too, and says so).
void DataManager::RestoreLooked(engine::Rect backdrop, bool resumed) {
  looked = LookedGrid::Over(backdrop);
  auto& prefs = engine::Prefs();
  const std::string key = currentLevel + MyConst::LEVEL_LOOKED;
  if (!resumed || looked.empty()) {
    prefs.DeleteKey(key);
    return;
  }
  if (!prefs.HasKey(key)) return;
  std::string why;
  if (!looked.Decode(prefs.GetString(key, ""), &why)) {
    engine::Log::Warning("DataManager: the looked-at grid of " + currentLevel + " is not usable (" + why +
                         "); the map starts unseen");
    prefs.DeleteKey(key);
  }
}

void DataManager::OnItemFoundProgress() {
  auto& prefs = engine::Prefs();
  const int32_t progress = CurrentProgress();
  if (!prefs.HasKey(MyConst::KEY_1st_COMPASS) && progress >= numActiveBoosterTut) {
    engine::Announce(CompassTutorialReached{});
    prefs.SetString(MyConst::KEY_1st_COMPASS, "done");
  }
  if (!prefs.HasKey(MyConst::KEY_SECOND_HIGHLIGHT_CD) && progress >= numActiveBoosterTut_Highlight) {
    engine::Announce(HighlightTutorialReached{});
  }
  engine::Announce(ProgressChanged{});

  const auto areas = lvsProgress.size();
  if (static_cast<std::size_t>(lvProgress) < areas && progress >= lvsProgress[static_cast<std::size_t>(lvProgress)]) {
    ++lvProgress;
    prefs.SetInt(currentLevel + MyConst::LEVEL_PROGRESS, lvProgress);
    engine::Announce(ProgressChanged{});
    // Past the last area the level is complete: the win takes over and no panel opens.
    const auto opened = static_cast<std::size_t>(lvProgress);
    const bool level1 = GameManager::Exists() && GameManager::instance->lvMapComplete == 1;
    if (Mode() == GameMode::CLASSIC && level1 && opened < areas && opened < areaImg.size()) {
      engine::Announce(AreaOpened{lvProgress, areaImg[opened]});
    }
  }

  CheckAndUpdateCapping();
  if (IsFirstMapLevel1()) {
    if (const auto checkpoint = ItemCheckpoint(progress)) engine::Announce(ItemCheckpointReached{*checkpoint});
  }
}

std::optional<int32_t> DataManager::ItemCheckpoint(int32_t progress) {
  if (progress < 25) {
    const bool listed = (progress >= 2 && progress <= 10) || progress == 15 || progress == 20;
    return listed ? std::optional(progress) : std::nullopt;
  }
  if (progress % 10 == 0 && progress >= 60 && progress <= 180) return progress;
  return std::nullopt;
}

bool DataManager::IsFirstMapLevel1() const {
  return map_ && map_->isMap1Lv1 && Mode() == GameMode::CLASSIC && GameManager::instance->lvMapComplete == 1;
}

void DataManager::OnAreaPanelClosed() {
  engine::Announce(AreaPanelClosed{});
  if (IsFirstMapLevel1() && lvProgress >= 1 && lvProgress <= 3) engine::Announce(AreaCheckpointReached{lvProgress});
}

void DataManager::CheckAndUpdateCapping() {
  if (CurrentProgress() >= delayCappingUnlock) engine::Announce(CappingUnlockReached{});
}

void DataManager::OnDestroy() {
  if (CurrentProgress() >= numActiveBoosterTut && !engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS)) {
    engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
    engine::Announce(CompassTutorialSettled{});
  }
}

// ---- The chest chain ----

// The store may hold what the cycle cannot (an edited store, a shorter cycle in new content,
// a clock that was set back): the counters are brought into range once, here, and said so.
void DataManager::LoadChest() {
  engine::KeyValueStore& prefs = engine::Prefs();
  currentChest = prefs.GetInt(MyConst::KEY_CURRENT_CHEST, 0);
  chestProgress = prefs.GetInt(MyConst::KEY_CHEST_PROGRESS, 0);
  // Content without a chest (the validator refuses it) fills none; the stored counters wait.
  if (allChestInfos.empty()) {
    currentChest = chestProgress = 0;
    return;
  }
  const auto count = static_cast<int32_t>(allChestInfos.size());
  if (currentChest < 0 || currentChest >= count) {
    engine::Log::Warning("DataManager: the stored chest " + std::to_string(currentChest) + " is not in the cycle of " +
                         std::to_string(count) + "; the cycle starts again");
    currentChest = chestProgress = 0;
    StoreChest();
  }
  const int32_t rank = std::max(0, CurrentChest().chestRank);
  if (chestProgress < 0 || chestProgress > rank) {
    engine::Log::Warning("DataManager: the stored chest progress " + std::to_string(chestProgress) + " is not within 0-" +
                         std::to_string(rank) + "; it is brought back");
    chestProgress = std::clamp(chestProgress, 0, rank);
    StoreChest();
  }
  if (prefs.HasKey(MyConst::KEY_CHEST_TIME_RESET)) {
    const int64_t latest = static_cast<int64_t>(GameHelper::CurrentTimeInSecond()) + kChestCyclePause;
    if (prefs.GetInt(MyConst::KEY_CHEST_TIME_RESET, 0) > latest) {
      engine::Log::Warning("DataManager: the chest cycle was closed for more than a day; it opens within one");
      prefs.SetInt(MyConst::KEY_CHEST_TIME_RESET, static_cast<int32_t>(std::min<int64_t>(latest, INT32_MAX)));
    }
  }
}

void DataManager::StoreChest() {
  engine::Prefs().SetInt(MyConst::KEY_CURRENT_CHEST, currentChest);
  engine::Prefs().SetInt(MyConst::KEY_CHEST_PROGRESS, chestProgress);
}

ChestInfo DataManager::CurrentChest() const {
  if (currentChest < 0 || static_cast<std::size_t>(currentChest) >= allChestInfos.size()) return ChestInfo{};
  return allChestInfos[static_cast<std::size_t>(currentChest)];
}

float DataManager::GetcurrentChestProgress() const {
  const int32_t rank = CurrentChest().chestRank;
  return rank > 0 ? static_cast<float>(chestProgress) / static_cast<float>(rank) : 0.f;
}

std::string DataManager::GetcurrentChestProgressText() const {
  if (IsChesComplete()) return "Open";
  return std::to_string(chestProgress) + "/" + std::to_string(CurrentChest().chestRank);
}

// A cycle without a chest has nothing to open.
bool DataManager::IsChesComplete() const {
  const int32_t rank = CurrentChest().chestRank;
  return rank > 0 && chestProgress == rank;
}

bool DataManager::IsChestCycleClosed() const {
  return GameHelper::CurrentTimeInSecond() < engine::Prefs().GetInt(MyConst::KEY_CHEST_TIME_RESET, 0);
}

void DataManager::UpdateChessProgress() {
  if (IsChestCycleClosed()) return;
  const GameMode mode = Mode();
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY || mode == GameMode::EVENT_DAILY) return;
  if (chestProgress >= CurrentChest().chestRank) return;
  ++chestProgress;
  engine::Prefs().SetInt(MyConst::KEY_CHEST_PROGRESS, chestProgress);
  engine::Announce(ChestProgressed{});
}

void DataManager::OpenChest() {
  const engine::KeyValueStore::Transaction opening(engine::Prefs());
  chestProgress = 0;
  ++currentChest;
  StoreChest();
  if (static_cast<std::size_t>(currentChest) >= allChestInfos.size()) {
    currentChest = chestProgress = 0;
    StoreChest();
    engine::Prefs().SetInt(MyConst::KEY_CHEST_TIME_RESET, GameHelper::CurrentTimeInSecond() + kChestCyclePause);
  }
  engine::Announce(ChestShown{});
}
