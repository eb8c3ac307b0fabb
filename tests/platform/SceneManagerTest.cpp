/*
 * Checks the order in which scenes are loaded, held back, swapped and torn down. A load is only a
 * request: the swap happens inside a later Engine::Frame, which ends the old scene before the new
 * one wakes. Builders registered per index make the nodes, and recorders on them write their
 * callbacks to a shared log that the tests compare. SceneSingleton is covered here too, since its
 * instance can outlive the scene that made it.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/SceneSingleton.h"

using namespace engine;
using testing_support::Recorder;
using Log = std::vector<std::string>;

namespace {

class Manager : public SceneSingleton<Manager> {
public:
  std::string tag;
};

struct ThreeScenes {
  Log log;  // outlives the engine, whose teardown still reports
  Engine engine;
  ThreeScenes() {
    // i is captured by value because the builders run at load time, after this loop has ended;
    // this is captured for the log, so the struct must stay where it is.
    for (int i = 0; i < 3; ++i)
      engine.scenes().Register(i, "S" + std::to_string(i), [this, i](Scene& s) {
        Node& r = s.CreateRoot("Root" + std::to_string(i));
        r.AddComponent<Recorder>(log, "s" + std::to_string(i));
      });
  }
  // -1 means that no scene is active yet.
  int active() { return engine.scenes().activeScene() ? engine.scenes().activeScene()->buildIndex() : -1; }
};

}  // namespace

TEST(SceneManager, ForegroundLoadAppliesOnTheNextFrameAndEndsTheOldScene) {
  ThreeScenes t;
  t.engine.scenes().LoadScene(0);
  EXPECT_EQ(t.active(), -1);
  t.engine.Frame();
  EXPECT_EQ(t.active(), 0);
  t.log.clear();
  t.engine.scenes().LoadScene("S2");
  t.engine.Frame();
  EXPECT_EQ(t.active(), 2);
  EXPECT_EQ(t.log, (Log{"s0:OnDisable", "s0:OnDestroy", "s2:Awake", "s2:OnEnable", "s2:Start"}));
}

TEST(SceneManager, HeldBackgroundLoadWaitsAtNinetyPercentWithoutWaking) {
  ThreeScenes t;
  t.engine.scenes().LoadScene(0);
  t.engine.Frame();
  auto op = t.engine.scenes().LoadSceneAsync(1);
  // Clearing this before a frame runs is what holds the scene; progress then stops at 0.9.
  op->allowSceneActivation = false;
  t.log.clear();
  for (int i = 0; i < 5; ++i) t.engine.Frame();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(t.active(), 0);
  EXPECT_TRUE(t.log.empty()) << "nothing in a held scene wakes";

  op->allowSceneActivation = true;
  t.engine.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(t.active(), 1);
  EXPECT_EQ(t.log.front(), "s0:OnDisable");
}

TEST(SceneManager, AHeldSceneIsBuiltFromTheStateAtItsActivation) {
  // The level chosen while the game scene waited is the one it shows.
  Engine engine;
  std::string chosen = "first";
  std::string built;
  engine.scenes().Register(0, "Home", [](Scene& s) { s.CreateRoot("Home"); });
  engine.scenes().Register(1, "Game", [&](Scene& s) {
    // Reading chosen here records when the builder runs: a build done during the two held frames
    // would have stored "first".
    built = chosen;
    s.CreateRoot(chosen);
  });
  engine.scenes().LoadScene(0);
  engine.Frame();
  auto op = engine.scenes().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  engine.Frame();
  engine.Frame();
  chosen = "second";
  op->allowSceneActivation = true;
  engine.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(built, "second");
  EXPECT_NE(engine.scenes().activeScene()->FindRoot("second"), nullptr);
}

TEST(SceneManager, ForegroundLoadSupersedesAHeldOne) {
  ThreeScenes t;
  auto op = t.engine.scenes().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  t.engine.Frame();
  t.engine.scenes().LoadScene(2);
  // Allowing the old operation after the new request must not bring scene 1 back; the operation
  // stays not done.
  op->allowSceneActivation = true;
  t.engine.Frame();
  t.engine.Frame();
  EXPECT_EQ(t.active(), 2);
  EXPECT_FALSE(op->isDone());
}

TEST(SceneManager, KeptAliveNodesAndSingletonsSurviveLoads) {
  Engine engine;
  engine.scenes().Register(0, "Boot", [](Scene& s) {
    // The flag takes the manager's node over to the persistent scene, so the next load ends Local
    // but not the manager.
    s.CreateRoot("Manager").AddComponent<Manager>().isDontDestroy = true;
    s.CreateRoot("Local");
  });
  engine.scenes().Register(1, "Home", [](Scene& s) { s.CreateRoot("HomeRoot"); });
  engine.scenes().LoadScene(0);
  engine.Frame();
  ASSERT_TRUE(Manager::Exists());
  Manager::instance->tag = "kept";
  engine.scenes().LoadScene(1);
  engine.Frame();
  ASSERT_TRUE(Manager::Exists());
  EXPECT_EQ(Manager::instance->tag, "kept");
  EXPECT_EQ(engine.scenes().activeScene()->FindRoot("Local"), nullptr);
  EXPECT_NE(engine.scenes().persistentScene().FindRoot("Manager"), nullptr);
}

TEST(SceneSingleton, NewestInstanceWinsAndExistsTurnsFalseAfterDestruction) {
  testing_support::EngineWithScene e;
  Node& a = e.root().AddChild("A");
  Manager& first = a.AddComponent<Manager>();
  Node& b = e.root().AddChild("B");
  Manager& second = b.AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.get(), &second);
  EXPECT_FALSE(first.IsPendingDestroy());
  Destroy(b);
  // The older instance is still alive, yet the singleton does not fall back to it.
  EXPECT_FALSE(Manager::Exists()) << "pending destruction already counts as gone";
  e.engine.Frame();
  EXPECT_FALSE(Manager::Exists());
  EXPECT_EQ(Manager::instance.get(), nullptr);
}
