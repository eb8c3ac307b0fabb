/*
 * Checks that an announced value reaches the handlers registered for its type in the running
 * engine, and that handlers leave the list when their owner is disabled, shut down or destroyed. A
 * small component writes what it hears into a vector owned by the test. Delivery happens inside
 * the Announce call, so the tests look at the results without running the engine.
 */
#include "platform/Announce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Component.h"

using testing_support::EngineWithScene;

namespace {

struct Found {
  int id = 0;
};
struct Lost {
  std::string why;
};

// Listens while enabled, as game components do; at shutdown its OnDisable still reaches
// the engine's lists.
class Ear : public engine::Component {
public:
  explicit Ear(std::vector<std::string>& heard) : heard_(heard) {}
  // The handlers capture `this`, so they must be off the lists before the component goes;
  // OnDisable sees to that.
  void OnEnable() override {
    listening_.To<Found>([this](const Found& e) { heard_.push_back("found " + std::to_string(e.id)); });
    listening_.To<Lost>([this](const Lost& e) { heard_.push_back("lost " + e.why); });
  }
  void OnDisable() override { listening_.Clear(); }

private:
  std::vector<std::string>& heard_;
  engine::Listening listening_;
};

}  // namespace

TEST(Announce, ReachesListenersByTypeOnlyWhileTheyAreEnabled) {
  EngineWithScene env;
  std::vector<std::string> heard;
  engine::Announce(Found{1});  // nobody listens yet
  auto& ear = env.root().AddComponent<Ear>(heard);
  engine::Announce(Found{2});
  engine::Announce(Lost{"key"});
  ear.SetEnabled(false);
  engine::Announce(Found{3});
  ear.SetEnabled(true);
  engine::Announce(Found{4});
  EXPECT_EQ(heard, (std::vector<std::string>{"found 2", "lost key", "found 4"}));
  // One entry after being disabled and enabled again: a registration left from the first time
  // would make it two and record "found 4" twice.
  EXPECT_EQ(engine::Announcements<Found>().size(), 1u);
}

TEST(Announce, EachEngineHasItsOwnListsAndSharedObjects) {
  std::vector<std::string> heard;
  {
    EngineWithScene first;
    first.root().AddComponent<Ear>(heard);
    first.engine.Shared<std::vector<int>>().push_back(7);
  }  // the ear leaves at shutdown, while the lists still exist
  EngineWithScene second;
  engine::Announce(Found{5});
  EXPECT_TRUE(heard.empty());
  // Find returns null for an object this engine does not have, where Shared made one on first use
  // above.
  EXPECT_EQ(second.engine.Find<std::vector<int>>(), nullptr);
  auto& provided = second.engine.Provide(std::make_unique<std::vector<int>>(2, 9));
  // An object handed in with Provide is the one Shared returns from then on.
  EXPECT_EQ(&second.engine.Shared<std::vector<int>>(), &provided);
}

TEST(Announce, AListeningSetDestroyedWithItsOwnerLeavesTheList) {
  EngineWithScene env;
  int calls = 0;
  {
    engine::Listening listening;
    listening.To<Found>([&](const Found&) { ++calls; });
    engine::Announce(Found{});
  }
  // The handler refers to a local set that is gone by now, so the count must stay at 1.
  engine::Announce(Found{});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine::Announcements<Found>().size(), 0u);
}
