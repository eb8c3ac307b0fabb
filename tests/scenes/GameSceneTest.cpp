/*
 * Runs the game from its boot scene on a small content folder and looks at what the game scene
 * holds afterwards. SmallPack writes the folder, a test may edit a file in it with Replace, and
 * Launch then boots the game on it; edits have to come before Launch, which sets the folder as
 * content root and starts loading. Whether the first-classic key is stored decides if the boot
 * ends in the game or on the home screen. The fixture captures the log, so that a test can also
 * demand that no error, or exactly one, was written.
 */
#include "scenes/GameScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/MapManager.h"
#include "play/PanelTime.h"
#include "play/PointConfig.h"
#include "scenes/GameScenes.h"
#include "screens/UIManager.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "screens/ButtonLevelMap.h"
#include "state/MyConst.h"

namespace fs = std::filesystem;

namespace {

// The pack's catalogues and pictures with the small hand-made maps of the validator's tests.
// A folder of its own per test: the game keeps the catalogues it read from a folder.
struct SmallPack {
  // The process id keeps test programs running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("spyglass_game_scene_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  SmallPack() {
    // Leftovers have to go first: the plain copies below fail on a file that already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The pack's own maps are left out, so the maps come from the fixture folder copied next,
    // whose files also replace any of the same name.
    for (const auto& e : fs::directory_iterator(SPYGLASS_SOURCE_DIR "/content"))
      if (e.path().filename() != "maps") fs::copy(e.path(), dir / e.path().filename(), fs::copy_options::recursive);
    fs::copy(SPYGLASS_SOURCE_DIR "/tests/tools/fixtures/example_content", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  ~SmallPack() { fs::remove_all(dir); }
  // Changes the first occurrence only. Text that isn't found fails the test, since otherwise it
  // would run on an unchanged pack and prove nothing. The ASSERT returns from this method, not
  // from the test that called it.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::ifstream in(dir / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // a Launch reads it.
    std::ofstream(dir / file) << s;
  }
};

// A launch of the game on the pack: boot, then whatever the boot goes on to.
struct Launch {
  engine::Engine engine;
  explicit Launch(const SmallPack& pack, bool tutorialDone) {
    engine::Screen::SetSize(1080, 1920);
    // The picture store is reached outside the Engine object, so it is emptied and pointed at this
    // test's folder before a scene loads.
    engine::Pictures().Clear();
    engine::Pictures().SetContentRoot(pack.dir);
    // Stored before the load scene runs, because the boot chooses by it: with the key it stops at
    // home, without it it goes on into the first classic map.
    if (tutorialDone) engine::Prefs().SetString(MyConst::KEY_1st_CLASSIC, "done");
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene(MyConst::SCENE_LOAD);
    engine.RunFor(5);
  }
  int Active() { return engine.scenes().activeScene()->buildIndex(); }
  // Presses a home card, as a player does, and waits for where it leads.
  void PlayCard(const std::string& name) {
    engine::Node* card = engine.scenes().activeScene()->FindDeep(name);
    ASSERT_NE(card, nullptr) << name;
    card->GetComponent<ButtonLevelMap>()->OnClick();
    engine.RunFor(3);
  }
};

class GameScene : public testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    // Throws away lines captured so far, so that Errors() speaks for this test alone.
    engine::Log::TakeCaptured();
  }
  void TearDown() override { engine::Log::StopCapture(); }
  // Joins the captured errors, one per line, and takes them out of the capture. A test that looks
  // at them more than once keeps the returned string.
  static std::string Errors() {
    std::string all;
    for (const auto& line : engine::Log::TakeCaptured())
      if (line.level == engine::LogLevel::Error) all += line.text + "\n";
    return all;
  }
  // Being a fixture member, the folder is made before the test body's Launch and deleted after it,
  // so it exists for as long as the engine runs.
  SmallPack pack;
};

}  // namespace

TEST_F(GameScene, AFirstRunPlaysTheFirstClassicMapWithEveryPartInPlace) {
  Launch run(pack, /*tutorialDone=*/false);
  ASSERT_EQ(run.Active(), MyConst::SCENE_GAME);
  ASSERT_TRUE(MapManager::Exists());
  EXPECT_EQ(MapManager::instance->lvName, "Village");
  ASSERT_TRUE(DataManager::Exists());
  EXPECT_EQ(DataManager::instance->CurrentProgress(), 0);
  EXPECT_EQ(DataManager::instance->FullProgress(), 20);  // the fixture map asks for 20 items
  EXPECT_TRUE(UIManager::Exists());
  EXPECT_EQ(Errors(), "");
}

TEST_F(GameScene, TheGroundIsPaintedPastTheMapsTopAndBottomWhereTheViewRunsUnderTheBars) {
  Launch run(pack, /*tutorialDone=*/false);
  ASSERT_EQ(run.Active(), MyConst::SCENE_GAME);
  ASSERT_TRUE(MapManager::Exists() && CameraControl::Exists() && GameConfig::Exists());
  // The last clamp is taken as the area of the whole map.
  const engine::Rect whole = GameConfig::instance->clamps.back();
  // Half of maxCamSize is painted beyond the top and again beyond the bottom: with a limit of 8
  // that would be 4 units each. The left edge, checked below, stays where the map's is.
  const float further = CameraControl::instance->maxCamSize / 2;
  engine::Node* backdrop = MapManager::instance->node().Find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  const engine::Rect painted = backdrop->GetComponent<engine::SpriteRenderer>()->bounds();
  EXPECT_NEAR(painted.y, whole.y - further, 1e-3f);
  EXPECT_NEAR(painted.yMax(), whole.yMax() + further, 1e-3f);
  EXPECT_NEAR(painted.x, whole.x, 1e-3f);
  EXPECT_EQ(CameraControl::instance->ground, painted);
  EXPECT_TRUE(CameraControl::instance->bottomBar) << "the camera follows the find list's strip";
}

TEST_F(GameScene, AKindWithoutACatalogueEntryIsPlayedWithTheGenericVisualAndNoPicture) {
  // The cat's entry goes from the catalogue; the first map asks for four cats.
  pack.Replace("kinds.json",
               "    {\"itemGroup\":4,\"member\":\"Cat1\",\"itemName\":\"Cat\",\"itemSprite\":\"emoji:1f431\",\"itemUI\":\"\","
               "\"anim\":\"\",\"fxFound\":\"\",\"averageColor\":{\"r\":0.903,\"g\":0.684,\"b\":0.188,\"a\":1.0}},\n",
               "");
  Launch run(pack, /*tutorialDone=*/true);
  run.PlayCard("levelClassic0");
  ASSERT_EQ(run.Active(), MyConst::SCENE_GAME);
  EXPECT_FALSE(LastMapRefused());
  ASSERT_TRUE(MapManager::Exists());
  int cats = 0;
  for (const auto& point : MapManager::instance->allPoints) {
    if (point->itemInfo.itemGroup != ItemGroup::Cat1) continue;
    ++cats;
    EXPECT_TRUE(point->IsLive()) << point->itemInfo.id;
    const auto* drawer = point->Visual()->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(drawer, nullptr) << point->itemInfo.id;
    EXPECT_FALSE(drawer->picture) << point->itemInfo.id;
  }
  // Without this count the loop would also pass on a map with no Cat1 point, having checked
  // nothing.
  EXPECT_EQ(cats, 4);
  EXPECT_EQ(Errors(), "");
}

TEST_F(GameScene, AMapThatFailsItsCheckIsRefusedAndThePlayerIsTakenBack) {
  // The first point's kind goes: the map's requirements no longer match its points.
  pack.Replace("maps/village.json", "\"itemInfo\":{\"itemGroup\":4,\"id\":\"point0\"", "\"itemInfo\":{\"itemGroup\":0,\"id\":\"point0\"");
  Launch run(pack, /*tutorialDone=*/true);
  ASSERT_EQ(run.Active(), MyConst::SCENE_HOME);
  // Read before the card is pressed, so that the true value further down can only come from this
  // attempt to play.
  EXPECT_FALSE(LastMapRefused());
  run.PlayCard("levelClassic0");
  EXPECT_EQ(run.Active(), MyConst::SCENE_HOME);
  // No MapManager may be left over from the refused game scene once the player is home.
  EXPECT_FALSE(MapManager::Exists());
  EXPECT_TRUE(LastMapRefused());
  const std::string errors = Errors();
  EXPECT_NE(errors.find("the map village cannot be played: maps/village.json: $.fileDataLevel.levelInfos[0].num"), std::string::npos)
      << errors;
  // Taken back once, not looped through loads: the one refusal is the only error.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  // The home screen says so, once, and stays.
  engine::Node* note = run.engine.scenes().activeScene()->FindRoot("Home")->FindDeep("panelMapRefused");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->activeInHierarchy());
  EXPECT_NE(note->FindDeep("btContinue"), nullptr);
}

TEST_F(GameScene, AMapThatDoesNotParseIsRefusedWithItsPlace) {
  // Puts extra colons after the key, which is not valid JSON, so reading fails before any rule
  // about the map's content can be checked.
  pack.Replace("maps/village.json", "\"allPoints\"", "\"allPoints\" ::");
  Launch run(pack, /*tutorialDone=*/true);
  run.PlayCard("levelClassic0");
  EXPECT_EQ(run.Active(), MyConst::SCENE_HOME);
  const std::string errors = Errors();
  // A parse failure must give the file, a path beginning with $ and a line number, so that the bad
  // spot can be found.
  EXPECT_NE(errors.find("maps/village.json: $"), std::string::npos) << errors;
  EXPECT_NE(errors.find("line "), std::string::npos) << errors;
}

// The clock of a timed map starts once the level's intro has closed, the map long in place;
// the compass needle and the hint's spotlight wait hidden, each with its picture.
TEST_F(GameScene, ATimedMapsClockStartsWhenTheIntroClosesAndTheBoosterPiecesWaitHidden) {
  Launch run(pack, /*tutorialDone=*/true);
  // Stored before the game scene loads, as Launch does with the classic key.
  engine::Prefs().SetString(MyConst::KEY_1st_TIME, "done");
  // The choice goes into GameManager first; the scene load that follows takes no map of its own.
  ASSERT_TRUE(ChooseLevel(*GameManager::instance, GameMode::TIME, 0, 1));
  run.engine.scenes().LoadScene(MyConst::SCENE_GAME);
  run.engine.RunFor(1);
  ASSERT_EQ(run.Active(), MyConst::SCENE_GAME);
  ASSERT_TRUE(PanelTime::Exists());
  const PanelTime& timer = *PanelTime::instance;
  EXPECT_FALSE(timer.refs.panel->activeSelf()) << "under the intro";
  run.engine.RunFor(2);
  EXPECT_TRUE(timer.refs.panel->activeInHierarchy());
  const int32_t full = GameManager::instance->gameTime;
  ASSERT_GT(full, 2);
  // Three seconds have passed since the load, but the clock may have lost two at most. With a
  // gameTime of 60, 58 and 59 pass, while a clock started at the load would stand near 57.
  EXPECT_GE(timer.remainTime, full - 2);
  EXPECT_LT(timer.remainTime, full);

  ASSERT_TRUE(CoreGameManager::Exists() && GameConfig::Exists());
  const engine::Node* needle = CoreGameManager::instance->compass.get();
  ASSERT_NE(needle, nullptr);
  EXPECT_EQ(needle->name, "compass");
  // As a child of the camera's node the needle moves with the view, wherever the map is scrolled.
  EXPECT_EQ(needle->parent(), &CameraControl::instance->node()) << "at the middle of the view";
  EXPECT_FALSE(needle->activeSelf());
  ASSERT_NE(needle->GetComponent<engine::SpriteRenderer>(), nullptr);
  EXPECT_TRUE(needle->GetComponent<engine::SpriteRenderer>()->picture);
  const engine::Node* light = GameConfig::instance->SpotLight.get();
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_TRUE(light->GetComponent<engine::SpriteRenderer>()->picture);
  EXPECT_EQ(Errors(), "");
}
