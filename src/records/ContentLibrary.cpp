/*
 * Reads the content folder into one ContentPack and gathers the faults in a list. ReadContentPack
 * loads the catalogues first, derives the game's own structures from them, then adds the map
 * documents if asked. LoadContent runs it, logs what it found and withholds the pack on any error.
 * The pack's lookups join catalogue entries to maps by name.
 */
#include "records/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "records/ContentReader.h"

namespace content_detail {

namespace {
template <class J>
std::string Shortened(const J& value) {
  // Counts the dots too: a 70-byte dump keeps 57 bytes and gains "...", 60 in all.
  constexpr std::size_t kLongest = 60;
  std::string text = engine::DumpJson(value);
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}
}  // namespace

std::string Excerpt(const engine::Json& value) { return Shortened(value); }
std::string Excerpt(const engine::PlainJson& value) { return Shortened(value); }

}  // namespace content_detail

std::string ToString(const ContentIssue& issue) {
  std::string line = issue.file + ": " + issue.path;
  if (!issue.value.empty()) line += " = " + issue.value;
  line += ": ";
  if (issue.isWarning) line += "warning: ";
  return line + issue.message;
}

namespace {

// `text` is assigned only after the read succeeded, so a failure leaves it untouched.
bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = buffer.str();
  return true;
}

template <class T>
bool ReadDocument(const std::filesystem::path& path, const std::string& file, T& out,
                  std::vector<ContentIssue>& issues) {
  std::string text;
  if (!ReadText(path, text)) {
    issues.push_back({file, "$", "", "cannot read the file", false});
    return false;
  }
  // Picked at compile time by type: map documents take the unordered reader, the catalogues and
  // settings the other.
  if constexpr (std::is_same_v<T, MapDocument>)
    return ReadUnorderedContentText(text, file, out, issues);
  else
    return ReadContentText(text, file, out, issues);
}

}  // namespace

bool ReadContentFile(const std::filesystem::path& path, const std::string& file, MapDocument& out,
                     std::vector<ContentIssue>& issues) {
  return ReadDocument(path, file, out, issues);
}

const MapDocument* ContentPack::FindMap(std::string_view lvMap) const {
  const auto it = maps.find(lvMap);
  return it == maps.end() ? nullptr : &it->second;
}

// Returns a reference into either `map` or this pack, so both must outlive its use.
const std::vector<int32_t>& ContentPack::AreaThresholds(const MapDocument& map) const {
  return map.lvsProgress.empty() ? settings.lvsProgress : map.lvsProgress;
}

std::vector<ItemLevelInfo> ContentPack::AllLevel() const {
  std::vector<ItemLevelInfo> all;
  for (const LevelMapData& entry : levels.classicLevelData.allMap) {
    const MapDocument* map = FindMap(entry.lvMap);
    all.push_back(map ? map->fileDataLevel : ItemLevelInfo{});
  }
  return all;
}

ContentPack ReadContentPack(const std::filesystem::path& dir, std::vector<ContentIssue>& issues, bool withMaps) {
  namespace files = content_files;
  ContentPack pack;
  pack.root = dir;
  // The results are not checked: a failed document adds its issues, and the remaining ones are
  // still read.
  ReadDocument(dir / files::kKinds, files::kKinds, pack.kinds, issues);
  ReadDocument(dir / files::kLevels, files::kLevels, pack.levels, issues);
  ReadDocument(dir / files::kCalendar, files::kCalendar, pack.calendar, issues);
  ReadDocument(dir / files::kDailyEvent, files::kDailyEvent, pack.dailyEvent, issues);
  ReadDocument(dir / files::kSeasonalEvent, files::kSeasonalEvent, pack.seasonalEvent, issues);
  ReadDocument(dir / files::kChests, files::kChests, pack.chests, issues);
  ReadDocument(dir / files::kLoginRewards, files::kLoginRewards, pack.loginRewards, issues);
  ReadDocument(dir / files::kSceneSettings, files::kSceneSettings, pack.settings, issues);

  for (const KindEntry& kind : pack.kinds.kinds) {
    // The braces fill by position, and sprite comes before name here, the reverse of KindEntry; a
    // swap of the two strings would still compile.
    pack.itemGroupInfo.allGroupInfo.push_back(
        {kind.itemGroup, kind.itemSprite, kind.itemName, kind.anim, kind.itemUI, kind.fxFound});
  }
  pack.dailyData.monthDatas = pack.calendar.monthDatas;
  if (!withMaps) return pack;

  // Sorted, so faults come out in the same order on every machine.
  std::vector<std::filesystem::path> mapFiles;
  std::error_code ec;
  // The error_code forms report a missing folder or a failed step through `ec` instead of
  // throwing; paths gathered before a failure are still read below.
  for (std::filesystem::directory_iterator it(dir / files::kMapsFolder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() == ".json") mapFiles.push_back(it->path());
  }
  if (ec) issues.push_back({files::kMapsFolder, "$", "", "cannot list the map documents: " + ec.message(), false});
  std::sort(mapFiles.begin(), mapFiles.end());
  for (const std::filesystem::path& path : mapFiles) {
    const std::string file = std::string(files::kMapsFolder) + "/" + path.filename().string();
    MapDocument map;
    ReadDocument(path, file, map, issues);
    // Keyed by stem, so maps/harbour.json is found as "harbour"; a map that failed to read is
    // entered too, and its issue tells the caller.
    pack.maps.emplace(path.stem().string(), std::move(map));
  }
  return pack;
}

std::optional<ContentPack> LoadContent(const std::filesystem::path& dir) {
  std::vector<ContentIssue> issues;
  ContentPack pack = ReadContentPack(dir, issues);
  // The decision waits until the loop ends so that every issue is logged, not just the first
  // error.
  bool failed = false;
  for (const ContentIssue& issue : issues) {
    if (issue.isWarning) {
      engine::Log::Warning("content: " + ToString(issue));
    } else {
      engine::Log::Error("content: " + ToString(issue));
      failed = true;
    }
  }
  if (failed) return std::nullopt;
  return pack;
}
