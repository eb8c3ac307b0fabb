#pragma once
// The game's one reader of the content folder: the kind catalogue, the level catalogues, the
// daily calendar, the daily-event pools, the seasonal event, the chest cycle, the login
// rewards, the scene settings and every map document, handed out in the game's catalogue
// structures. A document that cannot be read never stops the game: its faults are named
// (file, JSON path, value) and the caller gets an empty value it can test.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/Catalogues.h"
#include "records/ContentDocuments.h"
#include "records/ContentIssue.h"
#include "records/MapDocument.h"

// The documents' file names, relative to the content folder.
namespace content_files {
constexpr const char* kKinds = "kinds.json";
constexpr const char* kLevels = "levels.json";
constexpr const char* kCalendar = "calendar.json";
constexpr const char* kDailyEvent = "daily_event.json";
constexpr const char* kSeasonalEvent = "seasonal_event.json";
constexpr const char* kChests = "chests.json";
constexpr const char* kLoginRewards = "login_rewards.json";
constexpr const char* kSceneSettings = "scene_settings.json";
constexpr const char* kMapsFolder = "maps";  // one document per map: maps/<lvMap>.json
}  // namespace content_files

struct ContentPack {
  std::filesystem::path root;
  KindsDocument kinds;
  ItemGroupInfo itemGroupInfo;  // the kinds as the game configuration holds them
  LevelCatalogues levels;
  CalendarDocument calendar;
  DailyMapDataScriptable dailyData;  // the calendar as the game manager holds it
  DailyEventDocument dailyEvent;
  SeasonalEventDocument seasonalEvent;
  ChestRewardInfos chests;
  LoginRewardsDocument loginRewards;
  SceneSettings settings;
  // Map documents by file stem, which is what a catalogue entry's lvMap names.
  std::map<std::string, MapDocument, std::less<>> maps;

  // The map a catalogue entry instantiates; null when there is none.
  const MapDocument* FindMap(std::string_view lvMap) const;
  // The area thresholds of a map: its own, else the scene settings' default.
  const std::vector<int32_t>& AreaThresholds(const MapDocument& map) const;
  // The requirement lists of the classic maps in map order (the configuration's allLevel);
  // an entry whose map is missing gives an empty list, so positions keep their meaning.
  std::vector<ItemLevelInfo> AllLevel() const;
};

// Reads every document of `dir`, giving whatever could be read; every fault goes to `issues`.
// Without `withMaps` only the catalogues and settings are read (the tools that need just the
// kinds skip the bulk of the pack).
ContentPack ReadContentPack(const std::filesystem::path& dir, std::vector<ContentIssue>& issues, bool withMaps = true);

// The game's reader: logs each fault once (warnings as warnings) and gives nothing when any
// fault is an error.
std::optional<ContentPack> LoadContent(const std::filesystem::path& dir);

// Reads one document on its own (`file` names it in the faults).
bool ReadContentFile(const std::filesystem::path& path, const std::string& file, MapDocument& out,
                     std::vector<ContentIssue>& issues);
