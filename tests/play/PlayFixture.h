#pragma once
// A play scene for the level controller's tests: the game manager on a one-map catalogue,
// the configuration with both pair markers, a camera, the progress store (which places the
// map) and the controller, with touch input attached. Fingers are pressed at world points
// through the camera.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/KeyValueStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "platform/Touch.h"
#include "play/CoreGameManager.h"
#include "play/HighlighPair.h"
#include "play/MapFixture.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

namespace testing_support {

struct PlayOptions {
  GameMode mode = GameMode::CLASSIC;
  bool tutorialDone = true;  // "1stClassic" present
  std::vector<int32_t> limitFound{100}, limitWrong{100};
  engine::EngineOptions engine;
};

struct PlayScene {
  EngineWithScene env;
  GameManager& gm;
  GameConfig& config;
  engine::Camera* camera = nullptr;
  DataManager* dm = nullptr;
  MapManager* map = nullptr;
  CoreGameManager* core = nullptr;
  engine::Node* needle = nullptr;

  explicit PlayScene(const TestMap& layout, const PlayOptions& options = {})
      : env(options.engine),
        gm(env.scene().CreateRoot("GameManager").AddComponent<GameManager>()),
        config(AddConfig(env.scene())) {
    engine::AttachTouch(env.engine);
    env.engine.Frame();  // the game manager's own start-up
    if (options.tutorialDone) engine::Prefs().SetString(MyConst::KEY_1st_CLASSIC, "done");
    PlayOneMap(gm, options.mode, layout.lvName);
    env.engine.templates().Register("mapTown", [layout](engine::Node& root) { FillMap(root, layout); });

    config.hlPair1 = &AddMarker("hlPair1");
    config.hlPair2 = &AddMarker("hlPair2");
    config.scrollHighLight = &env.root().AddChild("scrollHighLight");
    config.SpotLight = &env.root().AddChild("SpotLight");

    auto& cameraNode = env.scene().CreateRoot("Main Camera");
    cameraNode.localPosition = {0, 0, -10};
    camera = &cameraNode.AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    needle = &cameraNode.AddChild("Compass");
    env.scene().CreateRoot("SoundManager").AddComponent<SoundManager>();
    engine::Sound().ResetCounts();

    dm = &env.scene().CreateRoot("DataManager").AddComponent<DataManager>();
    core = &env.scene().CreateRoot("CoreGameManager").AddComponent<CoreGameManager>();
    // Items and the blockers drawn over them both take taps.
    core->layerSelect = engine::LayerBit(kItemLayer) | engine::LayerBit(0);
    core->limitFound = options.limitFound;
    core->limitWrong = options.limitWrong;
    core->compass = needle;
    env.engine.Frame();
    map = MapManager::Exists() ? MapManager::instance.get() : nullptr;
  }
  ~PlayScene() { engine::Input().Reset(); }

  engine::Node& AddMarker(const std::string& name) {
    auto& node = env.root().AddChild(name);
    node.SetActive(false);
    auto& marker = node.AddComponent<HighlighPair>();
    marker.item = &node.AddComponent<engine::SpriteRenderer>();
    return node;
  }

  PointConfig& Point(std::size_t i) const { return *map->allPoints.at(i); }
  engine::Vec2 Screen(engine::Vec2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).xy(); }

  // Down at a world point, held for `frames` frames, then up and one more frame.
  void Tap(engine::Vec2 world, int frames = 1) {
    const engine::Vec2 screen = Screen(world);
    engine::Input().FingerDown(0, screen);
    for (int i = 0; i < frames; ++i) env.engine.Frame();
    engine::Input().FingerUp(0, screen);
    env.engine.Frame();
  }
  void TapPoint(std::size_t i) { Tap(Point(i).node().position().xy()); }
  std::string Stored(const std::string& key) const { return engine::Prefs().GetString(key); }
};

// A store file in a fresh folder, removed again afterwards.
struct TempStore {
  std::filesystem::path dir;
  explicit TempStore(const std::string& name) : dir(std::filesystem::temp_directory_path() / ("spyglass_core_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempStore() { std::filesystem::remove_all(dir); }
  engine::EngineOptions Options() const {
    engine::EngineOptions o;
    o.storePath = (dir / "store.db").string();
    return o;
  }
};

}  // namespace testing_support
