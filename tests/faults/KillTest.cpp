// A game killed at any moment keeps everything the player saw happen, and never half a step.
//
// A child process plays a small map through to its win on a store file and is killed with
// SIGKILL: at every write the store is asked to make (the store's test hook stops it there),
// and at random moments while it runs freely. The parent then opens the file as the next
// launch would, and it must hold exactly what the store held after one of the reference
// run's commits: never a state between two of them, and never one from before a find the
// child had already acknowledged.
//
// SPYGLASS_KILL_TRIES sets the number of random kills (scripts/fuzz runs many).
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "FaultFixture.h"
#include "play/PlayFixture.h"

using engine::KeyValueStore;
using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TempStore;
using testing_support::Harbour;
using testing_support::Killed;
using testing_support::RemoveStore;
using testing_support::Snapshot;

namespace {

// What the scripted game tells whoever watches it.
struct Watch {
  std::function<void(KeyValueStore&)> started;  // the scene is up; the hooks go on the store
  std::function<void()> acknowledged;           // a find (or the win) has landed on screen
  std::function<void()> winning;                // the level-end panel is about to call the win
};

// Every point found in turn, then the win as the level-end panel calls it, then a few
// seconds of the end screen.
void PlayThrough(const std::string& storePath, const Watch& watch) {
  PlayOptions options;
  options.engine.storePath = storePath;
  PlayScene s(Harbour(8), options);
  watch.started(engine::Prefs());
  for (std::size_t i = 0; i < s.map->allPoints.size(); ++i) {
    s.TapPoint(i);
    watch.acknowledged();
  }
  watch.winning();
  s.core->OnClassicGameWin();
  s.env.engine.RunFor(2);
  watch.acknowledged();
}

// The uninterrupted game: the store's state after each commit, and where each write and
// each acknowledgement fell among them.
struct Reference {
  std::vector<Snapshot> commits;
  std::vector<std::size_t> commitAtWrite;  // the last commit before write k
  std::vector<std::size_t> commitAtAck;    // the last commit before acknowledgement a
  std::size_t firstWinWrite = 0;
};

Reference Record(const std::string& storePath) {
  Reference r;
  Watch watch;
  watch.started = [&](KeyValueStore& store) {
    r.commits.push_back(testing_support::Read(store));
    store.afterCommit = [&r, &store] { r.commits.push_back(testing_support::Read(store)); };
    store.beforeWrite = [&r](std::string_view) { r.commitAtWrite.push_back(r.commits.size() - 1); };
  };
  watch.acknowledged = [&] { r.commitAtAck.push_back(r.commits.size() - 1); };
  watch.winning = [&] { r.firstWinWrite = r.commitAtWrite.size(); };
  PlayThrough(storePath, watch);
  return r;
}

// The commit whose state the file holds, or npos when it matches none.
std::size_t Matching(const Reference& r, const Snapshot& found) {
  for (std::size_t c = r.commits.size(); c-- > 0;)
    if (r.commits[c] == found) return c;
  return std::string::npos;
}

Snapshot Relaunched(const std::string& path) {
  const auto store = KeyValueStore::Open(path);
  EXPECT_TRUE(store->IsPersistent());
  return testing_support::Read(*store);
}

class KillTest : public ::testing::Test {
protected:
  TempStore dir{"kill"};
  std::string path = (dir.dir / "store.db").string();
};

// Killed just before each write, the file holds the last commit before it: a step the kill
// interrupts is gone whole, and every step before it is there whole.
TEST_F(KillTest, AKillAtAnyWriteOfTheGameLeavesTheLastWholeStep) {
  const Reference r = Record(path);
  ASSERT_GT(r.commitAtWrite.size(), r.firstWinWrite) << "the win writes nothing";
  const Snapshot& won = r.commits.back();
  EXPECT_FALSE(won.contains("HarbourCLASSIC")) << "the won map's progress is cleared";
  EXPECT_EQ(won.at("countWinClassic"), "int 1");

  for (std::size_t k = 0; k < r.commitAtWrite.size(); ++k) {
    SCOPED_TRACE("killed before write " + std::to_string(k) + (k >= r.firstWinWrite ? " (in the win)" : ""));
    RemoveStore(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::size_t writes = 0;
      Watch watch;
      watch.started = [&](KeyValueStore& store) {
        store.beforeWrite = [&writes, k](std::string_view) {
          if (writes++ == k) raise(SIGKILL);
        };
      };
      watch.acknowledged = watch.winning = [] {};
      PlayThrough(path, watch);
      _exit(0);
    }
    ASSERT_TRUE(Killed(child));
    const Snapshot found = Relaunched(path);
    const std::size_t expected = r.commitAtWrite[k];
    const std::size_t match = Matching(r, found);
    ASSERT_NE(match, std::string::npos) << "the file holds half a step";
    EXPECT_EQ(match, expected);
  }
}

// Killed at random while it plays freely, the file holds a whole step no older than the last
// one the child acknowledged.
TEST_F(KillTest, ARandomKillLosesNothingAcknowledgedAndHalvesNoStep) {
  const Reference r = Record(path);
  const char* asked = std::getenv("SPYGLASS_KILL_TRIES");
  const int tries = asked ? std::max(1, std::atoi(asked)) : 40;
  std::mt19937 random(20261224);
  // The first acknowledgement says the scene is up: the reference knows the store from there.
  std::uniform_int_distribution<std::size_t> acks(1, r.commitAtAck.size() + 1);
  int halfApplied = 0, lost = 0;
  for (int t = 0; t < tries; ++t) {
    const std::size_t waitFor = acks(random);
    SCOPED_TRACE("try " + std::to_string(t) + ", killed after " + std::to_string(waitFor) + " acknowledgements");
    RemoveStore(path);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      const int out = pipeFds[1];
      Watch watch;
      watch.winning = [] {};
      watch.acknowledged = [out] {
        const char byte = 'A';
        if (write(out, &byte, 1) != 1) _exit(1);
      };
      watch.started = [&watch](KeyValueStore&) { watch.acknowledged(); };
      PlayThrough(path, watch);
      for (;;) pause();
    }
    close(pipeFds[1]);
    std::size_t seen = 0;
    char byte = 0;
    while (seen < waitFor && read(pipeFds[0], &byte, 1) == 1) ++seen;
    kill(child, SIGKILL);
    close(pipeFds[0]);
    ASSERT_TRUE(Killed(child));
    ASSERT_EQ(seen, waitFor) << "the child stopped early";
    const std::size_t match = Matching(r, Relaunched(path));
    const std::size_t acknowledged = seen == 1 ? 0 : r.commitAtAck[seen - 2];
    if (match == std::string::npos) {
      ++halfApplied;
      ADD_FAILURE() << "the file holds half a step";
    } else if (match < acknowledged) {
      ++lost;
      ADD_FAILURE() << "the file holds commit " << match << ", from before the acknowledged " << acknowledged;
    }
  }
  std::printf("kill test: %d tries, %d half-applied steps, %d lost acknowledged finds\n", tries, halfApplied, lost);
}

}  // namespace
