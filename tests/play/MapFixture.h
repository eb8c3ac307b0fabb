#pragma once
// A small hand-built map for the level tests: a backdrop box under everything, one point
// per entry (kind, layer, position) and the requirements that match them.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "play/MapManager.h"
#include "play/PointConfig.h"
#include "records/ItemGroup.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"

namespace testing_support {

constexpr int kItemLayer = 3;  // node layer of the points and their visuals

struct TestPoint {
  ItemGroup kind = ItemGroup::NONE;
  engine::Vec2 position{};
  int32_t layer = 0;  // saved drawing order; 0 keeps the point's own (5)
};

struct TestMap {
  std::string lvName = "Town";
  std::vector<TestPoint> points;
  std::vector<int32_t> lvsProgress;  // empty: the scene's
  std::vector<std::string> areaImage{"area0", "area1", "area2", "area3"};
  bool isMap1Lv1 = false;
  std::vector<LevelInfo> extraRequirements;  // after the counted ones

  // The requirements: one entry per kind, counting its points, in order of first use.
  ItemLevelInfo Requirements() const {
    ItemLevelInfo info;
    for (const TestPoint& p : points) {
      if (p.kind == ItemGroup::NONE) continue;
      auto it = std::find_if(info.levelInfos.begin(), info.levelInfos.end(),
                             [&](const LevelInfo& l) { return l.itemGroup == p.kind; });
      if (it == info.levelInfos.end()) {
        info.levelInfos.push_back({p.kind, 1});
      } else {
        ++it->num;
      }
    }
    for (const LevelInfo& l : extraRequirements) info.levelInfos.push_back(l);
    return info;
  }
};

// Fills `root` as a map template would: the map manager, a backdrop and the points.
inline MapManager& FillMap(engine::Node& root, const TestMap& testMap) {
  auto& map = root.AddComponent<MapManager>();
  map.lvName = testMap.lvName;
  map.fileDataLevel = testMap.Requirements();
  map.lvsProgress = testMap.lvsProgress;
  map.areaImage = testMap.areaImage;
  map.isMap1Lv1 = testMap.isMap1Lv1;
  map.layerMap = engine::LayerBit(0);
  map.backdrop = {-50, -50, 100, 100};  // the backdrop box's extent
  auto& backdrop = root.AddChild("Backdrop");
  backdrop.AddComponent<engine::BoxCollider>().size = {100, 100, 1};
  for (std::size_t i = 0; i < testMap.points.size(); ++i) {
    const TestPoint& tp = testMap.points[i];
    auto& node = root.AddChild("point" + std::to_string(i));
    node.localPosition = {tp.position.x, tp.position.y, 0};
    node.layer = kItemLayer;
    auto& point = node.AddComponent<PointConfig>();
    point.itemInfo = {tp.kind, "point" + std::to_string(i), false, tp.layer};
    point.sortingLayer = 1;
    point.sortingOrder = 5;
    point.collider = ColliderShape::Circle(0.3f);
    map.allPoints.emplace_back(&point);
    map.dataLevel.itemsInfo.push_back(point.itemInfo);
  }
  return map;
}

// A configuration whose catalogue gives every kind used a picture.
inline GameConfig& AddConfig(engine::Scene& scene) {
  auto& config = scene.CreateRoot("GameConfig").AddComponent<GameConfig>();
  for (ItemGroup kind : {ItemGroup::Cat1, ItemGroup::Leaf, ItemGroup::Parrot, ItemGroup::Octopus})
    config.allItemInfo.allGroupInfo.push_back({kind, "emoji:1f431", "kind", "", "", ""});
  config.matHide = "matHide";
  config.matShow = "matShow";
  config.layerItem = engine::LayerBit(kItemLayer);
  return config;
}

// A blocker drawn over `position`, as the map builder makes them.
inline engine::Node& AddBlocker(engine::Node& parent, engine::Vec2 position, std::string name = "HouseBlock") {
  auto& node = parent.AddChild(std::move(name));
  node.localPosition = {position.x, position.y, 0};
  node.AddComponent<engine::SpriteRenderer>().sortingLayer = 4;
  node.AddComponent<engine::BoxCollider2D>().size = {1, 1};
  return node;
}

inline std::vector<PointConfig*> Points(const MapManager& map) {
  std::vector<PointConfig*> points;
  for (const auto& p : map.allPoints) points.push_back(p.get());
  return points;
}

// Sets the game manager as a level card would in a game of one map: every catalogue (and
// the calendar's day 1 of month 1) holds the one entry, played from the "mapTown" template.
inline void PlayOneMap(GameManager& gm, GameMode mode, const std::string& lvName) {
  gm.currentMode = mode;
  gm.currentLevel = 0;
  gm.lvMapComplete = 1;
  LevelMapData entry;
  entry.lvGameMode = mode;
  entry.lvMap = "mapTown";
  entry.lvName = lvName;
  const LevelMapDataScriptable catalogue{{entry}};
  gm.classicLevelData = gm.pairLevelData = gm.timeLevelData = catalogue;
  gm.classicLevelDataWLevel = gm.pairLevelDataWLevel = gm.timeLevelDataWLevel = {catalogue};
  gm.specialLevelData = gm.hardLevelData = catalogue;
  gm.eventDailyMapsDatas = {entry};
  MonthData month;
  month.dailyDatas = {DailyData{1, 1, entry}};
  gm.dailyData.monthDatas = {month};
  gm.lvDaily_Month = gm.lvDaily_Day = 1;
}

}  // namespace testing_support
