/*
 * Reads one map document, changes its points in memory and writes it back to the same path.
 * RunBake parses the arguments and runs one operation: a bake, or a clearing pass, which needs no
 * kinds file. For a bake it loads the kinds into a catalogue, BakeMap fills and numbers the
 * points, and AddMissingClues then writes clues for the new items. A failed read or bake returns
 * before the output is opened, so the map on disk stays as it was.
 */
#include "tools/Bake.h"

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "records/ContentLibrary.h"
#include "records/ContentReader.h"
#include "state/GameHelper.h"
#include "tools/Clues.h"
#include "tools/ContentDir.h"

namespace {

// Setup as the game does it, for previews: the kind's picture, and its found effect.
void PlaceVisual(PointDoc& point, const ItemGroupInfo& kinds) {
  // An empty point keeps the picture and found effect it already has.
  if (point.itemInfo.itemGroup == ItemGroup::NONE) return;
  const ItemGroupInfoStruct& entry = kinds.GetInfo(point.itemInfo.itemGroup);
  point.placed = entry.anim.empty() ? entry.itemSprite : entry.anim;
  point.canFxFound = !entry.fxFound.empty();
  point.fxFound = entry.fxFound;
}

}  // namespace

bool BakeMap(MapDocument& map, const ItemGroupInfo& kinds, std::string& error, std::ostream* log) {
  // Dropping the stream here lets each later test of log cover both a quiet map and a caller that
  // passed none.
  if (!map.isLog) log = nullptr;
  // What the requirements still miss, kind by kind in requirement order.
  std::vector<std::pair<ItemGroup, int32_t>> missing;
  for (const LevelInfo& need : map.fileDataLevel.levelInfos) {
    if (need.num >= 1) missing.emplace_back(need.itemGroup, need.num);
  }
  int32_t empty = 0;
  for (const PointDoc& point : map.allPoints) {
    if (point.itemInfo.itemGroup == ItemGroup::NONE) {
      ++empty;
      continue;
    }
    // The count drops for each point already holding the kind: 3 required and 2 held leaves 1 to
    // place, while 1 required and 3 held gives -2, which fills nothing and is logged as 2 more
    // than required.
    for (auto& [kind, count] : missing) {
      if (kind == point.itemInfo.itemGroup) --count;
    }
  }
  std::vector<ItemGroup> fill;
  for (const auto& [kind, count] : missing) {
    for (int32_t k = 0; k < count; ++k) fill.push_back(kind);
    if (count < 0 && log) *log << "bake: " << -count << " more point(s) hold " << ToString(kind) << " than required\n";
  }
  // Checked before the first write to the map, so a refusal leaves nothing half filled.
  if (static_cast<int32_t>(fill.size()) > empty) {
    error = std::to_string(fill.size()) + " item(s) still to place but only " + std::to_string(empty) + " empty point(s)";
    return false;
  }
  // The kinds are shuffled, not the points: empty points fill in list order, so those left over
  // are the last empty ones.
  GameHelper::Shuffle(fill);

  std::size_t next = 0;
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    PointDoc& point = map.allPoints[i];
    // The id follows the position, so reordering allPoints renames points at the next bake.
    point.itemInfo.id = "point" + std::to_string(i);
    if (point.itemInfo.itemGroup == ItemGroup::NONE && next < fill.size()) point.itemInfo.itemGroup = fill[next++];
  }
  // Must follow the fill, or the items placed just now would get no picture.
  if (map.isGen) {
    for (PointDoc& point : map.allPoints) PlaceVisual(point, kinds);
  }
  // Rebuilt once ids and kinds are final, in the order of allPoints, empty points included.
  map.dataLevel.itemsInfo.clear();
  for (const PointDoc& point : map.allPoints) map.dataLevel.itemsInfo.push_back(point.itemInfo);
  if (log) {
    *log << "bake: " << map.allPoints.size() << " point(s) numbered, " << fill.size() << " filled, "
         << empty - static_cast<int32_t>(fill.size()) << " left empty" << (map.isGen ? ", visuals placed" : "") << '\n';
  }
  return true;
}

void ClearPoints(MapDocument& map, bool hard) {
  // A soft clear keeps the kinds, so the next bake counts them as already placed.
  hard = hard || map.isHardClear;
  for (PointDoc& point : map.allPoints) {
    point.itemInfo.id.clear();
    point.placed.clear();
    if (hard) {
      point.itemInfo.itemGroup = ItemGroup::NONE;
      point.canFxFound = false;
      point.fxFound.clear();
    }
  }
}

void ClearRandomPoints(MapDocument& map, bool clearIds) {
  for (int32_t position : map.allRandomPoint) {
    if (position < 0 || static_cast<std::size_t>(position) >= map.allPoints.size()) continue;
    PointDoc& point = map.allPoints[static_cast<std::size_t>(position)];
    point.itemInfo.itemGroup = ItemGroup::NONE;
    point.placed.clear();
    if (clearIds) point.itemInfo.id.clear();
  }
}

void RemoveVisuals(MapDocument& map) {
  for (PointDoc& point : map.allPoints) point.placed.clear();
}

// Returns 2 for a bad command line, 1 when reading, baking or writing fails, and 0 on success.
int RunBake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* kUsage =
      "usage: spyglass content bake MAP.json [--seed N] [--content DIR] [--clear|--hard-clear|--clear-random|--remove-visuals]\n";
  std::string path, operation = "bake";
  std::filesystem::path contentDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--seed" && i + 1 < args.size()) {
      try {
        GameHelper::SeedRandom(static_cast<std::uint32_t>(std::stoul(args[++i])));
      } catch (...) {
        err << "bake: --seed takes a whole number\n" << kUsage;
        return 2;
      }
    } else if (a == "--content" && i + 1 < args.size()) {
      contentDir = args[++i];
    } else if (a == "--clear" || a == "--hard-clear" || a == "--clear-random" || a == "--remove-visuals") {
      // Without its dashes "--hard-clear" becomes "hard-clear", the name tested below; the last
      // operation given wins.
      operation = a.substr(2);
    } else if (!a.starts_with("--") && path.empty()) {
      path = a;
    } else {
      err << "bake: unexpected " << a << '\n' << kUsage;
      return 2;
    }
  }
  if (path.empty()) {
    err << kUsage;
    return 2;
  }
  std::vector<ContentIssue> issues;
  MapDocument map;
  if (!ReadContentFile(path, path, map, issues)) {
    for (const ContentIssue& issue : issues) err << ToString(issue) << '\n';
    return 1;
  }
  if (operation == "clear") {
    ClearPoints(map, false);
  } else if (operation == "hard-clear") {
    ClearPoints(map, true);
  } else if (operation == "clear-random") {
    ClearRandomPoints(map, false);
  } else if (operation == "remove-visuals") {
    RemoveVisuals(map);
  } else {
    // The kinds come from the content folder the map lies in (content/maps/x.json).
    if (contentDir.empty()) {
      // Two steps up: content/maps/x.json gives content, while maps/x.json gives an empty path,
      // which stands for the working directory.
      const std::filesystem::path parent = std::filesystem::path(path).parent_path().parent_path();
      contentDir = std::filesystem::exists(parent / content_files::kKinds) ? parent : DefaultContentDir();
    }
    KindsDocument kinds;
    std::ifstream in(contentDir / content_files::kKinds, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || !ReadContentText(text.str(), content_files::kKinds, kinds, issues)) {
      err << "bake: cannot read " << (contentDir / content_files::kKinds).string() << '\n';
      for (const ContentIssue& issue : issues) err << ToString(issue) << '\n';
      return 1;
    }
    ItemGroupInfo catalogue;
    for (const KindEntry& k : kinds.kinds)
      catalogue.allGroupInfo.push_back({k.itemGroup, k.itemSprite, k.itemName, k.anim, k.itemUI, k.fxFound});
    std::string error;
    if (!BakeMap(map, catalogue, error, &out)) {
      err << "bake " << path << ": " << error << "; nothing written\n";
      return 1;
    }
    // A map with clues stays whole: the items the bake placed anew get theirs too.
    if (const int missing = AddMissingClues(map, 1); missing > 0)
      out << "bake " << path << ": " << missing << " item(s) have no landmark near enough for a clue\n";
  }
  // Opening truncates the file, so this waits until the whole operation has succeeded.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << ToJson(map);
  if (!file) {
    err << "bake: cannot write " << path << '\n';
    return 1;
  }
  out << operation << ' ' << path << ": done\n";
  return 0;
}
