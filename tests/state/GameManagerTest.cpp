/*
 * Checks the game manager that lives on from launch: start-up, choice of level data, progress
 * records, settings, rewards and the daily event. Launch puts the component into a boot scene,
 * fills small catalogues and runs one frame so that it starts; the tests then set its public
 * fields and compare return values, fields and store keys. For the CLASSIC, PAIR and TIME modes,
 * currentLevel is a zero-based map index in the mode's catalogue, and lvMapComplete is a level
 * number from 1 to 3 that picks the version of that map.
 */
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "TestEngine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "state/DataManager2.h"

using testing_support::EngineWithScene;
namespace fs = std::filesystem;

namespace {

LevelMapData Entry(const std::string& name, GameMode mode) {
  LevelMapData e;
  e.lvName = name;
  e.lvGameMode = mode;
  return e;
}

// The position of a name becomes its map index, so the lists of one mode have to keep the same map
// order.
LevelMapDataScriptable Catalogue(std::initializer_list<const char*> names, GameMode mode) {
  LevelMapDataScriptable c;
  for (const char* n : names) c.allMap.push_back(Entry(n, mode));
  return c;
}

// Three CLASSIC maps (Market has no level-3 version), one PAIR map, two TIME maps
// (Harbor has no level-2 TIME version).
void FillCatalogues(GameManager& gm) {
  gm.classicLevelData = Catalogue({"Farm", "Harbor", "Market"}, GameMode::CLASSIC);
  // Element n - 1 holds the maps at level n. Map 1 at level 2 is therefore element 1, entry 1:
  // HarborL2.
  gm.classicLevelDataWLevel = {Catalogue({"FarmL1", "HarborL1", "MarketL1"}, GameMode::CLASSIC),
                               Catalogue({"FarmL2", "HarborL2", "MarketL2"}, GameMode::CLASSIC),
                               Catalogue({"FarmL3", "HarborL3"}, GameMode::CLASSIC)};
  gm.pairLevelData = Catalogue({"FarmPair"}, GameMode::PAIR);
  gm.pairLevelDataWLevel = {Catalogue({"FarmPairL1"}, GameMode::PAIR), Catalogue({"FarmPairL2"}, GameMode::PAIR),
                            Catalogue({"FarmPairL3"}, GameMode::PAIR)};
  gm.timeLevelData = Catalogue({"FarmTime", "HarborTime"}, GameMode::TIME);
  gm.timeLevelDataWLevel = {Catalogue({"FarmTimeL1", "HarborTimeL1"}, GameMode::TIME),
                            Catalogue({"FarmTimeL2"}, GameMode::TIME),
                            Catalogue({"FarmTimeL3", "HarborTimeL3"}, GameMode::TIME)};
  gm.specialLevelData = Catalogue({"SkyBalloon"}, GameMode::SPECIAL);
  gm.hardLevelData = Catalogue({"darkThief"}, GameMode::DARK);
  gm.classicMaps = {"FarmMap", "HarborMap", "MarketMap"};

  MonthData january;
  january.month = 1;
  january.dailyDatas = {DailyData{1, 1, Entry("Jan1", GameMode::DAILY)}, DailyData{2, 1, Entry("Jan2", GameMode::DAILY)}};
  MonthData february;
  february.month = 2;
  february.dailyDatas = {DailyData{1, 2, Entry("Feb1", GameMode::DAILY)}};
  gm.dailyData.monthDatas = {january, february};
  gm.eventDailyMapsDatas = {Entry("Event0", GameMode::EVENT_DAILY), Entry("Event1", GameMode::EVENT_DAILY)};
}

// A launch: the boot scene holds the game manager, which starts on the next frame.
struct Launch {
  EngineWithScene env;
  GameManager* gm = nullptr;

  explicit Launch(engine::EngineOptions options = {}) : env(std::move(options)) {
    gm = &env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
    FillCatalogues(*gm);
    env.engine.Frame();
  }
  engine::KeyValueStore& store() { return env.engine.store(); }
};

class TempStore {
public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "gamemanager-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in the string itself, so it needs writable data,
    // and dir_ is set only when the directory was created.
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TempStore() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path() const { return (dir_ / "save.db").string(); }

private:
  fs::path dir_;
};

// Turns an absent entry into readable text, so that tables can expect it like any other name.
std::string Name(const std::optional<LevelMapData>& entry) { return entry ? entry->lvName : "<none>"; }

}  // namespace

// ---- Start-up ----

TEST(GameManagerStartUp, FirstLaunchThenLaterLaunch) {
  // Declared before both launches, so the directory is removed only after their engines are gone.
  TempStore save;
  {
    Launch first(engine::EngineOptions{.storePath = save.path()});
    EXPECT_EQ(first.gm->openCount, 1);
    // The field keeps the count read at start while the store already holds the one for the next
    // launch. The later launch reads 2 and leaves it at 2, so the count just tells a first launch
    // from later ones.
    EXPECT_EQ(first.store().GetInt("openCount", -1), 2);
    EXPECT_EQ(first.gm->currentLevel, 0);
    EXPECT_EQ(engine::Engine::Current().targetFrameRate, 60);
    first.store().SetInt("currentLevel", 2);  // the player unlocked two more maps
  }
  Launch later(engine::EngineOptions{.storePath = save.path()});
  EXPECT_EQ(later.gm->openCount, 2);
  EXPECT_EQ(later.store().GetInt("openCount", -1), 2);
  EXPECT_EQ(later.gm->currentLevel, 2);  // opens on the furthest unlocked map
}

TEST(GameManagerStartUp, IsKeptAcrossSceneLoads) {
  Launch launch;
  // This scene creates no manager of its own, so the one found after the load must have been
  // carried over from the boot scene.
  launch.env.engine.scenes().Register(1, "Home", [](engine::Scene& s) { s.CreateRoot("Home"); });
  launch.gm->currentLevel = 2;
  launch.env.engine.scenes().LoadScene(1);
  launch.env.engine.Frame();
  ASSERT_TRUE(GameManager::Exists());
  EXPECT_EQ(GameManager::instance.get(), launch.gm);
  EXPECT_EQ(GameManager::instance->currentLevel, 2);
}

TEST(GameManagerStartUp, ProfileLoadWaitsForTheProfileStore) {
  Launch launch;
  for (int i = 0; i < 5; ++i) launch.env.engine.Frame();
  EXPECT_FALSE(launch.gm->isLoadData2Done);

  auto& profile = launch.env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  EXPECT_FALSE(launch.gm->isLoadData2Done);
  // Adding the profile component is not enough: the load completes in the next frame, and the
  // GameSave key exists after it.
  launch.env.engine.Frame();
  EXPECT_TRUE(launch.gm->isLoadData2Done);
  EXPECT_TRUE(profile.isLoaded);
  EXPECT_TRUE(launch.store().HasKey("GameSave"));
}

TEST(GameManagerStartUp, CurrentDurationCountsFromStart) {
  Launch launch;
  launch.env.engine.RunFor(90);
  EXPECT_NEAR(launch.gm->CurrentDuration(), 90, 1);
}

// ---- Level selection ----

TEST(GameManagerLevels, CurrentLevelByMode) {
  struct Case {
    GameMode mode;
    int32_t map, levelNumber, special;
    const char* base;    // CurrentLevel()
    const char* played;  // CurrentLevel(selectLevel)
  };
  // The base entry ignores the level number; the played one takes the same map index in the list
  // for that level. SPECIAL and DARK have no level versions, so both calls agree, and SPECIAL is
  // indexed by lvSpecial instead of the map. NONE reads the base CLASSIC list in both calls. For
  // CLASSIC map 2 at level 3, the list has two entries, so index 2 is missing.
  const Case cases[] = {
      {GameMode::CLASSIC, 1, 2, 0, "Harbor", "HarborL2"},
      {GameMode::PAIR, 0, 3, 0, "FarmPair", "FarmPairL3"},
      {GameMode::TIME, 1, 1, 0, "HarborTime", "HarborTimeL1"},
      {GameMode::SPECIAL, 0, 1, 0, "SkyBalloon", "SkyBalloon"},
      {GameMode::DARK, 0, 1, 0, "darkThief", "darkThief"},
      {GameMode::NONE, 2, 1, 0, "Market", "Market"},
      // Missing entries are reported to the caller, never read past the end.
      {GameMode::CLASSIC, 2, 3, 0, "Market", "<none>"},
      {GameMode::TIME, 1, 2, 0, "HarborTime", "<none>"},
      {GameMode::PAIR, 1, 1, 0, "<none>", "<none>"},
      {GameMode::SPECIAL, 0, 1, 4, "<none>", "<none>"},
      {GameMode::CLASSIC, 0, 4, 0, "Farm", "<none>"},
      {GameMode::CLASSIC, -1, 1, 0, "<none>", "<none>"},
  };
  Launch launch;
  GameManager& gm = *launch.gm;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.mode)) + " map " + std::to_string(c.map) + " level " +
                 std::to_string(c.levelNumber));
    gm.currentMode = c.mode;
    gm.currentLevel = c.map;
    gm.lvMapComplete = c.levelNumber;
    gm.lvSpecial = c.special;
    EXPECT_EQ(Name(gm.CurrentLevel()), c.base);
    EXPECT_EQ(Name(gm.CurrentLevel(true)), c.played);
  }
}

TEST(GameManagerLevels, ClassicBaseEntryIsRemembered) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::CLASSIC;
  gm.currentLevel = 1;
  // Called for its side effect: a successful CLASSIC lookup leaves the base entry in
  // currentClassicMap.
  gm.CurrentLevel();
  EXPECT_EQ(gm.currentClassicMap.lvName, "Harbor");
  gm.currentLevel = 7;  // no such map: the last good entry stays
  EXPECT_FALSE(gm.CurrentLevel());
  EXPECT_EQ(gm.currentClassicMap.lvName, "Harbor");
}

TEST(GameManagerLevels, DailyAndEventDailyEntries) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::DAILY;
  gm.lvDaily_Month = 1;
  gm.lvDaily_Day = 2;
  EXPECT_EQ(Name(gm.CurrentLevel()), "Jan2");
  EXPECT_EQ(Name(gm.CurrentLevel(true)), "Jan2");
  gm.lvDaily_Month = 2;
  EXPECT_EQ(Name(gm.GetDailyMap()), "<none>");  // February has one day in the catalogue
  gm.lvDaily_Month = 0;                          // no day chosen yet
  gm.lvDaily_Day = 1;
  EXPECT_EQ(Name(gm.GetDailyMap()), "<none>");

  gm.currentMode = GameMode::EVENT_DAILY;
  gm.currentEventDailyMapIndex = 1;
  EXPECT_EQ(Name(gm.CurrentLevel(true)), "Event1");
  gm.WinLevelEventDaily();
  // The win moved the index from 1 to 2, past the two entries; it does not wrap around.
  EXPECT_EQ(Name(gm.GetEventDailyMap()), "<none>");
}

TEST(GameManagerLevels, NextMapAndLastMap) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::TIME;
  gm.currentLevel = 0;
  EXPECT_FALSE(gm.isMaxLevel());
  // The next map is looked up in the current mode's catalogue: index 1 of TIME, not of CLASSIC.
  EXPECT_EQ(Name(gm.GetNextLevelMapData()), "HarborTime");
  gm.currentMode = GameMode::CLASSIC;
  gm.currentLevel = 2;
  EXPECT_TRUE(gm.isMaxLevel());
  EXPECT_EQ(Name(gm.GetNextLevelMapData()), "<none>");

  gm.currentLevel = 1;
  EXPECT_TRUE(gm.NextLevel());
  EXPECT_EQ(gm.currentLevel, 2);
  // The index moves on even when the answer is false, so a caller has to check the result before
  // using currentLevel.
  EXPECT_FALSE(gm.NextLevel());  // past the last map object
  EXPECT_EQ(gm.currentLevel, 3);
}

TEST(GameManagerLevels, SetupGameModeTakesTheCardsEntry) {
  Launch launch;
  const LevelMapData card = Entry("darkThief", GameMode::DARK);
  launch.gm->SetupGameMode(card);
  EXPECT_EQ(launch.gm->currentMode, GameMode::DARK);
  EXPECT_EQ(launch.gm->usingLevelData.lvName, "darkThief");
  // IsSpecial also holds for DARK.
  EXPECT_TRUE(launch.gm->IsSpecial());
}

TEST(GameManagerLevels, SwitchingToPairOrTimeReadsTheStoredLevelNumber) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::CLASSIC;
  gm.currentLevel = 0;
  gm.lvMapComplete = 3;
  // The 3 belongs to CLASSIC and must not carry over, so the switch replaces it with the number
  // stored for PAIR, or 1 when there is none.
  EXPECT_TRUE(gm.SetupPairModeCurrentMap());
  EXPECT_EQ(gm.currentMode, GameMode::PAIR);
  EXPECT_EQ(gm.lvMapComplete, 1);  // never played in PAIR

  // The key joins Levelmap, the name in the TIME catalogue and the mode: FarmTime plus TIME.
  launch.store().SetInt("LevelmapFarmTimeTIME", 2);
  EXPECT_TRUE(gm.SetupTimeModeCurrentMap());
  EXPECT_EQ(gm.currentMode, GameMode::TIME);
  EXPECT_EQ(gm.lvMapComplete, 2);
}

TEST(GameManagerLevels, PairBeyondItsCatalogueIsComingSoon) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::CLASSIC;
  gm.currentLevel = 1;
  gm.lvMapComplete = 2;
  engine::Log::StartCapture();
  // PAIR has just map 0, so map 1 is refused. The mode changes all the same while the level number
  // stays, so false does not mean that nothing happened.
  EXPECT_FALSE(gm.SetupPairModeCurrentMap());
  const auto lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  EXPECT_EQ(gm.currentMode, GameMode::PAIR);
  EXPECT_EQ(gm.lvMapComplete, 2);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "coming soon");

  gm.currentLevel = 2;
  EXPECT_FALSE(gm.SetupTimeModeCurrentMap());
  EXPECT_EQ(gm.currentMode, GameMode::TIME);
}

TEST(GameManagerLevels, IsValidNextLevel) {
  struct Case {
    GameMode mode;
    int32_t map, levelNumber;
    bool valid;
    // The call limits lvMapComplete to at most 3 and leaves the limited value in the field.
    int32_t levelNumberAfter;
  };
  // CLASSIC map 1 at level 3 asks for map 2 at level 3, which is missing, so the answer is false.
  // TIME map 1 at level 5 is first cut to 3 and then finds HarborTimeL3. A level number of 0 is
  // refused but not raised to 1. SPECIAL passes even for map 9, and DAILY still has its 7 cut to
  // 3.
  const Case cases[] = {
      {GameMode::TIME, 1, 1, true, 1},
      {GameMode::TIME, 1, 2, false, 2},
      {GameMode::TIME, 1, 5, true, 3},  // a stored 5 counts as 3
      {GameMode::PAIR, 0, 5, true, 3},
      {GameMode::PAIR, 1, 1, false, 1},
      {GameMode::CLASSIC, 0, 3, true, 3},  // CLASSIC asks about the next map
      {GameMode::CLASSIC, 1, 3, false, 3},
      {GameMode::CLASSIC, 1, 9, false, 3},
      {GameMode::CLASSIC, 2, 1, false, 1},
      {GameMode::TIME, 0, 0, false, 0},
      {GameMode::SPECIAL, 9, 1, true, 1},
      {GameMode::DAILY, 0, 7, true, 3},
  };
  Launch launch;
  GameManager& gm = *launch.gm;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.mode)) + " map " + std::to_string(c.map) + " level " +
                 std::to_string(c.levelNumber));
    gm.currentMode = c.mode;
    gm.currentLevel = c.map;
    gm.lvMapComplete = c.levelNumber;
    EXPECT_EQ(gm.IsValidNextLevel(), c.valid);
    EXPECT_EQ(gm.lvMapComplete, c.levelNumberAfter);
  }
}

TEST(GameManagerLevels, ValidLevelData) {
  struct Case {
    GameMode mode;
    int32_t levelNumber, map;
    bool valid;
  };
  // Here the level number comes before the map index, the reverse of the tables above. For
  // CLASSIC, PAIR and TIME, the level needs a list and the map an entry in it: CLASSIC level 3
  // lacks map 2, and levels 0 and 4 have no list. DARK has no level lists, so 9 and 9 pass.
  const Case cases[] = {
      {GameMode::CLASSIC, 3, 1, true},  {GameMode::CLASSIC, 3, 2, false}, {GameMode::CLASSIC, 4, 0, false},
      {GameMode::CLASSIC, 0, 0, false}, {GameMode::TIME, 2, 1, false},    {GameMode::TIME, 3, 1, true},
      {GameMode::PAIR, 1, -1, false},   {GameMode::DARK, 9, 9, true},
  };
  Launch launch;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.mode)) + " level " + std::to_string(c.levelNumber) + " map " +
                 std::to_string(c.map));
    EXPECT_EQ(launch.gm->ValidLevelData(c.mode, c.levelNumber, c.map), c.valid);
  }
}

TEST(GameManagerLevels, SpecialMapState) {
  Launch launch;
  const LevelMapData entry = Entry("SkyBalloon", GameMode::SPECIAL);
  // The state comes from two keys, both ending in the map name: SpecialMap for a start and
  // SpecialMapWin for a win. With neither stored, the map is new.
  EXPECT_EQ(launch.gm->GetStateMapSpecial(entry), StateSpecialMap::NEW);
  launch.store().SetString("SpecialMapSkyBalloon", "Played");
  EXPECT_EQ(launch.gm->GetStateMapSpecial(entry), StateSpecialMap::TRYAGAIN);
  launch.store().SetString("SpecialMapWinSkyBalloon", "cleared");
  EXPECT_EQ(launch.gm->GetStateMapSpecial(entry), StateSpecialMap::CLEARED);
  // A win without a start record still reads as never started.
  launch.store().DeleteKey("SpecialMapSkyBalloon");
  EXPECT_EQ(launch.gm->GetStateMapSpecial(entry), StateSpecialMap::NEW);
}

// ---- Unlocking and end-of-progress texts ----

TEST(GameManagerProgress, FirstClassicWinUnlocksAndRecords) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::CLASSIC;
  gm.currentLevel = 0;
  gm.lvMapComplete = 1;
  gm.UnlockNextLevel();
  gm.EndGameSave();
  // The store holds the zero-based index of the furthest unlocked map, so winning map 0 writes 1.
  // The texts count maps from 1, hence EndMap1 for the map just won.
  EXPECT_EQ(launch.store().GetInt("currentLevel", -1), 1);
  EXPECT_EQ(launch.store().GetString("classicEnd"), "EndMap1_Level1_CLASSIC");
  // The summary joins the CLASSIC, TIME and PAIR texts in that order, with ClassicNone, TimeNone
  // or PairNone for a mode that has no record.
  EXPECT_EQ(launch.store().GetString("endInfo"), "EndMap1_Level1_CLASSICTimeNonePairNone");
}

TEST(GameManagerProgress, ReplayingAnEarlierMapChangesNothing) {
  Launch launch;
  launch.store().SetInt("currentLevel", 3);
  launch.store().SetString("classicEnd", "EndMap3_Level1_CLASSIC");
  launch.store().SetString("endInfo", "EndMap3_Level1_CLASSICTimeNonePairNone");
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::CLASSIC;
  gm.currentLevel = 0;
  gm.lvMapComplete = 2;
  // A win on map 0 would unlock index 1, which is below the stored 3, so neither the index nor the
  // end text may go back.
  gm.UnlockNextLevel();
  gm.EndGameSave();
  EXPECT_EQ(launch.store().GetInt("currentLevel", -1), 3);
  EXPECT_EQ(launch.store().GetString("classicEnd"), "EndMap3_Level1_CLASSIC");
  EXPECT_EQ(launch.store().GetString("endInfo"), "EndMap3_Level1_CLASSICTimeNonePairNone");
}

TEST(GameManagerProgress, TimeAndPairEndsJoinTheSummary) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.currentMode = GameMode::TIME;
  gm.currentLevel = 1;
  gm.lvMapComplete = 3;
  gm.EndGameSave();
  EXPECT_EQ(launch.store().GetString("timeEnd"), "EndMap2_Level3_TIME");
  EXPECT_EQ(launch.store().GetString("endInfo"), "ClassicNoneEndMap2_Level3_TIMEPairNone");

  gm.currentMode = GameMode::PAIR;
  gm.currentLevel = 0;
  gm.lvMapComplete = 1;
  gm.EndGameSave();
  EXPECT_EQ(launch.store().GetString("endInfo"), "ClassicNoneEndMap2_Level3_TIMEEndMap1_Level1_PAIR");

  // Other modes only refresh the summary.
  launch.store().SetString("classicEnd", "EndMap4_Level1_CLASSIC");
  gm.currentMode = GameMode::SPECIAL;
  // SPECIAL adds no end text of its own; the summary is put together again from the three stored
  // texts, so it picks up the CLASSIC text set just before.
  gm.EndGameSave();
  EXPECT_EQ(launch.store().GetString("endInfo"), "EndMap4_Level1_CLASSICEndMap2_Level3_TIMEEndMap1_Level1_PAIR");
}

TEST(GameManagerProgress, GameProgressInfoForTheAdvertPopup) {
  Launch launch;
  GameManager& gm = *launch.gm;
  const GameManager::LevelProgress level{.isUnlockAllArea = false, .nextAreaThreshold = 25, .fullProgress = 60,
                                         .progress = 18};
  gm.lvMapComplete = 1;
  GameProgressInfo info = gm.CurrentGameProgressInfo(level);
  EXPECT_TRUE(info.isLv1);
  // The distance to the next area: 25 - 18 = 7.
  EXPECT_EQ(info.remainingItem, 7);
  EXPECT_FALSE(info.isUnlockAllArea);

  gm.lvMapComplete = 2;
  info = gm.CurrentGameProgressInfo({.isUnlockAllArea = true, .nextAreaThreshold = 25, .fullProgress = 60, .progress = 18});
  EXPECT_FALSE(info.isLv1);
  // With every area open, the goal is the full progress instead of the threshold: 60 - 18 = 42.
  EXPECT_EQ(info.remainingItem, 42);
  EXPECT_TRUE(info.isUnlockAllArea);
}

// ---- Settings, rewards and counters ----

TEST(GameManagerSettings, OnUntilSwitchedOff) {
  Launch launch;
  GameManager& gm = *launch.gm;
  // No setting has been switched yet, and the default is on.
  EXPECT_TRUE(gm.IsMusicOn() && gm.IsSoundOn() && gm.IsVibOn());
  gm.TurnMusicOn(false);
  gm.TurnVibOn(false);
  EXPECT_FALSE(gm.IsMusicOn());
  EXPECT_TRUE(gm.IsSoundOn());
  EXPECT_FALSE(gm.IsVibOn());
  EXPECT_EQ(launch.store().GetInt("music", -1), 0);
  EXPECT_EQ(launch.store().GetInt("vibration", -1), 0);
  gm.TurnMusicOn(true);
  EXPECT_EQ(launch.store().GetInt("music", -1), 1);
  launch.store().SetInt("sound", 5);  // any positive value is on
  EXPECT_TRUE(gm.IsSoundOn());
}

TEST(GameManagerRewards, RewardBoosterPerBooster) {
  struct Case {
    Booster booster;
    const char* key;  // nullptr: nothing is stored
  };
  const Case cases[] = {{Booster::HINT, "hint"}, {Booster::COMPASS, "compass"}, {Booster::HOUR, "hourbooster"},
                        {Booster::NONE, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.booster));
    Launch launch;
    // Counted after start-up, which stores keys of its own such as openCount.
    const auto keysBefore = launch.store().All().size();
    launch.gm->RewardBooster({c.booster, 2});
    if (!c.key) {
      EXPECT_EQ(launch.store().All().size(), keysBefore);
      continue;
    }
    EXPECT_EQ(launch.store().GetInt(c.key, -1), 2);  // absent counts as 0
    launch.gm->RewardBooster({c.booster, 3});
    EXPECT_EQ(launch.store().GetInt(c.key, -1), 5);
    EXPECT_EQ(launch.store().All().size(), keysBefore + 1);
  }
}

TEST(GameManagerRewards, TrailBoosterInfoAndChestPictures) {
  Launch launch;
  GameManager& gm = *launch.gm;
  gm.RewardTrail();
  // This is the key that gives GameConfig its reward trail effect.
  EXPECT_EQ(launch.store().GetString("rewardtrail"), "done");

  gm.boosterInfos = {BoosterInfo{Booster::HINT, "hint.png", "Hint", ""},
                     BoosterInfo{Booster::COMPASS, "compass.png", "Compass", ""},
                     BoosterInfo{Booster::HOUR, "hour.png", "Time", ""}};
  EXPECT_EQ(gm.GetBoosterInfo(Booster::HINT).boosterName, "Hint");
  EXPECT_EQ(gm.GetBoosterInfo(Booster::COMPASS).boosterName, "Compass");
  EXPECT_EQ(gm.GetBoosterInfo(Booster::HOUR).boosterName, "Time");
  // NONE falls back to the first entry, as an unknown chest type does to the first picture.
  EXPECT_EQ(gm.GetBoosterInfo(Booster::NONE).boosterName, "Hint");

  gm.chestSprites = {"wood", "cu", "silver", "gold"};
  EXPECT_EQ(gm.SpriteChest(ChestType::WOOD), "wood");
  EXPECT_EQ(gm.SpriteChest(ChestType::CU), "cu");
  EXPECT_EQ(gm.SpriteChest(ChestType::SILVER), "silver");
  EXPECT_EQ(gm.SpriteChest(ChestType::GOLD), "gold");
  EXPECT_EQ(gm.SpriteChest(static_cast<ChestType>(9)), "wood");
}

// The 35-interstitial reports go to analytics, which clears "intercount" when it sends
// them. Analytics is not part of the game yet, so here the count simply keeps rising
// past 35; nothing else touches it.
TEST(GameManagerRewards, InterstitialCount) {
  Launch launch;
  for (int i = 0; i < 34; ++i) launch.gm->UpdateInterCount();
  EXPECT_EQ(launch.store().GetInt("intercount", -1), 34);
  launch.gm->UpdateInterCount();
  EXPECT_EQ(launch.store().GetInt("intercount", -1), 35);
  launch.gm->UpdateInterCount();
  EXPECT_EQ(launch.store().GetInt("intercount", -1), 36);

  launch.store().DeleteKey("intercount");  // as the analytics report does
  launch.gm->UpdateInterCount();
  EXPECT_EQ(launch.store().GetInt("intercount", -1), 1);
}

// ---- The daily event ----

TEST(GameManagerDailyEvent, StartResetsTheRunAndLoadsThePlayScene) {
  Launch launch;
  launch.env.engine.scenes().Register(2, "Game", [](engine::Scene& s) { s.CreateRoot("Game"); });
  GameManager& gm = *launch.gm;
  // Values left over from other play, so the checks below show that they are reset rather than
  // merely at their defaults.
  gm.usingLevelData = Entry("Farm", GameMode::CLASSIC);
  gm.currentMode = GameMode::CLASSIC;
  gm.currentEventDailyMapIndex = 3;
  gm.timeTotalPlayed = 140;
  gm.StartEventDaily();
  EXPECT_EQ(gm.currentMode, GameMode::EVENT_DAILY);
  // The old entry is replaced by a blank one that carries the mode; the map itself comes from
  // CurrentLevel, which finds Event0 at index 0.
  EXPECT_EQ(gm.usingLevelData.lvGameMode, GameMode::EVENT_DAILY);
  EXPECT_EQ(gm.usingLevelData.lvName, "");
  EXPECT_EQ(gm.currentEventDailyMapIndex, 0);
  EXPECT_EQ(gm.timeTotalPlayed, 0);
  EXPECT_EQ(Name(gm.CurrentLevel(true)), "Event0");

  // The requested scene is active after this frame, and the manager has to survive the change.
  launch.env.engine.Frame();
  ASSERT_NE(launch.env.engine.scenes().activeScene(), nullptr);
  EXPECT_EQ(launch.env.engine.scenes().activeScene()->buildIndex(), 2);
  EXPECT_TRUE(GameManager::Exists());
}

TEST(GameManagerDailyEvent, StarsFromTimePlayed) {
  struct Case {
    int32_t played, stars;
  };
  // The arguments below are the limits for two and three stars, in that order, and both are
  // inclusive: 180 seconds still earn three and 300 still earn two, while one second more costs a
  // star. Past the longer limit, one star remains.
  const Case cases[] = {{0, 3}, {180, 3}, {181, 2}, {300, 2}, {301, 1}};
  Launch launch;
  for (const Case& c : cases) {
    launch.gm->timeTotalPlayed = c.played;
    EXPECT_EQ(launch.gm->CurrentStartProgress(300, 180), c.stars) << c.played << " seconds";
  }
  EXPECT_FALSE(launch.gm->IsBigEvent());
}

// ---- Screen shape ----

TEST(GameManagerScreen, ShapeTests) {
  struct Case {
    int width, height;
    bool ipad, oldIphone, tabS7;
  };
  // r is height divided by width. isIpad accepts 1.58 but not exactly 1.6, while IsTabS7 accepts
  // both. The tests are not exclusive: 1000x1580 passes these two, whereas 1536x2048 is too wide
  // for IsTabS7.
  const Case cases[] = {
      {1080, 2400, false, false, false},  // r = 2.22
      {1536, 2048, true, false, false},   // r = 1.33
      {1600, 2560, false, false, true},   // r = 1.6 exactly
      {750, 1334, false, true, false},    // r = 1.78
      {1080, 1920, false, true, false},   // r = 1.78
      {1000, 1580, true, false, true},    // r = 1.58
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(GameManager::isIpad(c.width, c.height), c.ipad);
    EXPECT_EQ(GameManager::isOldIphone(c.width, c.height), c.oldIphone);
    EXPECT_EQ(GameManager::IsTabS7(c.width, c.height), c.tabS7);
  }
}
