/*
 * Checks a delayed call that belongs to a host component: it runs once, counts scaled game time,
 * and is lost when the host is destroyed or was inactive at scheduling.
 */
#include "state/Timer.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

using testing_support::EngineWithScene;

namespace {

class Host : public engine::Component {};

}  // namespace

TEST(Timer, RunsOnceAfterTheDelayInScaledTime) {
  EngineWithScene env;
  Host& host = env.root().AddChild("Host").AddComponent<Host>();
  env.engine.clock().timeScale = 0.5f;
  int runs = 0;
  Timer::Schedule(host, 1.f, [&runs] { ++runs; });
  EXPECT_EQ(Timer::behaviour.get(), &host);
  env.engine.RunFor(1.9);  // 0.95 s of game time
  EXPECT_EQ(runs, 0);
  // At half speed, 1.9 + 0.2 real seconds make 1.05 s of game time, just past the 1 s delay.
  env.engine.RunFor(0.2);
  EXPECT_EQ(runs, 1);
  env.engine.RunFor(5);
  EXPECT_EQ(runs, 1);
}

TEST(Timer, NeverRunsOnceItsHostIsDestroyed) {
  EngineWithScene env;
  engine::Node& node = env.root().AddChild("Host");
  Host& host = node.AddComponent<Host>();
  bool ran = false;
  Timer::Schedule(host, 0.5f, [&ran] { ran = true; });
  env.engine.RunFor(0.2);
  engine::Destroy(node);
  env.engine.RunFor(2);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(Timer::behaviour);
}

TEST(Timer, AnInactiveHostDropsTheCallAndSaysSo) {
  EngineWithScene env;
  engine::Node& node = env.root().AddChild("Sleeper");
  Host& host = node.AddComponent<Host>();
  node.SetActive(false);
  engine::Log::StartCapture();
  // Empties the capture buffer, so the single line expected below can only come from what follows.
  engine::Log::TakeCaptured();
  bool ran = false;
  Timer::Schedule(host, 0.1f, [&ran] { ran = true; });
  // Waking the node after scheduling must not revive the call, which was dropped at once.
  node.SetActive(true);
  env.engine.RunFor(1);
  EXPECT_FALSE(ran);
  const auto lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
}
