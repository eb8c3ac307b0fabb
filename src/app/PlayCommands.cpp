/*
 * Gives the headless driver its commands for playing: start a level, steer the fake network, tap
 * or drag things on the map, and print the game's state, points and camera as JSON. The handlers
 * reach the game through its managers' shared instances and check for those they depend on, since
 * a script may run a command before the boot or outside a map. Point gestures first move the
 * camera with BringIntoView, then feed touch input and run frames, so the game meets them as it
 * would a finger. The printing commands run no frames.
 */
#include "app/PlayCommands.h"

#include "app/InputCommands.h"
#include "app/ScriptNumbers.h"
#include "app/ServiceCommands.h"
#include "app/SimDriver.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "daily/EventConst.h"
#include "daily/EventManager.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "play/CameraControl.h"
#include "state/LevelChoice.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/JsonIO.h"
#include "platform/KeyValueStore.h"
#include "platform/Physics.h"
#include "play/CoreGameManager.h"
#include "play/LookRecorder.h"
#include "play/MapManager.h"
#include "play/PanelTime.h"
#include "play/PointBlocking.h"
#include "play/PointConfig.h"
#include "records/GameMode.h"
#include "screens/ButtonChest.h"
#include "screens/UIManager.h"
#include "state/DataManager.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

// Builds the snapshot for `state`. Each top-level key is written in every situation, with null
// where its manager does not exist or its mode is not being played, so a script can match a line
// without knowing which scene is up.
engine::Json State(engine::Engine& engine) {
  engine::Json j = engine::Json::object();
  const engine::Scene* scene = engine.scenes().activeScene();
  j["scene"] = scene ? engine::Json(scene->buildIndex()) : engine::Json(nullptr);

  GameManager* gm = GameManager::instance.get();
  j["mode"] = gm ? engine::Json(ToString(gm->currentMode)) : engine::Json(nullptr);
  j["currentLevel"] = gm ? engine::Json(gm->currentLevel) : engine::Json(nullptr);
  j["lvMapComplete"] = gm ? engine::Json(gm->lvMapComplete) : engine::Json(nullptr);
  // Empty both without a game manager and when the manager has no entry for the current level;
  // lvName is null in either case.
  const auto entry = gm ? gm->CurrentLevel(true) : std::nullopt;
  j["lvName"] = entry ? engine::Json(entry->lvName) : engine::Json(nullptr);

  DataManager* dm = DataManager::instance.get();
  UIManager* ui = UIManager::instance.get();
  j["progress"] = dm ? engine::Json(dm->CurrentProgress()) : engine::Json(nullptr);
  j["fullProgress"] = dm ? engine::Json(dm->FullProgress()) : engine::Json(nullptr);
  j["areaIndex"] = dm ? engine::Json(dm->CurrentLevelProgress()) : engine::Json(nullptr);

  CoreGameManager* core = CoreGameManager::instance.get();
  j["isWin"] = core ? engine::Json(core->isWin) : engine::Json(nullptr);
  auto& prefs = engine.store();
  // Read from the store and not from a manager, so the counts are there even before the boot. A
  // hint count never stored reads as the configured starting number, the other two as 0.
  j["boosters"] = {{"hint", prefs.GetInt(MyConst::KEY_BOOTSTER_HINT, MyConst::INT_BOOSTER_CONFIG_HINT)},
                   {"compass", prefs.GetInt(MyConst::KEY_BOOTSTER_COMPASS, 0)},
                   {"hour", prefs.GetInt(MyConst::KEY_BOOTSTER_HOUR, 0)}};
  // The clock shows on timed maps only.
  const GameMode mode = gm ? gm->currentMode : GameMode::NONE;
  // Without a game manager the mode is NONE, so this is false and the timer prints as null. It is
  // also null in an untimed mode, even if a PanelTime is still around.
  const bool timed = mode == GameMode::TIME || mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY;
  const PanelTime* timer = timed ? PanelTime::instance.get() : nullptr;
  j["timer"] = timer ? engine::Json{{"remain", timer->remainTime}, {"paused", timer->isPause}} : engine::Json(nullptr);
  if (core) {
    // The target can be unset while the core manager exists; only `target` is null then, not the
    // whole compass.
    const PointConfig* target = core->targetPoint.get();
    j["compass"] = {{"active", core->activeCompass},
                    {"target", target ? engine::Json(target->itemInfo.id) : engine::Json(nullptr)},
                    {"shaking", core->isCompasShaking}};
  } else {
    j["compass"] = nullptr;
  }

  // The calendar day of DAILY play; the run's map, seconds and the day's best in EVENT_DAILY.
  j["daily"] = mode == GameMode::DAILY ? engine::Json{{"day", gm->lvDaily_Day}, {"month", gm->lvDaily_Month}, {"year", gm->lvDaily_Year}}
                                       : engine::Json(nullptr);
  // This mode can only have come from gm, so gm is not null inside the branch. A best of 0 or less
  // prints as null and not as a time.
  if (mode == GameMode::EVENT_DAILY) {
    const int32_t best = DataManager2::Exists() ? DataManager2::instance->gameSave.dailyEventCompleteTime : 0;
    j["event"] = {{"map", gm->currentEventDailyMapIndex},
                  {"elapsed", gm->timeTotalPlayed},
                  {"best", best > 0 ? engine::Json(best) : engine::Json(nullptr)}};
  } else {
    j["event"] = nullptr;
  }

  // The chest being filled; "locked" while the cycle is closed after its last chest.
  if (dm) {
    const ChestInfo chest = dm->CurrentChest();
    // The text is taken from the chest button when there is one, so a script sees what the player
    // sees. If the chests panel, the button or its label is absent, the data manager's own text
    // stands in.
    const ButtonChest* button = ui && ui->chests() ? ui->chests()->refs.btChest.get() : nullptr;
    const std::string text = button && button->txtChestProgress ? button->txtChestProgress->text : dm->GetcurrentChestProgressText();
    j["chest"] = {{"index", dm->currentChest}, {"progress", dm->CurrentChestProgress()}, {"rank", chest.chestRank},
                  {"text", text}, {"locked", dm->IsChestCycleClosed()}};
  } else {
    j["chest"] = nullptr;
  }

  // The seasonal event: running, which periods are open, and the special-item balance.
  if (const EventManager* rules = EventManager::instance.get()) {
    // Quests and rewards are reported open only while the event itself is on, whatever their own
    // end checks say. The item balance is printed either way.
    const bool on = rules->CheckIsOnEvent();
    j["seasonal"] = {{"on", on},
                     {"quests", on && !rules->CheckQuestEnd()},
                     {"rewards", on && !rules->CheckRewardEnd()},
                     {"items", EventManager::StoredCount(EventConst::KEY_NUM_SPEC_ITEMS)}};
  } else {
    j["seasonal"] = nullptr;
  }
  // Last, so the lines scripts already match keep their order. Three places are plenty for
  // a share, and keep the line readable.
  j["looked"] = LookRecorder::Grid() ? engine::Json(std::round(LookRecorder::LookedShare() * 1000.0) / 1000.0)
                                     : engine::Json(nullptr);
  return j;
}


// A quick tap where a player's finger would land: down, one frame, up, one frame.
void QuickTap(SimDriver& d, engine::Vec2 screen) {
  engine::Input().FingerDown(0, screen);
  d.Frames(1);
  // The second frame lets the game handle the lift before the next command; without it the
  // finger's release would wait for whatever runs frames next.
  engine::Input().FingerUp(0, screen);
  d.Frames(1);
}

// The left and top limits belong to the screen, the right and bottom ones do not: at a width of
// 1080, x may be 0 but not 1080.
bool OnScreen(engine::Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) && p.y < static_cast<float>(engine::Screen::height());
}

// The first point with this id, or null when no map is up or nothing matches. Entries whose point
// is gone are skipped. Found or blocked points are returned too, and the pointer is borrowed from
// the map, so do not hold it across frames.
PointConfig* FindPoint(const std::string& id) {
  if (!MapManager::Exists()) return nullptr;
  for (const auto& weak : MapManager::instance->allPoints)
    if (weak && weak->itemInfo.id == id) return weak.get();
  return nullptr;
}

// Brings the point into view as a pan would (centred, then clamped); its screen position,
// or nothing (with the failure told) when it cannot be brought where a finger reaches it.
std::optional<engine::Vec2> BringIntoView(SimDriver& d, PointConfig& point) {
  // Runs no frames, so the point cannot change between finding it and touching it. The camera
  // stays where this leaves it, zoom included, also after a failure.
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    d.Fail("no camera");
    return std::nullopt;
  }
  const engine::Vec3 at = point.node().position();
  // Keeps the camera's own z and moves only x and y. The clamp may stop it short of the point, so
  // the screen position is worked out after the move instead of being taken as the centre.
  auto bringIntoView = [&] {
    engine::Vec3 target{at.x, at.y, camera->node().position().z};
    if (CameraControl::Exists()) target = CameraControl::instance->ClampCamera(target);
    camera->node().SetPosition(target);
    return camera->WorldToScreenPoint(at).xy();
  };
  engine::Vec2 screen = bringIntoView();
  // Near the edge of the open area the interface may cover it; a player zooms in.
  if ((!OnScreen(screen) || engine::Input().IsOverUi(screen)) && CameraControl::Exists()) {
    // The second try uses the closest zoom the player is allowed, and clamps and projects again
    // because both results belong to the old view.
    camera->orthographicSize = CameraControl::instance->minCamSize;
    screen = bringIntoView();
  }
  if (!OnScreen(screen)) {
    d.Fail("point " + point.itemInfo.id + " cannot be brought into view");
    return std::nullopt;
  }
  // A finger here would press the interface instead of the map, so the command fails and tells
  // where the point ended up.
  if (engine::Input().IsOverUi(screen)) {
    d.Fail("point " + point.itemInfo.id + " lies under the interface at " + std::to_string(static_cast<int>(screen.x)) +
           " " + std::to_string(static_cast<int>(screen.y)));
    return std::nullopt;
  }
  return screen;
}

// Does nothing more when the point cannot be reached, since BringIntoView has already told the
// failure.
void TapPoint(SimDriver& d, PointConfig& point) {
  if (const std::optional<engine::Vec2> screen = BringIntoView(d, point)) QuickTap(d, *screen);
}

// The rectangle the view may show now: the camera's clamp once set, else everything.
bool InPlayableRect(engine::Vec2 p) {
  // With no camera control, or a clamp whose width and height are both still zero, every place
  // counts as playable; otherwise a point outside the rectangle is passed over by tap-next.
  if (!CameraControl::Exists()) return true;
  const engine::Rect& r = CameraControl::instance->clamp;
  return (r.width <= 0 && r.height <= 0) || r.Contains(p);
}

}  // namespace

// The number after each name is the least count of arguments: `net` is registered with 1 yet looks
// for a second itself. Handlers may therefore index that many without checking, and must test the
// size before going further.
void RegisterPlayCommands(SimDriver& driver) {
  driver.Register("play-level", 3, [](SimDriver& d, const SimDriver::Args& a) {
    const auto mode = ParseGameMode(a[0]);
    long long index = 0, level = 0;
    // The index is held to the int32 range and the level to 1 to 3, so the narrowing casts below
    // lose nothing.
    if (!mode || !ParseWhole(a[1], 0, INT32_MAX, index) || !ParseWhole(a[2], 1, 3, level))
      return d.Fail("play-level needs MODE (CLASSIC, PAIR, TIME, SPECIAL, DARK) INDEX LEVEL (1 to 3)");
    if (!GameManager::Exists()) return d.Fail("no game manager: the boot has not run");
    // The choice must be made before the scene is loaded, and when there is no such map the
    // present scene stays.
    if (!ChooseLevel(*GameManager::instance, *mode, static_cast<int32_t>(index), static_cast<int32_t>(level)))
      return d.Fail("no " + a[0] + " map at index " + a[1]);
    d.engine().scenes().LoadScene(MyConst::SCENE_GAME);
    d.Frames(2);  // the switch, then the scene's first frame
  });

  // The fake network every outside request goes to: on (everything answers at once) or off,
  // how long answers take, and which endpoint fails, until the next `net on`.
  driver.Register("net", 1, [](SimDriver& d, const SimDriver::Args& a) {
    engine::FakeNetwork* net = engine::FakeNet();
    if (!net) return d.Fail("the run has no fake network");
    using Endpoint = engine::FakeNetwork::Endpoint;
    if (a[0] == "on" || a[0] == "off") {
      // Going off leaves the latency and the failing endpoints as they were; going on clears them
      // all, so `net on` is the way back to a network that answers at once.
      net->online = a[0] == "on";
      if (net->online) {
        net->latencySeconds = 0;
        net->geolocationExtraSeconds = 0;
        for (Endpoint e : {Endpoint::WebSite, Endpoint::WorldTime, Endpoint::Probe, Endpoint::Geolocation})
          net->SetFailing(e, false);
      }
    } else if (a[0] == "slow") {
      double s = -1;
      // A missing number gets the same message as a malformed one, and the latency is left
      // unchanged.
      if (a.size() < 2 || !ParseDecimal(a[1], 0, 3600, s)) return d.Fail("net slow needs a number of seconds from 0 to 3600");
      net->latencySeconds = s;
    } else if (a[0] == "fail") {
      // "all" satisfies each of the three tests below. It does not cover geolocation, which has
      // its own `net geo`, although `net on` resets that endpoint too.
      const std::string which = a.size() < 2 ? "" : a[1];
      if (which == "date" || which == "all") net->SetFailing(Endpoint::WebSite, true);
      if (which == "world" || which == "all") net->SetFailing(Endpoint::WorldTime, true);
      if (which == "probe" || which == "all") net->SetFailing(Endpoint::Probe, true);
      if (which != "date" && which != "world" && which != "probe" && which != "all")
        return d.Fail("net fail needs date, world, probe or all");
    } else if (a[0] == "geo") {
      if (!SetGeolocation(*net, a.size() < 2 ? "" : d.RawFrom(1)))
        return d.Fail("net geo needs a region, no-region, none or slow");
    } else {
      d.Fail("net needs on, off, slow S, fail date|world|probe|all or geo REGION|no-region|none|slow");
    }
  });
  // What the network says the time is; the device clock (`clock`) stays where it is.
  driver.Register("net-time", 1, [](SimDriver& d, const SimDriver::Args& a) {
    engine::FakeNetwork* net = engine::FakeNet();
    if (!net) return d.Fail("the run has no fake network");
    // A copy of the engine's clock turns the text into UTC microseconds. Setting the time on the
    // copy is what leaves the run's own clock alone.
    engine::Clock reading = d.engine().clock();
    if (!reading.SetDeviceTime(a[0])) return d.Fail("net-time needs a date-time such as 2026-12-22T10:00:00");
    net->SetTime(reading.UtcMicroseconds());
  });

  driver.Register("tap-point", 1, [](SimDriver& d, const SimDriver::Args& a) {
    // Unlike tap-next this does not ask whether the point is live or blocked, so a script can also
    // try a tap that the game should ignore.
    PointConfig* point = FindPoint(a[0]);
    if (!point) return d.Fail("no point " + a[0] + " on the map being played");
    TapPoint(d, *point);
  });

  // A drag that starts on the point's item: brought into view as for tap-point, then one
  // finger moves DX DY pixels over S seconds.
  driver.Register("drag-point", 4, [](SimDriver& d, const SimDriver::Args& a) {
    PointConfig* point = FindPoint(a[0]);
    if (!point) return d.Fail("no point " + a[0] + " on the map being played");
    double dx = 0, dy = 0, seconds = 0;
    // Checked before the camera is moved, so a malformed command leaves the view alone.
    if (!ParseDecimal(a[1], -1e6, 1e6, dx) || !ParseDecimal(a[2], -1e6, 1e6, dy) || !ParseDecimal(a[3], 0, 3600, seconds))
      return d.Fail("drag-point needs ID, DX DY in screen pixels and S seconds (at most 3600)");
    const std::optional<engine::Vec2> from = BringIntoView(d, *point);
    if (!from) return;
    // The end is counted from where the point landed on screen and may lie outside it. With S of
    // 0.5 the finger takes 30 moves, and with the frames for the press and the lift the drag runs
    // 32.
    Drag(d, *from, *from + engine::Vec2{static_cast<float>(dx), static_cast<float>(dy)}, static_cast<float>(seconds));
  });

  // The main camera: its zoom (orthographic size), position, and the player's zoom range.
  driver.Register("camera", 0, [](SimDriver& d, const SimDriver::Args&) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return d.Fail("no camera");
    engine::Json out = engine::Json::object();
    out["size"] = camera->orthographicSize;
    out["x"] = camera->node().position().x;
    out["y"] = camera->node().position().y;
    // Without a camera control only the zoom range is null; size and position still print.
    const CameraControl* control = CameraControl::instance.get();
    out["nearest"] = control ? engine::Json(control->minCamSize) : engine::Json(nullptr);
    out["farthest"] = control ? engine::Json(control->FarthestZoom()) : engine::Json(nullptr);
    d.Print(engine::DumpJson(out));
  });

  driver.Register("tap-next", 0, [](SimDriver& d, const SimDriver::Args&) {
    if (!MapManager::Exists()) return d.Fail("no map is being played");
    // The layers the game itself selects on, so that "blocked" means here what it means to a
    // player's tap; without a core manager all layers count.
    const std::uint32_t layers = CoreGameManager::Exists() ? CoreGameManager::instance->layerSelect : engine::kAllLayers;
    // In PAIR play a player goes on from a selected item to its twin.
    const PointConfig* selected = CoreGameManager::Exists() ? CoreGameManager::instance->point1.get() : nullptr;
    // Takes the first fitting point in the map's own order, which makes the choice repeatable from
    // run to run for the same map.
    for (const auto& weak : MapManager::instance->allPoints) {
      PointConfig* p = weak.get();
      if (!p || !p->IsLive() || IsPointBlocked(*p, layers) || !InPlayableRect(p->node().position().xy())) continue;
      // With an item selected, the item itself and those of other groups are passed over. With
      // nothing selected any live point will do.
      if (selected && (p == selected || p->itemInfo.itemGroup != selected->itemInfo.itemGroup)) continue;
      // The search ends with the first fit: if that point cannot be brought into view the command
      // fails and does not try the next.
      return TapPoint(d, *p);
    }
    d.Fail("no live point to tap in the open area");
  });

  // Looks for a spot in the middle of the screen, on a coarse grid, where no collider answers.
  driver.Register("tap-empty", 0, [](SimDriver& d, const SimDriver::Args&) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return d.Fail("no camera");
    const auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (int row = 0; row < 9; ++row) {
      for (int col = 0; col < 9; ++col) {
        // Nine columns from 0.2 to 0.8 of the width and nine rows from 0.3 to 0.7 of the height;
        // on a 1080 by 1920 screen x runs from 216 to 864 and y from 576 to 1344.
        const engine::Vec2 screen{w * (0.2f + 0.075f * static_cast<float>(col)), h * (0.3f + 0.05f * static_cast<float>(row))};
        if (engine::Input().IsOverUi(screen)) continue;
        const engine::Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
        // The ray has no direction, so it asks about this one spot. All layers are tested, because
        // a collider the game does not select on still makes the spot not empty.
        if (d.engine().physics().Raycast2D(world, {0, 0}, CoreGameManager::kRayDistance, engine::kAllLayers)) continue;
        return QuickTap(d, screen);
      }
    }
    d.Fail("no empty spot on screen");
  });

  driver.Register("state", 0, [](SimDriver& d, const SimDriver::Args&) { d.Print(engine::DumpJson(State(d.engine()))); });

  driver.Register("points", 0, [](SimDriver& d, const SimDriver::Args&) {
    MapManager* map = MapManager::instance.get();
    if (!map) return d.Fail("no map is being played");
    const CoreGameManager* core = CoreGameManager::instance.get();
    const std::uint32_t layers = core ? core->layerSelect : engine::kAllLayers;
    // Compares addresses, not ids, against the highlighted points. Without a core manager nothing
    // is marked.
    auto marked = [core](const PointConfig* p) {
      if (!core) return false;
      for (const auto& m : core->listAllPoint_Highlight)
        if (m.get() == p) return true;
      return false;
    };
    engine::Json list = engine::Json::array();
    for (const auto& weak : map->allPoints) {
      const PointConfig* p = weak.get();
      // The map's list can hold points that are gone; they are left out, so the output may be
      // shorter than the list.
      if (!p) continue;
      const engine::Vec3 at = p->node().position();
      // `kind` is the group number by which tap-next finds a twin. `blocked` is worked out for
      // live points only, so false on a point that is not live does not mean the way to it is
      // clear.
      list.push_back({{"id", p->itemInfo.id},
                      {"kind", static_cast<int>(p->itemInfo.itemGroup)},
                      {"found", p->itemInfo.isFound},
                      {"live", p->IsLive()},
                      {"blocked", p->IsLive() && IsPointBlocked(*p, layers)},
                      {"marked", marked(p)},
                      {"x", at.x},
                      {"y", at.y}});
    }
    d.Print(engine::DumpJson(engine::Json{{"points", list}}));
  });
}
