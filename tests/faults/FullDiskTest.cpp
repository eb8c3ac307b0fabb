// Finds made while the disk is full are kept: the store holds them until it has room again,
// and writes them all at its next try, whether that is a retry during play or the quit.
// The child plays on a disk that refuses every write, the disk gets room again, and the
// child is killed; the next launch must show every find the child acknowledged.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "FaultFixture.h"
#include "platform/SimulatedDisk.h"
#include "play/PlayFixture.h"
#include "records/MapData.h"

using engine::KeyValueStore;
using testing_support::Harbour;
using testing_support::Killed;
using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TempStore;

namespace {

constexpr int kPoints = 16;

int FoundIn(const KeyValueStore& store) {
  MapData record;
  if (!FromJson(store.GetString("HarbourCLASSIC"), record)) return -1;
  int found = 0;
  for (const ItemInfo& item : record.allItemState) found += item.isFound ? 1 : 0;
  return found;
}

TEST(FullDisk, FindsMadeWhileTheDiskIsFullAreKeptOnceItHasRoom) {
  struct Case {
    const char* name;
    std::function<void(PlayScene&)> roomAgain;  // what follows once the disk has room again
  };
  const Case cases[] = {
      {"a retry during play", [](PlayScene& s) { s.env.engine.RunFor(10); }},
      {"the quit", [](PlayScene& s) { s.env.engine.Quit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempStore dir("full_disk");
    const std::string path = (dir.dir / "store.db").string();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      engine::SimulatedDisk disk;  // in place before the store opens its file
      PlayOptions options;
      options.engine.storePath = path;
      PlayScene s(Harbour(kPoints), options);
      disk.full = true;
      int acknowledged = 0;
      for (std::size_t i = 0; i < s.map->allPoints.size(); ++i) {
        s.TapPoint(i);
        if (s.Point(i).itemInfo.isFound) ++acknowledged;
      }
      // Nothing of it could be written yet, and the player has been told.
      if (!engine::Prefs().health().writesFailing || engine::Prefs().pendingCount() == 0) acknowledged = -1;
      disk.full = false;
      c.roomAgain(s);
      if (write(pipeFds[1], &acknowledged, sizeof acknowledged) != sizeof acknowledged) _exit(1);
      raise(SIGKILL);
    }
    close(pipeFds[1]);
    int acknowledged = 0;
    const bool told = read(pipeFds[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged;
    close(pipeFds[0]);
    ASSERT_TRUE(Killed(child));
    ASSERT_TRUE(told) << "the child died before it was done";
    ASSERT_EQ(acknowledged, kPoints) << "every find is acknowledged while the writes fail";
    const int kept = FoundIn(*KeyValueStore::Open(path));
    std::printf("full disk (%s): %d finds acknowledged while full, %d kept after restart\n", c.name, acknowledged, kept);
    EXPECT_EQ(kept, acknowledged);
  }
}

}  // namespace
