/*
 * Exercises the step from a tapped level card to the state the game scene reads. ChooseLevel and
 * ChooseFurthestClassic write mode, map index and level number into GameManager, and CurrentLevel
 * then looks up the catalogue entry from them. The level number comes from a counter in the
 * key-value store and is held within the catalogues that contain the map. Cards supplies small
 * catalogues so that each limit can be reached.
 */
#include "state/LevelChoice.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

using testing_support::EngineWithScene;

namespace {

LevelMapData Entry(GameMode mode, const std::string& name) {
  LevelMapData e;
  e.lvGameMode = mode;
  e.lvName = name;
  e.lvMap = name + "_map";
  return e;
}

// Three classic maps; the level-3 catalogue lacks the third, as a short pack would.
struct Cards {
  // Declared before gm, because members are initialised in declaration order and gm is bound to a
  // component created in this scene.
  EngineWithScene env;
  GameManager& gm;
  Cards() : gm(env.scene().CreateRoot("GameManager").AddComponent<GameManager>()) {
    // The first frame runs before the catalogues are assigned, so the tests see these and not
    // anything set up during start-up.
    env.engine.Frame();
    const LevelMapDataScriptable three{{Entry(GameMode::CLASSIC, "A"), Entry(GameMode::CLASSIC, "B"), Entry(GameMode::CLASSIC, "C")}};
    const LevelMapDataScriptable two{{Entry(GameMode::CLASSIC, "A"), Entry(GameMode::CLASSIC, "B")}};
    gm.classicLevelData = three;
    // Position is level number minus one: levels 1 and 2 hold A, B and C, level 3 only A and B.
    gm.classicLevelDataWLevel = {three, three, two};
    gm.specialLevelData = LevelMapDataScriptable{{Entry(GameMode::SPECIAL, "Park_Balloon")}};
    gm.hardLevelData = LevelMapDataScriptable{{Entry(GameMode::DARK, "Harbour_dark")}};
  }
};

}  // namespace

TEST(LevelChoice, TheCardsLevelNumberIsTheStoredCounterWithinWhatTheCataloguesHold) {
  Cards c;
  struct Case {
    int32_t index;
    const char* stored;  // nullptr: absent
    int32_t level;
  };
  // For map A a stored 5 drops to 3, the number of catalogues, and -4 rises to 1. Map C (index 2)
  // with a stored 3 gives 2, since the third catalogue has no entry at that index.
  const Case cases[] = {{0, nullptr, 1}, {0, "2", 2}, {0, "5", 3}, {0, "-4", 1}, {2, "3", 2}, {2, "2", 2}};
  for (const Case& k : cases) {
    const LevelMapData entry = *CardEntry(c.gm, GameMode::CLASSIC, k.index);
    const std::string key = MyConst::KEY_LV_MAP + entry.lvName + "CLASSIC";
    // Several rows share map A, so a value left by the row before would spoil the one that needs
    // the key absent.
    engine::Prefs().DeleteKey(key);
    if (k.stored) engine::Prefs().SetInt(key, std::stoi(k.stored));
    EXPECT_EQ(CardLevelNumber(c.gm, entry, k.index), k.level) << entry.lvName << " stored " << (k.stored ? k.stored : "none");
  }
}

TEST(LevelChoice, AClassicCardSetsTheMapTheEntryAndTheLevelNumber) {
  Cards c;
  ASSERT_TRUE(ChooseLevel(c.gm, GameMode::CLASSIC, 1, 2));
  EXPECT_EQ(c.gm.currentMode, GameMode::CLASSIC);
  EXPECT_EQ(c.gm.currentLevel, 1);
  EXPECT_EQ(c.gm.lvMapComplete, 2);
  ASSERT_TRUE(c.gm.CurrentLevel(true));
  EXPECT_EQ(c.gm.CurrentLevel(true)->lvName, "B");
}

TEST(LevelChoice, ASpecialCardRecordsThePlayAndStartsTheMapAfresh) {
  Cards c;
  auto& prefs = engine::Prefs();
  // The progress key is the map name followed by "lvProgress"; choosing the card must remove it,
  // or the map would resume instead of starting over.
  prefs.SetInt("Park_BalloonlvProgress", 2);
  ASSERT_TRUE(ChooseLevel(c.gm, GameMode::SPECIAL, 0, 1));
  EXPECT_EQ(c.gm.currentMode, GameMode::SPECIAL);
  EXPECT_EQ(c.gm.lvSpecial, 0);
  EXPECT_EQ(prefs.GetString("SpecialMapPark_Balloon"), "Played");
  EXPECT_FALSE(prefs.HasKey("Park_BalloonlvProgress"));
  EXPECT_EQ(c.gm.CurrentLevel(true)->lvName, "Park_Balloon");

  // Uses the same manager straight after the special map, so the dark choice must replace the
  // earlier mode for CurrentLevel to find the dark entry.
  ASSERT_TRUE(ChooseLevel(c.gm, GameMode::DARK, 0, 1));
  EXPECT_EQ(c.gm.currentMode, GameMode::DARK);
  EXPECT_EQ(c.gm.CurrentLevel(true)->lvName, "Harbour_dark");
}

TEST(LevelChoice, AMissingCardChangesNothingAndSaysSo) {
  Cards c;
  c.gm.currentLevel = 1;
  engine::Log::SetEcho(false);
  engine::Log::StartCapture();
  // Index 7 is past the three maps. Each of the two refusals must log one line and leave
  // currentLevel at 1.
  EXPECT_FALSE(ChooseLevel(c.gm, GameMode::CLASSIC, 7, 1));
  EXPECT_FALSE(ChooseLevel(c.gm, GameMode::PAIR, 0, 1));  // no pair catalogue here
  const auto lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(c.gm.currentLevel, 1);
}

TEST(LevelChoice, TheFurthestClassicMapIsTheStoredOneWithinTheCatalogue) {
  Cards c;
  // With no stored map index the choice falls on the first map and still succeeds.
  EXPECT_TRUE(ChooseFurthestClassic(c.gm));
  EXPECT_EQ(c.gm.currentLevel, 0);
  engine::Prefs().SetInt(MyConst::KEY_LEVEL_COUNT, 2);
  // The counter for map C, the one at index 2. Its stored 3 comes down to 2 because only levels 1
  // and 2 hold that map.
  engine::Prefs().SetInt("LevelmapCCLASSIC", 3);
  EXPECT_TRUE(ChooseFurthestClassic(c.gm));
  EXPECT_EQ(c.gm.currentLevel, 2);
  EXPECT_EQ(c.gm.lvMapComplete, 2);  // level 3 has no third map
  // A stored index of 40 is held to the last map, index 2, rather than refused.
  engine::Prefs().SetInt(MyConst::KEY_LEVEL_COUNT, 40);
  EXPECT_TRUE(ChooseFurthestClassic(c.gm));
  EXPECT_EQ(c.gm.currentLevel, 2);
}
