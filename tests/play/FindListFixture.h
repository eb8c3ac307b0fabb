#pragma once
// A play scene for the find-list tests: an interface on a 1080 × 1920 screen with the find
// list built into it, a camera, and the progress store playing a hand-built map with
// eight kinds (more than the strip shows at once).
#include <string>
#include <vector>

#include "platform/UiSupport.h"
#include "platform/Engine.h"
#include "play/FindListUi.h"
#include "play/ItemHunt.h"
#include "play/MapFixture.h"
#include "play/ScrollControl.h"
#include "records/LevelMapData.h"
#include "state/DataManager.h"
#include "state/GameManager.h"

namespace testing_support {

// Traveler, Businessman, Papers, Cat1 x3, Leaf x2, Parrot, BlueBird, Radio1; Octopus is
// required 0 times.
inline TestMap EightKinds(int pairFactor = 1) {
  TestMap m;
  float x = 0;
  auto add = [&](ItemGroup kind, int count) {
    for (int i = 0; i < count * pairFactor; ++i) m.points.push_back({kind, {x++, 0}});
  };
  add(ItemGroup::Traveler, 1);
  add(ItemGroup::Businessman, 1);
  add(ItemGroup::Papers, 1);
  add(ItemGroup::Cat1, 3);
  add(ItemGroup::Leaf, 2);
  add(ItemGroup::Parrot, 1);
  add(ItemGroup::BlueBird, 1);
  add(ItemGroup::Radio1, 1);
  m.lvsProgress = {100, 100, 100, 0};
  m.extraRequirements = {{ItemGroup::Octopus, 0}};
  return m;
}

struct FindListScene {
  UiScene ui{1080, 1920};
  GameManager& gm;
  GameConfig* config = nullptr;
  DataManager* dm = nullptr;
  MapManager* map = nullptr;
  FindListUi list;

  explicit FindListScene(GameMode mode, const TestMap& testMap = EightKinds())
      : gm(ui.scene().CreateRoot("GameManager").AddComponent<GameManager>()) {
    ui.AddCamera();
    ui.engine.Frame();
    PlayOneMap(gm, mode, testMap.lvName);
    config = &AddConfig(ui.scene());
    for (ItemGroup kind : {ItemGroup::Traveler, ItemGroup::Businessman, ItemGroup::Papers, ItemGroup::BlueBird,
                           ItemGroup::Radio1})
      config->allItemInfo.allGroupInfo.push_back({kind, "emoji:1f4e6", ToString(kind), "", "", ""});
    config->itemHunt = kItemHuntTemplate;
    RegisterFindListTemplates(ui.engine.templates());
    ui.engine.templates().Register("mapTown", [testMap](engine::Node& root) { FillMap(root, testMap); });
    list = BuildFindListUi(ui.canvasNode, ui.canvasNode);
  }

  // Places the map and builds the list, as the progress store's start does.
  void Start() {
    dm = &ui.scene().CreateRoot("DataManager").AddComponent<DataManager>();
    ui.engine.Frame();
    map = MapManager::instance.get();  // the progress store has built the list by now
    ui.engine.Frame();
  }

  ScrollControl& scroll() { return *list.scroll; }
  // A find as the point reports it: recorded, then the list scrolls to the kind.
  void Find(std::size_t point) {
    PointConfig& p = *map->allPoints.at(point);
    p.FoundItem();
    scroll().ScroolTo(p.itemInfo.itemGroup, false);
  }
  std::size_t FirstLive(ItemGroup kind) const {
    for (std::size_t i = 0; i < map->allPoints.size(); ++i)
      if (map->allPoints[i]->itemInfo.itemGroup == kind && map->allPoints[i]->IsLive()) return i;
    return map->allPoints.size();
  }
  void FindKind(ItemGroup kind) { Find(FirstLive(kind)); }

  ItemHunt& Entry(ItemGroup kind) { return *scroll().dicRectItems.at(kind)->node().GetComponent<ItemHunt>(); }
  std::vector<ItemGroup> Order() {
    std::vector<ItemGroup> order;
    for (ItemHunt* h : scroll().Entries()) order.push_back(h->itemInfo.itemGroup);
    return order;
  }
  float EntryScreenX(ItemGroup kind) { return Entry(kind).node().GetComponent<engine::RectTransform>()->screenRect().center().x; }
  float StripMiddleX() { return scroll().ScreenPosition().x; }
};

}  // namespace testing_support
