/*
 * Compares the parts of a map document with each other and gathers every mismatch instead of
 * stopping at the first. One pass over the points checks their ids and counts the points per kind;
 * the requirements are then compared with those counts in both directions. Separate tests of the
 * point table, clamps and zoom limits follow.
 */
#include "records/MapPlayCheck.h"

#include <map>

#include "records/ItemGroup.h"

namespace {

std::string At(const char* path, std::size_t i) { return std::string(path) + "[" + std::to_string(i) + "]"; }

}  // namespace

std::vector<ContentIssue> CheckMapForPlay(const MapDocument& map, const std::string& file) {
  std::vector<ContentIssue> faults;
  auto fault = [&](std::string path, std::string value, std::string message) {
    faults.push_back({file, std::move(path), std::move(value), std::move(message), false});
  };

  std::map<ItemGroup, int32_t> held;
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    const ItemInfo& info = map.allPoints[i].itemInfo;
    const std::string id = "point" + std::to_string(i);
    if (info.id != id) fault(At("$.allPoints", i) + ".itemInfo.id", info.id, "expected " + id);
    // An empty point still has its id checked above, but adds to no count.
    if (info.itemGroup == ItemGroup::NONE) continue;
    ++held[info.itemGroup];
  }
  const auto& reqs = map.fileDataLevel.levelInfos;
  for (std::size_t j = 0; j < reqs.size(); ++j) {
    if (reqs[j].num < 1) continue;
    // The fallback to 0 reports a required kind that no point holds. Each entry is compared with
    // the kind's whole count, so with 5 points, two entries of 2 and 3 for one kind both fail.
    const int32_t count = held.count(reqs[j].itemGroup) ? held.at(reqs[j].itemGroup) : 0;
    if (count != reqs[j].num)
      fault(At("$.fileDataLevel.levelInfos", j) + ".num", std::to_string(reqs[j].num),
            std::to_string(count) + " point(s) hold " + ToString(reqs[j].itemGroup));
  }
  // The reverse direction: the loop above cannot notice a kind that points hold but no requirement
  // names.
  for (const auto& [kind, count] : held)
    if (map.fileDataLevel.GetInfo(kind).num < 1)
      fault("$.allPoints", ToString(kind), std::to_string(count) + " point(s) hold a kind the map does not ask for");
  if (map.fileDataLevel.FullProgress() < 1) fault("$.fileDataLevel.levelInfos", "[]", "the map asks for nothing");
  if (map.dataLevel.itemsInfo.size() != map.allPoints.size())
    fault("$.dataLevel.itemsInfo", std::to_string(map.dataLevel.itemsInfo.size()) + " entries",
          "the default point table needs one entry per point (" + std::to_string(map.allPoints.size()) + ")");
  if (map.clamps.empty()) fault("$.clamps", "[]", "needs at least the rectangle of the whole map");
  // An empty list skips this loop, so it gets just the fault above.
  for (std::size_t k = 0; k < map.clamps.size(); ++k)
    if (map.clamps[k].width <= 0 || map.clamps[k].height <= 0) fault(At("$.clamps", k), "", "a rectangle needs a size");
  if (map.minCamSize <= 0 || map.maxCamSize < map.minCamSize)
    fault("$.minCamSize", std::to_string(map.minCamSize), "zoom limits: 0 < minCamSize <= maxCamSize");
  return faults;
}
