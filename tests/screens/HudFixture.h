#pragma once
// A game of one hand-built map with the in-game screen, for the screen's own tests: a boot
// scene holding the game manager, a home scene to pre-load, and the game scene with the
// configuration, a camera, the progress store, the level controller and the screen as
// BuildInGameScreen makes it.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PlayParts.h"
#include "PressButton.h"
#include "TestEngine.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/FindListUi.h"
#include "play/MapFixture.h"
#include "scenes/InGameScreen.h"
#include "screens/UIManager.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

namespace testing_support {

// Cat1 and Leaf, `perKind` of each, in a row around the view's centre.
inline TestMap TwoKinds(int perKind, std::string lvName = "Town") {
  TestMap m;
  m.lvName = std::move(lvName);
  for (int i = 0; i < 2 * perKind; ++i)
    m.points.push_back({i < perKind ? ItemGroup::Cat1 : ItemGroup::Leaf, {static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) - 2.f}});
  return m;
}

struct HudOptions {
  GameMode mode = GameMode::CLASSIC;
  int32_t lvMapComplete = 1;
  TestMap map = TwoKinds(3);
  int width = 1080, height = 1920;
  std::string storePath;                  // empty: in memory
  std::function<void()> beforeGame;       // store set-up, once the boot scene has run
  std::function<void(GameConfig&)> config;  // scene settings of the configuration
  bool liftMask = true;                   // as the level's intro does when it closes
};

struct HudScene {
  HudOptions options;
  engine::Engine engine;

  static engine::EngineOptions EngineOptionsOf(const HudOptions& o) {
    engine::EngineOptions e;
    e.storePath = o.storePath;
    return e;
  }

  explicit HudScene(HudOptions o = {}) : options(std::move(o)), engine(EngineOptionsOf(options)) {
    engine::Screen::SetSize(options.width, options.height);
    engine::Pictures().Clear();
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine::AttachTouch(engine);
    engine::Templates& templates = engine.templates();
    const TestMap layout = options.map;
    templates.Register("mapTown", [layout](engine::Node& root) { FillMap(root, layout); });
    RegisterHudTemplates(templates);
    RegisterPopupTemplates(templates);
    RegisterFindListTemplates(templates);

    engine::SceneManager& scenes = engine.scenes();
    scenes.Register(MyConst::SCENE_LOAD, "Boot", [](engine::Scene& s) { s.CreateRoot("GameManager").AddComponent<GameManager>(); });
    scenes.Register(MyConst::SCENE_HOME, "Home", [](engine::Scene& s) { s.CreateRoot("Home"); });
    const HudOptions* opts = &options;
    scenes.Register(MyConst::SCENE_GAME, "Game", [opts](engine::Scene& s) { BuildGame(s, *opts); });
    scenes.LoadScene(MyConst::SCENE_LOAD);
    engine.Frame();
    engine.Frame();
    if (options.beforeGame) options.beforeGame();
    PlayOneMap(gm(), options.mode, options.map.lvName);
    // The one map at every level number.
    for (auto* byLevel : {&gm().classicLevelDataWLevel, &gm().pairLevelDataWLevel, &gm().timeLevelDataWLevel})
      byLevel->assign(3, byLevel->front());
    gm().lvMapComplete = options.lvMapComplete;
    scenes.LoadScene(MyConst::SCENE_GAME);
    engine.Frame();  // built and started
    engine.Frame();  // the screen's first frame is over: the home pre-load has begun
    if (options.liftMask) ui().HidePanelMask();
  }
  ~HudScene() {
    engine::Input().Reset();
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }

  static void BuildGame(engine::Scene& scene, const HudOptions& o) {
    GameConfig& config = AddConfig(scene);
    config.fxItemFound1 = kItemShowFxTemplate;
    config.itemHunt = kItemHuntTemplate;
    if (o.config) o.config(config);
    AddPlayParts(scene);
  }

  GameManager& gm() { return *GameManager::instance; }
  UIManager& ui() { return *UIManager::instance; }
  CoreGameManager& core() { return *CoreGameManager::instance; }
  DataManager& data() { return *DataManager::instance; }
  GameConfig& config() { return *GameConfig::instance; }
  MapManager& map() { return *MapManager::instance; }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }
  int Active() { return scene().buildIndex(); }
  void Run(double seconds) { engine.RunFor(seconds); }

  engine::Node* Find(const std::string& name) { return scene().FindDeep(name); }
  bool Shown(const std::string& name) {
    engine::Node* n = Find(name);
    return n && n->activeInHierarchy();
  }
  std::string TextOf(const engine::Weak<engine::Text>& label) const { return label ? label->text : "<none>"; }

  // A finger down and up on the middle of the button's rectangle, as a player presses it;
  // false when it is not there or something else took the finger.
  bool Press(const std::string& name) { return PressButton(engine, Find(name)); }

  // Finds the first `n` live points, as taps on them would.
  void FindPoints(int n) {
    if (!MapManager::Exists()) {
      engine::Log::Error("HudScene: no map is placed");
      return;
    }
    int done = 0;
    for (const auto& p : map().allPoints) {
      if (done == n) break;
      if (!p->IsLive()) continue;
      p->FoundItem();
      ++done;
    }
  }
};

// A store file in a fresh folder, removed again afterwards.
struct HudStoreFile {
  std::filesystem::path dir;
  explicit HudStoreFile(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("spyglass_hud_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~HudStoreFile() { std::filesystem::remove_all(dir); }
  std::string path() const { return (dir / "store.db").string(); }
};

}  // namespace testing_support
