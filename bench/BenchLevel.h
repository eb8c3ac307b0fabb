#pragma once
// A level being played, for the benchmarks: the game's scenes in an engine on the virtual clock
// with a real SQLite store in a temporary folder, booted as a launch boots, then the game scene
// of CLASSIC map 0 at level 1 from a fresh record, every area open (as on a map played past its
// third area, so no new-area panel covers it), the tutorials marked done and the screen's mask
// lifted by a first tap, as a player's would.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "play/CoreGameManager.h"
#include "play/MapManager.h"
#include "play/PointBlocking.h"
#include "play/PointConfig.h"
#include "scenes/ConsentPanels.h"
#include "scenes/GameScenes.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"

namespace bench_support {

// One engine with the game's scenes, a real store file, touch attached; the input step of
// every frame is timed.
class Level {
public:
  explicit Level(const Content& content, int width = 1080, int height = 1920)
      : engine_({.clock = engine::Clock::Kind::Virtual, .storePath = (store_.path / "store.db").string()}) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine::Screen::SetSize(width, height);
    engine::Pictures().SetContentRoot(content.root);
    engine::AttachTouch(engine_);
    auto step = std::move(engine_.onInput);
    engine_.onInput = [this, step] {
      const auto start = Clock::now();
      step();
      inputSeconds = Seconds(start);
    };
    // No consent panel and no house advert covers the map's taps (the scripts turn them off the same way).
    engine_.Shared<ConsentSetting>().ask = false;
    RegisterGameScenes(engine_.scenes());
    engine_.scenes().LoadScene(MyConst::SCENE_LOAD);
    Frames(2);
    // A returning player: no tutorial takes the map's taps.
    auto& prefs = engine_.store();
    for (const std::string& key : {MyConst::KEY_1st_CLASSIC, MyConst::KEY_1st_COMPASS})
      prefs.SetString(key, "done");
    prefs.SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 0);  // a cooldown in seconds, as the game stores it
    Play();
  }
  ~Level() {
    engine::Input().Reset();
    engine::Log::StopCapture();
  }

  // Errors the game logged since the last call; the first few go to stderr.
  int TakeErrors() {
    int errors = 0;
    for (const engine::LogLine& line : engine::Log::TakeCaptured())
      if (line.level == engine::LogLevel::Error && errors++ < 3) std::fprintf(stderr, "logged: %s\n", line.text.c_str());
    return errors;
  }

  bool ok() const { return MapManager::Exists() && CoreGameManager::Exists() && DataManager::Exists(); }
  engine::Engine& engine() { return engine_; }
  MapManager& map() const { return *MapManager::instance; }

  // The game scene of CLASSIC map 0 at level 1 from a fresh record, once the intro is gone.
  void Play() {
    if (DataManager::Exists()) {
      const std::string key = DataManager::instance->currentLevel;
      engine_.store().DeleteKey(key);
      engine_.store().DeleteKey(key + MyConst::LEVEL_PROGRESS);
    }
    if (!GameManager::Exists() || !ChooseLevel(*GameManager::instance, GameMode::CLASSIC, 0, 1)) return;
    engine_.scenes().LoadScene(MyConst::SCENE_GAME);
    Frames(2);
    if (!ok()) return;
    DataManager& dm = *DataManager::instance;
    dm.lvProgress = static_cast<int32_t>(dm.lvsProgress.size()) - 1;
    engine_.store().SetInt(dm.currentLevel + MyConst::LEVEL_PROGRESS, dm.lvProgress);
    Frames(180);
    // The screen starts under its mask; the player's first tap lifts it.
    const engine::Vec2 centre{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    engine::Input().FingerDown(0, centre);
    Frames(1);
    engine::Input().FingerUp(0, centre);
    Frames(30);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame();
  }

  // Live points whose item a tap can reach, in point order.
  std::vector<PointConfig*> Tappable() const {
    std::vector<PointConfig*> out;
    const std::uint32_t layers = CoreGameManager::instance->layerSelect;
    for (const auto& p : map().allPoints)
      if (p && p->IsLive() && !IsPointBlocked(*p, layers)) out.push_back(p.get());
    return out;
  }

  // Centres the camera on the point, as a pan would, and says where it is on screen.
  engine::Vec2 LookAt(const PointConfig& point) {
    engine::Camera& camera = *engine::Camera::main();
    const engine::Vec3 at = point.node().position();
    camera.node().SetPosition({at.x, at.y, camera.node().position().z});
    return camera.WorldToScreenPoint(at).xy();
  }

  double inputSeconds = 0;

private:
  TempDir store_;
  engine::Engine engine_;
};

}  // namespace bench_support
