// The save notices: up while the store cannot write and gone once it writes again; the note
// about a save kept aside once a run, for a few seconds, on whichever screen comes first.
#include "screens/SaveNotice.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestEngine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SimulatedDisk.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path dir = fs::temp_directory_path() / ("spyglass_notice_" + std::to_string(::getpid()));
  Folder() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetEcho(false);
  }
  ~Folder() {
    fs::remove_all(dir);
    engine::Log::SetEcho(true);
  }
  std::string store() const { return (dir / "store.db").string(); }
};

// A screen with both banners, as the builders make it.
SaveNotice& Screen(engine::Node& root, const std::string& name) {
  engine::Node& screen = root.AddChild(name);
  screen.SetActive(false);
  SaveNotice& notice = screen.AddComponent<SaveNotice>();
  notice.refs.toastSaveFailed = screen.AddChild("toastSaveFailed");
  notice.refs.toastSaveSetAside = screen.AddChild("toastSaveSetAside");
  screen.SetActive(true);
  return notice;
}

bool Up(const engine::Weak<engine::Node>& n) { return n && n->activeSelf(); }

}  // namespace

TEST(SaveNotice, ShowsWhileTheStoreCannotWriteAndGoesWhenItCan) {
  Folder folder;
  engine::SimulatedDisk disk;
  testing_support::EngineWithScene rig(engine::EngineOptions{.storePath = folder.store()});
  SaveNotice& notice = Screen(rig.root(), "home");
  EXPECT_FALSE(Up(notice.refs.toastSaveFailed));
  EXPECT_FALSE(Up(notice.refs.toastSaveSetAside));

  disk.full = true;
  engine::Prefs().SetInt("chestProgress", 3);
  EXPECT_TRUE(Up(notice.refs.toastSaveFailed));
  // A screen that opens while the disk is full shows it from the start.
  SaveNotice& later = Screen(rig.root(), "game");
  EXPECT_TRUE(Up(later.refs.toastSaveFailed));

  disk.full = false;
  rig.engine.RunFor(engine::KeyValueStore::kFirstRetrySeconds + 0.1);
  EXPECT_FALSE(Up(notice.refs.toastSaveFailed));
  EXPECT_FALSE(Up(later.refs.toastSaveFailed));
}

TEST(SaveNotice, ASaveKeptAsideIsToldOnceARunForAFewSeconds) {
  Folder folder;
  std::ofstream(folder.store()) << "not a save";
  testing_support::EngineWithScene rig(engine::EngineOptions{.storePath = folder.store()});
  ASSERT_FALSE(engine::Prefs().health().setAside.empty());
  SaveNotice& first = Screen(rig.root(), "game");
  EXPECT_TRUE(Up(first.refs.toastSaveSetAside));
  EXPECT_FALSE(Up(first.refs.toastSaveFailed));
  rig.engine.RunFor(SaveNotice::kSetAsideSeconds - 0.5);
  EXPECT_TRUE(Up(first.refs.toastSaveSetAside));
  rig.engine.RunFor(1);
  EXPECT_FALSE(Up(first.refs.toastSaveSetAside));

  SaveNotice& next = Screen(rig.root(), "home");
  EXPECT_FALSE(Up(next.refs.toastSaveSetAside)) << "told once";
}
