// The map thumbnails: drawn once, kept beside the store, read back by a later launch, drawn
// again when the map's document changes or the kept file is damaged.
#include "play/MapThumbnail.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Announce.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/StoreEvents.h"
#include "play/GameContent.h"

namespace fs = std::filesystem;

namespace {

struct MapThumbnail : testing::Test {
  fs::path dir = fs::temp_directory_path() / ("spyglass_thumbs_" + std::to_string(::getpid()));
  fs::path mapFile = dir / "village_1.json";
  fs::path cache = dir / "thumbnails";

  void SetUp() override {
    engine::Log::SetEcho(false);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(SPYGLASS_SOURCE_DIR "/content/maps/village_1.json", mapFile);
    engine::Pictures().SetContentRoot(SPYGLASS_SOURCE_DIR "/content");
  }
  void TearDown() override {
    fs::remove_all(dir);
    engine::Log::SetEcho(true);
  }
  // A launch: a new library and a new set of thumbnails over the same folder.
  static void NewProcess() { engine::Pictures().Clear(); }
};

TEST_F(MapThumbnail, ALaterLaunchReadsThePictureBackInsteadOfDrawingIt) {
  testing_support::EngineWithScene rig;
  MapThumbnails first(cache);
  EXPECT_FALSE(first.Cached(mapFile, "village_1", false));
  const engine::Picture drawn = first.Get(mapFile, "village_1", false);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn.width(), kThumbnailWidth);
  EXPECT_EQ(drawn.height(), kThumbnailHeight);
  EXPECT_EQ(first.drawnCount(), 1);
  // The stage it was drawn on is gone.
  rig.engine.Frame();
  EXPECT_EQ(rig.scene().FindRoot("thumbnailStage"), nullptr);

  NewProcess();
  MapThumbnails later(cache);
  const engine::Picture read = later.Cached(mapFile, "village_1", true);
  ASSERT_TRUE(read);
  EXPECT_EQ(read.width(), kThumbnailWidth);
  EXPECT_EQ(later.drawnCount(), 0);
}

TEST_F(MapThumbnail, AChangedDocumentOrADamagedFileIsDrawnAgain) {
  testing_support::EngineWithScene rig;
  ASSERT_TRUE(MapThumbnails(cache).Get(mapFile, "village_1", false));

  NewProcess();
  std::ofstream(mapFile, std::ios::app) << "\n";  // a new version of the map
  MapThumbnails changed(cache);
  EXPECT_FALSE(changed.Cached(mapFile, "village_1", false));
  ASSERT_TRUE(changed.Get(mapFile, "village_1", false));
  EXPECT_EQ(changed.drawnCount(), 1);
  int kept = 0;
  for (const auto& e : fs::directory_iterator(cache)) kept += e.path().string().find("village_1-") != std::string::npos;
  EXPECT_EQ(kept, 1);  // the old version's file went

  NewProcess();
  for (const auto& e : fs::directory_iterator(cache)) fs::resize_file(e.path(), 20);
  MapThumbnails damaged(cache);
  EXPECT_FALSE(damaged.Cached(mapFile, "village_1", false));
  EXPECT_TRUE(damaged.Get(mapFile, "village_1", false));
  EXPECT_EQ(damaged.drawnCount(), 1);
}

TEST_F(MapThumbnail, AMissingDocumentGivesNoPictureAndOneWarning) {
  testing_support::EngineWithScene rig;
  engine::Log::StartCapture();
  MapThumbnails set(cache);
  EXPECT_FALSE(set.Get(dir / "gone.json", "gone", false));
  EXPECT_FALSE(set.Get(dir / "gone.json", "gone", false));
  int lines = 0;
  for (const auto& line : engine::Log::TakeCaptured()) lines += line.text.find("gone") != std::string::npos;
  engine::Log::StopCapture();
  EXPECT_EQ(lines, 1);
}

TEST_F(MapThumbnail, WithoutACacheFolderPicturesStayInMemory) {
  testing_support::EngineWithScene rig;
  MapThumbnails memory{fs::path()};
  ASSERT_TRUE(memory.Get(mapFile, "village_1", false));
  EXPECT_TRUE(memory.Cached(mapFile, "village_1", false));
  EXPECT_FALSE(fs::exists(cache));
  EXPECT_EQ(MapThumbnails::CacheDirFor(""), fs::path());
  EXPECT_EQ(MapThumbnails::CacheDirFor("/a/b/store.db"), fs::path("/a/b/thumbnails"));
}


// A disk too full for the picture: no half-written file stays behind to keep it full. The
// child process may write only a few bytes per file, as on a file system with no room left.
TEST_F(MapThumbnail, AWriteTheDiskRefusesLeavesNoPartialFile) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending the process
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    testing_support::EngineWithScene rig;
    MapThumbnails full(cache);
    const bool drawn = static_cast<bool>(full.Get(mapFile, "village_1", false));
    int left = 0;
    for (const auto& e : fs::directory_iterator(cache)) left += e.path().filename().string().find("village_1") != std::string::npos;
    _exit(drawn && left == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the picture is kept for the run only, and nothing of it on the disk";
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The save comes first: when the store's writes fail, the kept pictures go to make room, and
// none is written until the store writes again.
TEST_F(MapThumbnail, TheCacheGivesUpItsFilesWhileTheStoreCannotWrite) {
  testing_support::EngineWithScene rig(engine::EngineOptions{.storePath = (dir / "store.db").string()});
  GameContent& content = rig.engine.Provide(std::make_unique<GameContent>(dir));
  MapThumbnails& thumbnails = content.thumbnails();
  ASSERT_TRUE(thumbnails.Get(mapFile, "village_1", false));
  std::ofstream(cache / "village_1-stale.thumb.part") << "half";
  std::ofstream(cache / "notes.txt") << "not ours";

  engine::Announce(StoreWritesFailing{true});  // as the store does when a write fails
  EXPECT_EQ(Names(cache), std::vector<std::string>{"notes.txt"});
  NewProcess();  // drawn again, and kept in memory only
  ASSERT_TRUE(thumbnails.Get(mapFile, "village_1", false));
  EXPECT_EQ(Names(cache), std::vector<std::string>{"notes.txt"});

  engine::Announce(StoreWritesFailing{false});
  NewProcess();
  ASSERT_TRUE(thumbnails.Get(mapFile, "village_1", false));
  // The thumbnail and the ground painted for it are kept again.
  const std::vector<std::string> kept = Names(cache);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const std::string& n) { return n.ends_with(".thumb"); }), 1);
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const std::string& n) { return n.ends_with(".ground"); }), 1);
}

}  // namespace
