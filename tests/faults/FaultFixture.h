#pragma once
// What the fault tests share: a map to play, the store's state as a comparable value, and
// the parent's side of a child process that is killed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "play/MapFixture.h"
#include "platform/KeyValueStore.h"

namespace testing_support {

using Snapshot = std::map<std::string, std::string>;

inline Snapshot Read(const engine::KeyValueStore& store) {
  Snapshot s;
  for (const engine::StoreEntry& e : store.All())
    s[e.key] = e.intValue ? "int " + std::to_string(*e.intValue) : "text " + *e.textValue;
  return s;
}

// `count` (at most 16) points of three kinds on a grid two units apart around the middle of
// the view, over four areas.
inline TestMap Harbour(int count) {
  TestMap m;
  m.lvName = "Harbour";
  const ItemGroup kinds[] = {ItemGroup::Cat1, ItemGroup::Leaf, ItemGroup::Parrot};
  for (int i = 0; i < count; ++i)
    m.points.push_back({kinds[i % 3], {2.0f * static_cast<float>(i % 4) - 3, 2.0f * static_cast<float>(i / 4) - 3}});
  m.lvsProgress = {count / 4, count / 2, 3 * count / 4, 0};
  return m;
}

inline void RemoveStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
}

// Waits for the child and says whether SIGKILL ended it.
inline bool Killed(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
