#pragma once
// The progress of the map being played: places the map when the play scene starts,
// restores or creates its saved record, writes every find back at once and opens the
// map's areas as progress reaches their thresholds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneSingleton.h"
#include "records/BoosterReward.h"
#include "records/Catalogues.h"
#include "records/ChestInfo.h"
#include "records/GameProgress.h"
#include "records/ItemGroup.h"
#include "records/ItemInfo.h"
#include "records/LookedGrid.h"
#include "records/MapData.h"
#include "state/GameManager.h"

// The store announces what happens (state/ProgressEvents.h); the find list, the map, the
// camera and the in-game screen listen.
class DataManager : public engine::SceneSingleton<DataManager> {
public:
  static constexpr std::size_t kAreaCount = 4;  // lvsProgress has at least this many entries

  // What the store reads of the map it placed, as the map's manager authored it.
  struct PlacedMap {
    std::string lvName;
    ItemLevelInfo fileDataLevel;        // the requirements
    DataLevel dataLevel;                // the default point table
    std::vector<ItemInfo> points;       // every point's own item, in point order
    std::vector<std::string> areaImage;  // the new-area panel's picture per area
    std::vector<int32_t> lvsProgress;   // the map's own area thresholds; empty: the scene's
    bool isMap1Lv1 = false;
    engine::Rect backdrop{};             // what the looked-at grid covers
  };

  std::string currentLevel;  // the map's progress key: its name + the mode name
  MapData currentData;       // the record as last written
  // Found count per tracked kind, in the order the kinds were first added.
  std::vector<GameProgress> progressGame;
  int32_t lvProgress = 0;  // the area index, mirrored under currentLevel + "lvProgress"
  // Area thresholds, ascending; entry 3 becomes the map's full progress when it starts. A map
  // that brings its own replaces these.
  std::vector<int32_t> lvsProgress{10, 25, 40, 0};
  std::vector<std::string> areaImg;
  // Where the player has looked, kept under currentLevel + "lvLooked" beside the record:
  // written with it, restored and cleared with it.
  LookedGrid looked;
  int32_t delayCappingUnlock = 170;
  int32_t numActiveBoosterTut = 5;
  int32_t numActiveBoosterTut_Highlight = 35;
  // The chest cycle, in order, and the counters: read from the store when the scene starts
  // (brought back into the cycle if the store holds what it cannot), written at every change.
  std::vector<ChestInfo> allChestInfos;
  int32_t currentChest = 0;
  int32_t chestProgress = 0;
  // How long the cycle stays closed after its last chest is opened.
  static constexpr int32_t kChestCyclePause = 86'400;

  void Start() override;
  void OnDestroy() override;

  // The placed map's manager hands its map over as it wakes; Start then runs the map start.
  void AttachMap(PlacedMap map);

  // Queries over the in-memory state.
  int32_t CurrentProgress() const;
  int32_t FullProgress() const;
  int32_t ProgressItem(ItemGroup kind) const;  // 0 for a kind the map does not track
  int32_t ProgressMaxItem(ItemGroup kind) const;
  bool IsFoundAll(ItemGroup kind) const { return ProgressItem(kind) == ProgressMaxItem(kind); }
  // The progress at which the next area opens; full progress once every area is open.
  int32_t GetCurrentLevelProgressInfo() const;
  int32_t CurrentLevelProgress() const { return lvProgress; }
  bool IsUnlockAllArea() const;
  std::string InfoProgressItem(ItemGroup kind) const;

  // The record stored under `key`; empty when there is none or it does not parse (logged).
  static std::optional<MapData> LoadData(std::string_view key);

  void OnItemFound(const ItemInfo& item);
  // Writes the looked-at grid alone (leaving the map); only while the map's record is
  // stored, so a cleared map stays cleared.
  void SaveLooked();
  void OnItemFoundProgress();

  // ---- The chest chain ----
  // The chest being filled; an empty chest (rank 0) when the cycle has none.
  ChestInfo CurrentChest() const;
  int32_t CurrentChestProgress() const { return chestProgress; }
  // Progress ÷ rank, the button's fill.
  float GetcurrentChestProgress() const;
  // "Open" when the chest is full, else "progress/rank".
  std::string GetcurrentChestProgressText() const;
  bool IsChesComplete() const;
  // Finds do not count before the stored "resetchesttime" (seconds now).
  bool IsChestCycleClosed() const;
  // Counts one find toward the chest, outside SPECIAL, DARK, DAILY and EVENT_DAILY play and
  // while the cycle is open; a full chest counts no further.
  void UpdateChessProgress();
  // The next chest from 0; after the last, the first again with the cycle closed for a day.
  void OpenChest();
  static void RewardChest(const ChestInfo& info) { GameManager::RewardChest(info); }
  static void RewardBooster(const BoosterReward& reward) { GameManager::RewardBooster(reward); }

  void SetupDefault(const std::string& key);
  void CheckAndUpdateCapping();
  // The new-area panel calls this when the player closes it.
  void OnAreaPanelClosed();

  // Which item checkpoint the first map reports at this progress; empty for none.
  static std::optional<int32_t> ItemCheckpoint(int32_t progress);

private:
  void InitMap();
  void LoadChest();
  void StoreChest();
  // Takes a saved record for the map's points; false when it cannot be used at all.
  bool ResumeFrom(MapData record);
  // How many areas `progress` has opened.
  int32_t AreasOpenedAt(int32_t progress) const;
  int32_t* FindCount(ItemGroup kind);
  void SetCount(ItemGroup kind, int32_t num);
  void Save();
  void RestoreLooked(engine::Rect backdrop, bool resumed);
  bool IsFirstMapLevel1() const;

  std::optional<PlacedMap> map_;
};
