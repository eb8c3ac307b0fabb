#include "app/PlayCommands.h"

#include "app/SimDriver.h"
#include "platform/Engine.h"
#include "platform/JsonIO.h"
#include "platform/KeyValueStore.h"
#include "platform/Physics.h"
#include "play/CoreGameManager.h"
#include "play/MapManager.h"
#include "play/PointBlocking.h"
#include "play/PointConfig.h"
#include "records/GameMode.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

engine::Json State(engine::Engine& engine) {
  engine::Json j = engine::Json::object();
  const engine::Scene* scene = engine.scenes().activeScene();
  j["scene"] = scene ? engine::Json(scene->buildIndex()) : engine::Json(nullptr);

  GameManager* gm = GameManager::instance.get();
  j["mode"] = gm ? engine::Json(ToString(gm->currentMode)) : engine::Json(nullptr);
  j["currentLevel"] = gm ? engine::Json(gm->currentLevel) : engine::Json(nullptr);
  j["lvMapComplete"] = gm ? engine::Json(gm->lvMapComplete) : engine::Json(nullptr);
  const auto entry = gm ? gm->CurrentLevel(true) : std::nullopt;
  j["lvName"] = entry ? engine::Json(entry->lvName) : engine::Json(nullptr);

  DataManager* dm = DataManager::instance.get();
  j["progress"] = dm ? engine::Json(dm->CurrentProgress()) : engine::Json(nullptr);
  j["fullProgress"] = dm ? engine::Json(dm->FullProgress()) : engine::Json(nullptr);
  j["areaIndex"] = dm ? engine::Json(dm->CurrentLevelProgress()) : engine::Json(nullptr);

  CoreGameManager* core = CoreGameManager::instance.get();
  j["isWin"] = core ? engine::Json(core->isWin) : engine::Json(nullptr);

  auto& prefs = engine.store();
  j["boosters"] = {{"hint", prefs.GetInt(MyConst::KEY_BOOTSTER_HINT, MyConst::INT_BOOSTER_CONFIG_HINT)},
                   {"compass", prefs.GetInt(MyConst::KEY_BOOTSTER_COMPASS, 0)},
                   {"hour", prefs.GetInt(MyConst::KEY_BOOTSTER_HOUR, 0)}};
  return j;
}

}  // namespace

void RegisterPlayCommands(SimDriver& driver) {
  driver.Register("state", 0, [](SimDriver& d, const SimDriver::Args&) { d.Print(engine::DumpJson(State(d.engine()))); });

  driver.Register("points", 0, [](SimDriver& d, const SimDriver::Args&) {
    MapManager* map = MapManager::instance.get();
    if (!map) return d.Fail("no map is being played");
    const std::uint32_t layers = CoreGameManager::Exists() ? CoreGameManager::instance->layerSelect : engine::kAllLayers;
    engine::Json list = engine::Json::array();
    for (const auto& weak : map->allPoints) {
      const PointConfig* p = weak.get();
      if (!p) continue;
      const engine::Vec3 at = p->node().position();
      list.push_back({{"id", p->itemInfo.id},
                      {"kind", static_cast<int>(p->itemInfo.itemGroup)},
                      {"found", p->itemInfo.isFound},
                      {"live", p->IsLive()},
                      {"blocked", p->IsLive() && IsPointBlocked(*p, layers)},
                      {"x", at.x},
                      {"y", at.y}});
    }
    d.Print(engine::DumpJson(engine::Json{{"points", list}}));
  });
}
