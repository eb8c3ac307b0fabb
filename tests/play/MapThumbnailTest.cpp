// The map thumbnails: drawn once, kept beside the store, read back by a later launch, drawn
// again when the map's document changes or the kept file is damaged.
#include "play/MapThumbnail.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "platform/Log.h"
#include "platform/Picture.h"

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

}  // namespace
