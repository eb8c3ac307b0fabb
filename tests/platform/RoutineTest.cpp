/*
 * Checks when a component's coroutine routines run and when they stop. StartRoutine runs a routine
 * up to its first co_await at once, and later frames of the engine carry it on as each wait is
 * met. The routines leave their trace in steps, a tick count or flags, which the tests read
 * between frames.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"

using namespace engine;
using testing_support::EngineWithScene;

namespace {

class Host : public Component {
public:
  std::vector<std::string> steps;
  bool flag = false;

  Routine Waits() {
    steps.push_back("start");
    co_await NextFrame();
    steps.push_back("frame");
    co_await Seconds(1.f);
    steps.push_back("second");
    co_await Until([this] { return flag; });
    steps.push_back("flag");
    co_await Child();
    steps.push_back("after-child");
  }
  Routine Child() {
    steps.push_back("child-start");
    co_await Frames(2);
    steps.push_back("child-end");
  }
  // The counter belongs to the test, so it can still be read after the host is destroyed.
  Routine Forever(int& ticks) {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine StopsItself() {
    steps.push_back("before");
    co_await NextFrame();
    StopAllRoutines();
    steps.push_back("still-runs-to-next-suspension");
    co_await NextFrame();
    steps.push_back("never");
  }
};

}  // namespace

TEST(Routine, RunsToFirstSuspensionAtOnceThenFollowsItsWaits) {
  EngineWithScene e;
  Host& h = e.root().AddChild("H").AddComponent<Host>();
  h.StartRoutine(h.Waits());
  EXPECT_EQ(h.steps, (std::vector<std::string>{"start"}));
  e.engine.Frame();
  EXPECT_EQ(h.steps.back(), "frame");
  e.engine.RunFor(0.5);
  EXPECT_EQ(h.steps.back(), "frame");
  // 0.5 and 0.6 add up to 1.1 seconds, just past the one-second wait.
  e.engine.RunFor(0.6);
  EXPECT_EQ(h.steps.back(), "second");
  e.engine.RunFor(1);
  EXPECT_EQ(h.steps.back(), "second");
  h.flag = true;
  e.engine.Frame();
  EXPECT_EQ(h.steps.back(), "child-start") << "a nested routine starts inside the same step";
  e.engine.Frame();
  // The second of the child's two frames ends it, and the parent goes on in that same step.
  e.engine.Frame();
  EXPECT_EQ(h.steps.back(), "after-child");
}

TEST(Routine, DiesWithItsHostAndWithItsHostsDeactivation) {
  EngineWithScene e;
  Node& n = e.root().AddChild("H");
  Host& h = n.AddComponent<Host>();
  int ticks = 0;
  h.StartRoutine(h.Forever(ticks));
  e.engine.Frame();
  EXPECT_EQ(ticks, 2);
  n.SetActive(false);
  e.engine.Frame();
  EXPECT_EQ(ticks, 2);

  n.SetActive(true);
  // Starting runs up to the first wait at once, which takes ticks from 2 to 3; Destroy comes
  // before any frame could add another.
  h.StartRoutine(h.Forever(ticks));
  Destroy(n);
  e.engine.Frame();
  e.engine.Frame();
  EXPECT_EQ(ticks, 3) << "the routine never resumes after its host is destroyed";
}

TEST(Routine, StoppingItselfFinishesTheCurrentStepOnly) {
  EngineWithScene e;
  Host& h = e.root().AddChild("H").AddComponent<Host>();
  h.StartRoutine(h.StopsItself());
  e.engine.Frame();
  e.engine.Frame();
  EXPECT_EQ(h.steps, (std::vector<std::string>{"before", "still-runs-to-next-suspension"}));
}

TEST(Routine, SecondsFollowScaledTimeAndRealSecondsDoNot) {
  EngineWithScene e;
  struct Timed : Component {
    bool scaled = false, real = false;
    Routine A() { co_await Seconds(1); scaled = true; }
    Routine B() { co_await RealSeconds(1); real = true; }
  };
  Timed& t = e.root().AddChild("T").AddComponent<Timed>();
  t.StartRoutine(t.A());
  t.StartRoutine(t.B());
  // Scaled time stands still from here, so 1.1 seconds of running reach the end of the real wait
  // only.
  e.engine.clock().timeScale = 0;
  e.engine.RunFor(1.1);
  EXPECT_FALSE(t.scaled);
  EXPECT_TRUE(t.real);
}
