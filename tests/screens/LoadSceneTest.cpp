/*
 * Checks how long the boot scene holds its loading bar and which scene it then leaves for. Launch
 * registers three scenes, loads the boot one and runs a first frame; the tests then step frames
 * until the boot scene is left or a time limit passes. The outcome depends on whether a
 * DataManager2 is there to load the profile and whether the first-classic key is stored.
 */
#include "screens/LoadScene.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "records/GameMode.h"
#include "scenes/BootScreen.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

// The three scenes with a boot scene as the game builds it; `profile` says whether the
// profile store is there to load the saved profile.
struct Launch {
  engine::Engine engine;

  // The first-classic key is stored before the boot scene is loaded, so the boot code finds it
  // from its first frame on.
  explicit Launch(bool profile = true, bool firstRun = true) {
    if (!firstRun) engine.store().SetString(MyConst::KEY_1st_CLASSIC, "done");
    engine.scenes().Register(MyConst::SCENE_LOAD, "Boot", [profile](engine::Scene& s) {
      if (profile) s.CreateRoot("DataManager2").AddComponent<DataManager2>().isDontDestroy = true;
      s.CreateRoot("GameManager").AddComponent<GameManager>();
      BuildBootScreen(s);
    });
    engine.scenes().Register(MyConst::SCENE_HOME, "Home", [](engine::Scene& s) { s.CreateRoot("Home"); });
    engine.scenes().Register(MyConst::SCENE_GAME, "Game", [](engine::Scene& s) { s.CreateRoot("Game"); });
    engine.scenes().LoadScene(MyConst::SCENE_LOAD);
    engine.Frame();  // the boot scene wakes
  }

  int scene() const { return const_cast<engine::Engine&>(engine).scenes().activeScene()->buildIndex(); }

  // Frames until the boot scene is left (or `limit` seconds pass); the seconds it took.
  double RunUntilLeft(double limit) {
    // Time is read from the engine's clock, which the frames move on, so the limit counts game
    // seconds. It ends the loop when the boot never finishes.
    const double start = engine.clock().time();
    while (scene() == MyConst::SCENE_LOAD && engine.clock().time() - start < limit) engine.Frame();
    return engine.clock().time() - start;
  }
};

TEST(LoadScene, TakesTheWholeBarEvenWhenTheProfileIsReady) {
  Launch launch;
  ASSERT_TRUE(LoadScene::Exists());
  engine::Image* bar = LoadScene::instance->imgFillLoading.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->fillAmount, LoadScene::kFillFrom);
  launch.engine.Frame();
  ASSERT_TRUE(GameManager::instance->isLoadData2Done) << "the profile loads at once here";

  const double took = launch.RunUntilLeft(10);
  EXPECT_NE(launch.scene(), MyConst::SCENE_LOAD);
  // The lower bound is the fill time plus one frame at 60 frames per second; the small allowance
  // absorbs rounding in the summed frame times.
  EXPECT_GE(took, LoadScene::kFillSeconds + 1.0 / 60 - 1e-6);
  EXPECT_LT(took, LoadScene::kFillSeconds + 0.2) << "nothing else holds the boot up";
}

TEST(LoadScene, AFirstRunGoesStraightIntoTheFirstClassicLevel) {
  Launch launch;
  launch.engine.Frame();
  GameManager& gm = *GameManager::instance;
  gm.currentMode = GameMode::TIME;  // whatever an earlier start-up left
  gm.currentLevel = 4;
  gm.lvMapComplete = 3;
  launch.RunUntilLeft(10);
  EXPECT_EQ(launch.scene(), MyConst::SCENE_GAME);
  EXPECT_EQ(gm.currentMode, GameMode::CLASSIC);
  EXPECT_EQ(gm.currentLevel, 0);
  EXPECT_EQ(gm.lvMapComplete, 1);
}

TEST(LoadScene, ALaterRunGoesHomeAndLeavesTheSituationAlone) {
  Launch launch(true, false);
  launch.engine.Frame();
  GameManager& gm = *GameManager::instance;
  // Values a first run would reset to 0 and 1, so finding them unchanged shows that its setup was
  // skipped.
  gm.currentLevel = 4;
  gm.lvMapComplete = 3;
  launch.RunUntilLeft(10);
  EXPECT_EQ(launch.scene(), MyConst::SCENE_HOME);
  EXPECT_EQ(gm.currentLevel, 4);
  EXPECT_EQ(gm.lvMapComplete, 3);
  EXPECT_NE(gm.currentMode, GameMode::CLASSIC);
}

TEST(LoadScene, WaitsOnAFullBarForAProfileThatNeverLoads) {
  Launch launch(false);
  launch.RunUntilLeft(60);
  EXPECT_EQ(launch.scene(), MyConst::SCENE_LOAD);
  ASSERT_TRUE(LoadScene::Exists());
  EXPECT_FLOAT_EQ(LoadScene::instance->imgFillLoading->fillAmount, LoadScene::kFillTo);
  // The target is already chosen while the boot waits: no first-classic key is stored, so it is
  // the game scene.
  EXPECT_EQ(LoadScene::instance->nextScene(), MyConst::SCENE_GAME);
  EXPECT_EQ(LoadScene::instance->loading(), nullptr) << "no load starts without the profile";

  // Once the profile store turns up, the boot moves on.
  launch.engine.scenes().activeScene()->CreateRoot("DataManager2").AddComponent<DataManager2>();
  // One second is enough because the bar is already full and only the profile was awaited.
  launch.RunUntilLeft(1);
  EXPECT_EQ(launch.scene(), MyConst::SCENE_GAME);
}

}  // namespace
