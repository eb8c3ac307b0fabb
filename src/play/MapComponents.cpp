/*
 * Connects a built node tree to the level logic: copies the document's fields to a MapManager on
 * the root, gives each point node a PointConfig, and collects the scenery named for the dark
 * treatment. It relies on the child names BuildMapNodes assigns, so it must run on that function's
 * result.
 */
#include "play/MapComponents.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/AnimatedRenderer.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "play/MapManager.h"
#include "play/PointConfig.h"

namespace {

bool Named(const engine::Node& node, const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), node.name) != names.end();
}

}  // namespace

MapManager& AttachMapComponents(const MapDocument& map, engine::Node& mapRoot, int itemLayer) {
  auto& manager = mapRoot.AddComponent<MapManager>();
  manager.lvName = map.lvName;
  manager.fileDataLevel = map.fileDataLevel;
  manager.dataLevel = map.dataLevel;
  manager.areaImage = map.areaImage;
  manager.lvsProgress = map.lvsProgress;
  manager.layerMap = map.layerMap;
  manager.isMap1Lv1 = map.isMap1Lv1;
  manager.backdrop = map.backdrop.rect;
  if (engine::Node* frame = mapRoot.Find("clampSpecial")) manager.clampSpecial = frame;

  engine::Node* points = mapRoot.Find("Points");
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    const PointDoc& doc = map.allPoints[i];
    // Must match the naming in BuildMapNodes: an empty id at index 3 becomes "point3".
    const std::string name = doc.itemInfo.id.empty() ? "point" + std::to_string(i) : doc.itemInfo.id;
    engine::Node* node = points ? points->Find(name) : nullptr;
    if (!node) {
      // Keep the position in the list: saved ids count on it.
      engine::Log::Error("map " + map.lvName + " has no point node " + name);
      // An empty reference fills the slot. MapManager's loops skip it, and DefaultAllPointData
      // gives it a default ItemInfo.
      manager.allPoints.emplace_back();
      continue;
    }
    node->layer = itemLayer;
    auto& point = node->AddComponent<PointConfig>();
    point.Author(doc);
    manager.allPoints.emplace_back(&point);
  }

  if (engine::Node* scenery = mapRoot.Find("Scenery")) {
    for (const auto& child : scenery->children()) {
      // Only direct children are compared, and one child may enter several lists. A name whose
      // node lacks the expected renderer is passed over silently.
      if (Named(*child, map.allGrayScale))
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) manager.allGrayScale.emplace_back(sprite);
      if (Named(*child, map.anims))
        if (auto* mesh = child->GetComponent<engine::AnimatedRenderer>()) manager.anims.emplace_back(mesh);
      if (Named(*child, map.otherAnim)) manager.otherAnim.emplace_back(child.get());
    }
  }
  return manager;
}
