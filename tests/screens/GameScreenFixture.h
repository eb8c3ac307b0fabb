#pragma once
// The three scenes for the level-end and tutorial tests: a boot scene holding the game
// manager, a small home scene, and a game scene with the level controller, the progress
// store on a small map, the camera and the in-game screen. The catalogues hold `maps`
// classic maps at three level numbers; TIME and PAIR versions exist for the first
// `timeMaps` / `pairMaps` maps. Buttons are pressed by a finger on their rectangle.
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
#include "platform/ui/UiCanvas.h"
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

struct RigOptions {
  GameMode mode = GameMode::CLASSIC;
  int maps = 3;
  int levelNumbers = 3;  // level-number catalogues of every mode
  int timeMaps = 3, pairMaps = 3;
  int32_t currentLevel = 0;
  int32_t lvMapComplete = 1;
  SpecialType specialType = SpecialType::BALLOON;
  bool tutorialDone = true;
  // Items of every map: three of a kind in a row, one apart, around the view's centre.
  std::vector<TestPoint> points{
      {ItemGroup::Cat1, {0.5f, 0.5f}}, {ItemGroup::Cat1, {-2.5f, 1.5f}}, {ItemGroup::Leaf, {3, -2}}};
};

inline std::string MapName(int i) { return "Map" + std::to_string(i); }
inline std::string MapPicture(int i) { return "emoji:" + std::string(i % 2 ? "1f3d6" : "1f3de"); }

// Fills the catalogues as the boot scene authors them from content.
inline void AuthorCatalogues(GameManager& gm, const RigOptions& o) {
  auto entry = [](GameMode mode, int i, const std::string& suffix, SpecialType type = SpecialType::NONE) {
    LevelMapData e;
    e.lvGameMode = mode;
    e.lvMap = "map" + std::to_string(i);
    e.lvName = MapName(i) + suffix;
    e.lvSprite = MapPicture(i);
    e.specialType = type;
    return e;
  };
  auto catalogue = [&](GameMode mode, int count, const std::string& suffix) {
    LevelMapDataScriptable c;
    for (int i = 0; i < count; ++i) c.allMap.push_back(entry(mode, i, suffix));
    return c;
  };
  gm.classicLevelData = catalogue(GameMode::CLASSIC, o.maps, "");
  gm.timeLevelData = catalogue(GameMode::TIME, o.timeMaps, "Time");
  gm.pairLevelData = catalogue(GameMode::PAIR, o.pairMaps, "Pair");
  gm.classicLevelDataWLevel.assign(static_cast<std::size_t>(o.levelNumbers), gm.classicLevelData);
  gm.timeLevelDataWLevel.assign(static_cast<std::size_t>(o.levelNumbers), gm.timeLevelData);
  gm.pairLevelDataWLevel.assign(static_cast<std::size_t>(o.levelNumbers), gm.pairLevelData);
  gm.classicMaps.clear();
  for (int i = 0; i < o.maps; ++i) gm.classicMaps.push_back("map" + std::to_string(i));
  gm.specialLevelData = {{entry(GameMode::SPECIAL, 0, "Special", o.specialType)}};
  gm.hardLevelData = {{entry(GameMode::DARK, 0, "Dark", o.specialType)}};
  gm.eventDailyMapsDatas = {entry(GameMode::EVENT_DAILY, 0, "Event"), entry(GameMode::EVENT_DAILY, 1, "Event")};
  MonthData month;
  month.dailyDatas = {DailyData{1, 1, entry(GameMode::DAILY, 0, "Daily", o.specialType)}};
  gm.dailyData.monthDatas = {month};
  gm.lvDaily_Month = gm.lvDaily_Day = 1;
  gm.nameDailyDay = "Day 1";

  gm.currentMode = o.mode;
  gm.currentLevel = o.currentLevel;
  gm.lvMapComplete = o.lvMapComplete;
}

// The game scene as the game builds it, on the test's map.
inline void BuildTestGame(engine::Scene& scene) {
  GameConfig& config = AddConfig(scene);
  config.sprComingSoon = "emoji:1f6a7";
  config.boosterTime = 100;
  config.boosterTimeSpecial = 60;
  config.boosterTimeDaily = 45;
  config.popWinSpecial = "PopupWinSpecial";
  config.popHomeSpecial = "PopupHomeSpecial";
  config.popTutSpecial = "PopupTutSpecial";
  config.clamps = {engine::Rect{-50, -50, 100, 100}};

  AddPlayParts(scene);
}

struct GameRig {
  engine::Engine engine;
  RigOptions options;

  explicit GameRig(RigOptions o = {}) : options(std::move(o)) {
    engine::Screen::SetSize(1080, 1920);
    engine::Log::SetEcho(false);
    engine::AttachTouch(engine);
    if (options.tutorialDone) engine::Prefs().SetString(MyConst::KEY_1st_CLASSIC, "done");
    engine::Templates& templates = engine.templates();
    for (int i = 0; i < options.maps; ++i) {
      TestMap layout;
      layout.lvName = MapName(i);
      layout.points = options.points;
      layout.lvsProgress = {100, 100, 100, 0};
      templates.Register("map" + std::to_string(i), [layout](engine::Node& root) { FillMap(root, layout); });
    }
    RegisterHudTemplates(templates);
    RegisterPopupTemplates(templates);
    RegisterFindListTemplates(templates);

    engine::SceneManager& scenes = engine.scenes();
    scenes.Register(MyConst::SCENE_LOAD, "Boot",
                    [](engine::Scene& s) { s.CreateRoot("GameManager").AddComponent<GameManager>(); });
    scenes.Register(MyConst::SCENE_HOME, "Home", [](engine::Scene& s) { s.CreateRoot("Home"); });
    scenes.Register(MyConst::SCENE_GAME, "Game", BuildTestGame);
    scenes.LoadScene(MyConst::SCENE_LOAD);
    engine.Frame();
    engine.Frame();
    AuthorCatalogues(gm(), options);
    scenes.LoadScene(MyConst::SCENE_GAME);
    Settle();
  }
  ~GameRig() {
    engine::Input().Reset();
    engine::Log::SetEcho(true);
  }

  GameManager& gm() { return *GameManager::instance; }
  UIManager& ui() { return *UIManager::instance; }
  CoreGameManager& core() { return *CoreGameManager::instance; }
  int Active() { return engine.scenes().activeScene()->buildIndex(); }
  // Long enough for scene loads, pop-ins and the home pre-load.
  void Settle(double seconds = 0.5) { engine.RunFor(seconds); }

  // The active button of that name in the game scene's screen, or null.
  engine::Button* FindButton(const std::string& name) {
    std::vector<engine::Button*> buttons;
    for (const auto& root : engine.scenes().activeScene()->roots()) root->GetComponentsInChildren(buttons);
    for (engine::Button* b : buttons)
      if (b->node().name == name && b->isActiveAndEnabled()) return b;
    return nullptr;
  }
  // A finger down and up on the middle of the button, as a player presses it. False when
  // the button is missing, or something else takes the finger.
  bool Press(const std::string& name) {
    engine::Button* button = FindButton(name);
    return button && PressButton(engine, &button->node());
  }
  // A quick tap on the map at a world point.
  void TapWorld(engine::Vec2 world) {
    const engine::Vec2 screen = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
    engine::Input().FingerDown(0, screen);
    engine.Frame();
    engine::Input().FingerUp(0, screen);
    engine.Frame();
  }
  bool Shown(const engine::Weak<engine::Node>& node) const { return node && node->activeInHierarchy(); }
};

}  // namespace testing_support
