// The content of one run: read from its folder on first use, held by the run's engine, so
// a later run reads the folder afresh and makes its own pictures.
#include "play/GameContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestEngine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "play/MapThumbnail.h"
#include "records/AppConfig.h"
#include "records/ContentLibrary.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own copy of the catalogues in a temporary folder that Replace can edit
// without touching the source tree. The process id in the folder name keeps test processes running
// at the same time apart.
struct GameContentTest : testing::Test {
  fs::path dir = fs::temp_directory_path() / ("spyglass_content_" + std::to_string(::getpid()));
  fs::path content = dir / "content";

  void SetUp() override {
    engine::Log::SetEcho(false);
    // Capturing has to be on before a test reads content, because Errors counts failures from the
    // captured lines.
    engine::Log::StartCapture();
    fs::remove_all(dir);
    fs::create_directories(content);
    // The catalogues and settings without the maps, which are read only when played.
    for (const auto& e : fs::directory_iterator(SPYGLASS_SOURCE_DIR "/content"))
      if (e.path().extension() == ".json") fs::copy_file(e.path(), content / e.path().filename());
    // A GameContent made on demand takes its root from the pictures' content root, so this call is
    // what points GameContent::Current() at the copy.
    engine::Pictures().SetContentRoot(content);
  }
  // The picture root and the log settings outlive a single test, so they are put back here. Taking
  // the captured lines also empties them, which keeps leftovers out of the next test's count.
  void TearDown() override {
    fs::remove_all(dir);
    engine::Pictures().SetContentRoot("content");
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }
  // Swaps the first occurrence of `from` only. A missing `from` fails the test but returns only
  // from this helper, so the caller carries on with the file unchanged. The output stream is a
  // temporary that closes at the end of its statement, so a following read sees the whole text.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    text << std::ifstream(content / file).rdbuf();
    std::string s = text.str();
    const auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    std::ofstream(content / file) << s;
  }
  // Taking the lines empties the capture, so each call counts only the errors logged since the
  // previous call.
  static int Errors() {
    int n = 0;
    for (const auto& line : engine::Log::TakeCaptured()) n += line.level == engine::LogLevel::Error;
    return n;
  }
};

TEST_F(GameContentTest, TheProvidedContentIsTheOneEveryoneReaches) {
  testing_support::EngineWithScene run;
  const fs::path other = dir / "elsewhere";
  auto& provided = run.engine.Provide(std::make_unique<GameContent>(other));
  EXPECT_EQ(&GameContent::Current(), &provided);
  EXPECT_EQ(GameContent::Current().root(), other);
}

TEST_F(GameContentTest, WithoutALaunchOneIsMadeForThePicturesFolder) {
  testing_support::EngineWithScene run;
  // Has to come before Current(), which makes the missing content and hands it to the engine, as
  // the last check confirms.
  EXPECT_EQ(run.engine.Find<GameContent>(), nullptr);
  GameContent& made = GameContent::Current();
  EXPECT_EQ(made.root(), content);
  EXPECT_EQ(made.pack().settings.gameTime, 300);
  EXPECT_EQ(made.appConfig().packageId, "com.spyglassgames.seekandfind");
  EXPECT_EQ(run.engine.Find<GameContent>(), &made);
}

TEST_F(GameContentTest, EachRunReadsTheFolderAfresh) {
  {
    testing_support::EngineWithScene first;
    EXPECT_EQ(GameContent::Current().pack().settings.gameTime, 300);
    EXPECT_EQ(GameContent::Current().appConfig().makerHost, "https://spyglass-games.example");
  }
  // The edit falls between two runs: the first has already read 300, so 420 can only come from a
  // new read of the folder.
  Replace("scene_settings.json", "\"gameTime\": 300", "\"gameTime\": 420");
  Replace("app.json", "https://spyglass-games.example", "https://maker.example");
  testing_support::EngineWithScene second;
  EXPECT_EQ(GameContent::Current().pack().settings.gameTime, 420);
  EXPECT_EQ(GameContent::Current().appConfig().makerHost, "https://maker.example");
}

TEST_F(GameContentTest, AnUnreadableFolderGivesEmptyContentAndSaysSoOnce) {
  testing_support::EngineWithScene run;
  GameContent& missing = run.engine.Provide(std::make_unique<GameContent>(dir / "missing"));
  EXPECT_TRUE(missing.pack().levels.classicLevelData.allMap.empty());
  EXPECT_EQ(missing.pack().root, dir / "missing");
  // One error comes from reading the pack. Errors are counted again after the app configuration is
  // read, and the repeated calls that follow must log nothing, since a failed read is remembered
  // too.
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(missing.appConfig().makerHost, "");
  EXPECT_GE(Errors(), 1);
  missing.pack();
  missing.appConfig();
  EXPECT_EQ(Errors(), 0);
}

TEST_F(GameContentTest, AGroundIsPaintedOncePerRunAndLibrary) {
  {
    testing_support::EngineWithScene first;
    GameContent& c = GameContent::Current();
    EXPECT_TRUE(c.NeedsPainting("ground:a"));
    // Asking also marks the ground as painted, so the same name gets a different answer the second
    // time.
    EXPECT_FALSE(c.NeedsPainting("ground:a"));
    EXPECT_TRUE(c.NeedsPainting("ground:b"));
    engine::Pictures().Clear();  // the pictures are gone: paint again
    EXPECT_TRUE(c.NeedsPainting("ground:a"));
  }
  testing_support::EngineWithScene second;
  EXPECT_TRUE(GameContent::Current().NeedsPainting("ground:b"));
}

// Runs the same request twice, first with an engine that has no store path and then with one whose
// store lies in `dir`. The folder check between them shows that only the second run writes
// thumbnails.
TEST_F(GameContentTest, ThumbnailsAreKeptBesideAStoreFileOnly) {
  const fs::path map = dir / "village_1.json";
  fs::copy_file(SPYGLASS_SOURCE_DIR "/content/maps/village_1.json", map);
  {
    testing_support::EngineWithScene inMemory;
    EXPECT_TRUE(GameContent::Current().thumbnails().Get(map, "village_1", false));
  }
  EXPECT_FALSE(fs::exists(dir / "thumbnails"));
  engine::Pictures().Clear();
  testing_support::EngineWithScene saved({.storePath = (dir / "store.db").string()});
  EXPECT_TRUE(GameContent::Current().thumbnails().Get(map, "village_1", false));
  EXPECT_TRUE(fs::exists(dir / "thumbnails"));
}

}  // namespace
