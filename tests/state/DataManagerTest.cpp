/*
 * Runs the component that keeps a map's progress inside a small test engine, and checks what it
 * counts, reports and writes to the key-value store. Most tests build a LevelScene, may seed
 * engine::Prefs() with a saved record or area index, and then call Start(), whose frame reads the
 * store and places the map. Finds are made through the map's points, and the results are read back
 * from the manager, the points and the store. Seeding belongs between construction and Start(),
 * because the saved state has been read once Start() returns. Tests that carry progress to another
 * scene or reader use a file in a TempStore.
 */
#include "state/DataManager.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "play/MapFixture.h"
#include "records/MapData.h"
#include "state/GameManager.h"

using testing_support::EngineWithScene;
using testing_support::TestMap;
namespace fs = std::filesystem;

namespace {

// Cat1 x3, Leaf x2, Parrot x1 and an empty point; Octopus is required 0 times.
TestMap Town() {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {0, 0}}, {ItemGroup::Leaf, {1, 0}}, {ItemGroup::Cat1, {2, 0}},
              {ItemGroup::NONE, {3, 0}}, {ItemGroup::Parrot, {4, 0}}, {ItemGroup::Leaf, {5, 0}},
              {ItemGroup::Cat1, {6, 0}}};
  // The closing 0 is filled in at start-up with the number of findable items, so a running scene
  // has thresholds {2, 4, 5, 6}.
  m.lvsProgress = {2, 4, 5, 0};
  m.extraRequirements = {{ItemGroup::Octopus, 0}};
  return m;
}

// A play scene: the game manager playing `mode` on a catalogue whose only entry is the
// map "mapTown"; Start() adds the progress store, which places the map.
struct LevelScene {
  // Declared ahead of gm because members are initialised in declaration order and gm is created in
  // env's scene. It is also destroyed last, so the references and pointers below do not outlive
  // the engine within this struct.
  EngineWithScene env;
  GameManager& gm;
  DataManager* dm = nullptr;
  MapManager* map = nullptr;

  explicit LevelScene(GameMode mode, const TestMap& testMap = Town(), engine::EngineOptions options = {})
      : env(std::move(options)), gm(env.scene().CreateRoot("GameManager").AddComponent<GameManager>()) {
    env.engine.Frame();  // the game manager's own start-up
    testing_support::PlayOneMap(gm, mode, testMap.lvName);
    testing_support::AddConfig(env.scene());
    // The lambda takes its own copy of testMap: it runs when the map is placed during Start(), by
    // which time a default argument such as Town() is gone.
    env.engine.templates().Register("mapTown", [testMap](engine::Node& root) { testing_support::FillMap(root, testMap); });
  }

  // Call once, after any seeding of the store. The frame does the start-up work, so dm and map are
  // usable only after it. map stays null when no map could be placed.
  DataManager& Start() {
    dm = &env.scene().CreateRoot("DataManager").AddComponent<DataManager>();
    env.engine.Frame();
    map = MapManager::Exists() ? MapManager::instance.get() : nullptr;
    return *dm;
  }
  // Needs a placed map, as map is dereferenced unchecked. An index past the last point throws from
  // at() instead of reading out of bounds.
  PointConfig& Point(std::size_t i) const { return *map->allPoints.at(i); }
  std::string Stored(const std::string& key) const { return engine::Prefs().GetString(key); }
};

struct TempStore {
  // The test name and process id keep concurrently running tests out of each other's directory.
  // Declare a TempStore before the scenes that use it, so that they are destroyed before the
  // directory is removed.
  fs::path dir = fs::temp_directory_path() /
                 ("spyglass_dm_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
  TempStore() {
    // Clears what an interrupted run with the same name and process id may have left, which would
    // otherwise be resumed as saved progress.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~TempStore() { fs::remove_all(dir); }
  engine::EngineOptions Options() const {
    engine::EngineOptions o;
    o.storePath = (dir / "store.db").string();
    return o;
  }
};

MapData Parse(const std::string& text) {
  MapData record;
  // A failed parse marks the test as failed but does not stop it, so the caller still gets a
  // record, possibly an empty one.
  EXPECT_TRUE(FromJson(text, record)) << text;
  return record;
}

// Compared as exact text, so field order and spelling, "progresData" included, are part of the
// saved format. Entries follow the order of the points. The last progress entry, group 6, is the
// Octopus that is required 0 times: it is written here although it is not tracked.
const char* kFreshTown =
    R"({"allItemState":[{"itemGroup":4,"id":"point0","isFound":false,"layer":0},)"
    R"({"itemGroup":5,"id":"point1","isFound":false,"layer":0},{"itemGroup":4,"id":"point2","isFound":false,"layer":0},)"
    R"({"itemGroup":0,"id":"point3","isFound":false,"layer":0},{"itemGroup":7,"id":"point4","isFound":false,"layer":0},)"
    R"({"itemGroup":5,"id":"point5","isFound":false,"layer":0},{"itemGroup":4,"id":"point6","isFound":false,"layer":0}],)"
    R"("progresData":[{"itemGroup":4,"num":0},{"itemGroup":5,"num":0},{"itemGroup":7,"num":0},{"itemGroup":6,"num":0}]})";

}  // namespace

TEST(DataManager, AFreshMapWritesItsDefaultRecordAndPlacesEveryItem) {
  LevelScene s(GameMode::CLASSIC);
  DataManager& dm = s.Start();
  ASSERT_NE(s.map, nullptr);
  EXPECT_EQ(dm.currentLevel, "TownCLASSIC");
  EXPECT_EQ(s.Stored("TownCLASSIC"), kFreshTown);
  EXPECT_EQ(ToJson(dm.currentData), kFreshTown);
  // Only kinds actually asked for are tracked.
  ASSERT_EQ(dm.progressGame.size(), 3u);
  EXPECT_EQ(dm.progressGame[2].itemGroup, ItemGroup::Parrot);
  EXPECT_EQ(dm.CurrentProgress(), 0);
  EXPECT_EQ(dm.FullProgress(), 6);
  EXPECT_EQ(dm.lvsProgress, (std::vector<int32_t>{2, 4, 5, 6}));
  EXPECT_EQ(dm.areaImg, Town().areaImage);
  // Point 3 is the empty one, so it has nothing live from the start.
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(s.Point(i).IsLive(), i != 3) << i;
}

TEST(DataManager, EveryFindIsInTheStoreFileAtOnce) {
  TempStore store;
  LevelScene s(GameMode::CLASSIC, Town(), store.Options());
  DataManager& dm = s.Start();
  s.Point(4).FoundItem();

  // A second reader of the same file, while the game is still running and nothing was flushed.
  auto reader = engine::KeyValueStore::Open(store.Options().storePath);
  ASSERT_TRUE(reader->IsPersistent());
  const MapData record = Parse(reader->GetString("TownCLASSIC"));
  EXPECT_TRUE(record.allItemState[4].isFound);
  EXPECT_EQ(record.allItemState[4].itemGroup, ItemGroup::Parrot);
  // The default record listed four kinds. After a find the record is written from the tracked
  // kinds, which leaves out the Octopus.
  ASSERT_EQ(record.progresData.size(), 3u);
  EXPECT_EQ(record.progresData[2].itemGroup, ItemGroup::Parrot);
  EXPECT_EQ(record.progresData[2].num, 1);
  EXPECT_EQ(dm.ProgressItem(ItemGroup::Parrot), 1);
  EXPECT_TRUE(dm.IsFoundAll(ItemGroup::Parrot));
}

// Finds 0, 2 and 5 are two cats and a leaf. Three finds pass the threshold of 2 but not that of 4,
// hence area 1. The inner scope ends the first scene before the second opens the same store file.
TEST(DataManager, AClassicMapLeftHalfDoneResumesWithTheSameFindsAndCounts) {
  TempStore store;
  const std::vector<std::size_t> found = {0, 2, 5};
  {
    LevelScene s(GameMode::CLASSIC, Town(), store.Options());
    s.Start();
    for (std::size_t i : found) s.Point(i).FoundItem();
    EXPECT_EQ(s.dm->CurrentLevelProgress(), 1);
  }
  LevelScene s(GameMode::CLASSIC, Town(), store.Options());
  DataManager& dm = s.Start();
  EXPECT_EQ(dm.CurrentProgress(), 3);
  EXPECT_EQ(dm.ProgressItem(ItemGroup::Cat1), 2);
  EXPECT_EQ(dm.ProgressItem(ItemGroup::Leaf), 1);
  EXPECT_EQ(dm.CurrentLevelProgress(), 1);
  for (std::size_t i = 0; i < 7; ++i) {
    const bool wasFound = i == 0 || i == 2 || i == 5;
    // A live item is a child node of its point, so found points and the empty point 3 have no
    // child.
    EXPECT_EQ(s.Point(i).node().childCount(), (wasFound || i == 3) ? 0u : 1u) << i;
  }
}

TEST(DataManager, SpecialDarkAndDailyMapsAlwaysStartFromZero) {
  for (GameMode mode : {GameMode::SPECIAL, GameMode::DARK, GameMode::DAILY, GameMode::EVENT_DAILY}) {
    SCOPED_TRACE(ToString(mode));
    LevelScene s(mode);
    const std::string key = std::string("Town") + ToString(mode);
    MapData played = Parse(kFreshTown);
    played.allItemState[0].isFound = true;
    played.progresData[0].num = 1;
    // Seeds a record with one find under this mode's own key. In these modes Start() has to ignore
    // it and write the default record over it.
    engine::Prefs().SetString(key, ToJson(played));
    DataManager& dm = s.Start();
    EXPECT_EQ(dm.CurrentProgress(), 0);
    EXPECT_EQ(s.Stored(key), kFreshTown);
    EXPECT_TRUE(s.Point(0).IsLive());
  }
}

TEST(DataManager, ASavedRecordThatCannotBeUsedStartsTheMapFreshWithOneLogLine) {
  MapData otherMap = Parse(kFreshTown);
  // These ids, such as "spotpoint0", match no point of the map, while the next record has matching
  // ids but only empty groups. Both parse, so they test the check against the map, not the parser.
  for (ItemInfo& state : otherMap.allItemState) state.id = "spot" + state.id;
  MapData allEmpty = Parse(kFreshTown);
  for (ItemInfo& state : allEmpty.allItemState) state.itemGroup = ItemGroup::NONE;
  // Five thousand unclosed brackets test that deep nesting is refused rather than followed until
  // the stack runs out.
  std::string deep(5000, '[');
  const std::string cases[] = {"not json", R"({"allItemState":5})", deep, "{}", ToJson(otherMap), ToJson(allEmpty)};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    LevelScene s(GameMode::CLASSIC);
    engine::Prefs().SetString("TownCLASSIC", text);
    // An area index left from the discarded record. It has to go with that record, or the fresh
    // map would have areas open without finds.
    engine::Prefs().SetInt("TownCLASSIClvProgress", 3);
    engine::Log::StartCapture();
    DataManager& dm = s.Start();
    const auto lines = engine::Log::TakeCaptured();
    engine::Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("TownCLASSIC"), std::string::npos);
    EXPECT_EQ(s.Stored("TownCLASSIC"), kFreshTown);
    EXPECT_EQ(dm.CurrentProgress(), 0);
    EXPECT_EQ(dm.CurrentLevelProgress(), 0);
    EXPECT_FALSE(engine::Prefs().HasKey("TownCLASSIClvProgress"));
    EXPECT_TRUE(s.Point(6).IsLive());
  }
}

// Played so far: the cat at point0, the leaf at point1 and the parrot at point4; area 1 is open.
MapData PlayedTown() {
  MapData played = Parse(kFreshTown);
  for (std::size_t i : {0u, 1u, 4u}) played.allItemState[i].isFound = true;
  // Indexes 0 to 2 are cat, leaf and parrot, each found once. The counts add up to 3, in step with
  // the three found points.
  for (std::size_t k : {0u, 1u, 2u}) played.progresData[k].num = 1;
  return played;
}

TEST(DataManager, ASavedRecordThatFitsTheMapOnlyInPartKeepsEveryOtherFind) {
  struct Case {
    const char* name;
    std::function<void(MapData&)> change;
    int32_t progress;  // the cat at point6 left empty counts as found
    int32_t area;
    std::size_t warnings;
  };
  // Progress stays at 3 when counts are 9, negative or INT32_MAX, so it comes from the points and
  // not from the stored counts. The reversed record shows that entries are matched by id, not by
  // position.
  const Case cases[] = {
      {"an entry no point has", [](MapData& r) { r.allItemState.push_back({ItemGroup::Cat1, "point60", true, 0}); r.progresData[0].num = 2; }, 3, 1, 0},
      {"entries out of order", [](MapData& r) { std::reverse(r.allItemState.begin(), r.allItemState.end()); }, 3, 1, 0},
      {"a tracked kind not listed", [](MapData& r) { r.progresData.erase(r.progresData.begin() + 2); }, 3, 1, 0},
      {"counts that disagree with the points", [](MapData& r) { r.progresData[1].num = 9; }, 3, 1, 0},
      {"negative counts", [](MapData& r) { for (GameProgress& p : r.progresData) p.num = -46000; }, 3, 1, 0},
      {"counts near the limit", [](MapData& r) { for (GameProgress& p : r.progresData) p.num = INT32_MAX; }, 3, 1, 0},
      // The emptied point counts as found, which opens area 2: the stored 1 is behind, and said so.
      {"point6 under another id", [](MapData& r) { r.allItemState[6].id = "point60"; }, 4, 2, 2},
      {"no entry for point6", [](MapData& r) { r.allItemState.pop_back(); }, 4, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelScene s(GameMode::CLASSIC);
    MapData record = PlayedTown();
    c.change(record);
    engine::Prefs().SetString("TownCLASSIC", ToJson(record));
    engine::Prefs().SetInt("TownCLASSIClvProgress", 1);
    engine::Log::StartCapture();
    DataManager& dm = s.Start();
    const auto lines = engine::Log::TakeCaptured();
    engine::Log::StopCapture();
    EXPECT_EQ(lines.size(), c.warnings);

    for (std::size_t i : {0u, 1u, 4u}) {
      EXPECT_TRUE(s.Point(i).itemInfo.isFound) << i;
      EXPECT_EQ(s.Point(i).node().childCount(), 0u) << i;
    }
    EXPECT_EQ(dm.CurrentProgress(), c.progress);
    EXPECT_EQ(dm.CurrentLevelProgress(), c.area);
    EXPECT_EQ(engine::Prefs().GetInt("TownCLASSIClvProgress", 0), c.area);
    // The find list agrees with the map: what each kind still lacks is on it to be found.
    for (ItemGroup kind : {ItemGroup::Cat1, ItemGroup::Leaf, ItemGroup::Parrot}) {
      int32_t live = 0;
      for (PointConfig* p : testing_support::Points(*s.map)) live += p->IsLive() && p->itemInfo.itemGroup == kind ? 1 : 0;
      // For cats in a normal case this is 1 found + 2 live = 3. With point6 emptied it is 2 + 1,
      // since the emptied point counts as found and only point2 is live.
      EXPECT_EQ(dm.ProgressItem(kind) + live, dm.ProgressMaxItem(kind)) << ToString(kind);
    }
    // Finding whatever is still live must complete the map. If the emptied point6 were not
    // counted, the total would stop at 5 of 6.
    for (PointConfig* p : testing_support::Points(*s.map))
      if (p->IsLive()) p->FoundItem();
    EXPECT_EQ(dm.CurrentProgress(), dm.FullProgress());
  }
}

TEST(DataManager, AreasOpenAtTheirThresholdsAndTheIndexIsStored) {
  LevelScene s(GameMode::CLASSIC);
  DataManager& dm = s.Start();
  // Thresholds {2, 4, 5, full = 6}; the empty point 3 is never found.
  const std::size_t order[] = {0, 1, 2, 4, 5, 6};
  // After k + 1 finds: 1 gives 0, 2 and 3 give 1, 4 gives 2, 5 gives 3 and 6 gives 4. Index 4 is
  // one past the last threshold, which the checks after the loop rely on.
  const int32_t expectedIndex[] = {0, 1, 1, 2, 3, 4};
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    s.Point(order[k]).FoundItem();
    EXPECT_EQ(dm.CurrentLevelProgress(), expectedIndex[k]);
    EXPECT_EQ(engine::Prefs().GetInt("TownCLASSIClvProgress", 0), expectedIndex[k]);
  }
  // Past the last area nothing reads beyond the thresholds.
  EXPECT_EQ(dm.GetCurrentLevelProgressInfo(), 6);
  EXPECT_TRUE(dm.IsUnlockAllArea());
  EXPECT_EQ(dm.CurrentProgress(), dm.FullProgress());
}

// The stored index only repeats what the finds opened; whatever it holds, the map opens what
// its counts reach (thresholds {2, 4, 5}: three finds open area 1) and the store is set right.
TEST(DataManager, TheAreaIndexFollowsTheFindsWhateverIsStored) {
  struct Case {
    const char* name;
    std::function<void()> store;
    bool played;  // the record holds three finds; else none
    int32_t area;
  };
  auto stored = [](int32_t v) { return [v] { engine::Prefs().SetInt("TownCLASSIClvProgress", v); }; };
  const Case cases[] = {
      {"missing", [] {}, true, 1},
      {"not a number", [] { engine::Prefs().SetString("TownCLASSIClvProgress", "one"); }, true, 1},
      {"behind the finds", stored(0), true, 1},
      {"as the finds", stored(1), true, 1},
      {"ahead of the finds", stored(3), true, 1},
      {"out of range", stored(99), true, 1},
      {"negative", stored(-5), true, 1},
      {"on a map with no finds", stored(2), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelScene s(GameMode::CLASSIC);
    engine::Prefs().SetString("TownCLASSIC", c.played ? ToJson(PlayedTown()) : std::string(kFreshTown));
    c.store();
    DataManager& dm = s.Start();
    EXPECT_EQ(dm.CurrentLevelProgress(), c.area);
    // The default of -1 tells a missing key from a stored 0, which the last case expects.
    EXPECT_EQ(engine::Prefs().GetInt("TownCLASSIClvProgress", -1), c.area);
    EXPECT_EQ(dm.GetCurrentLevelProgressInfo(), dm.lvsProgress[static_cast<std::size_t>(c.area)]);
    // The next threshold opens the next area as usual.
    const int32_t next = dm.GetCurrentLevelProgressInfo();
    for (PointConfig* p : testing_support::Points(*s.map))
      if (p->IsLive() && dm.CurrentProgress() < next) p->FoundItem();
    EXPECT_EQ(dm.CurrentLevelProgress(), c.area + 1);
  }
}

TEST(DataManager, FoundPopupTexts) {
  struct Case {
    GameMode mode;
    std::vector<std::size_t> finds;
    ItemGroup kind;
    const char* text;
  };
  // Classic counts the asked kind alone. Pair mode counts whole pairs, so one leaf of two is still
  // "0/1". Dark counts the whole map: a cat and a leaf give "2/6" even when asked about cats.
  const Case cases[] = {
      {GameMode::CLASSIC, {}, ItemGroup::Cat1, "0/3"},
      {GameMode::CLASSIC, {0}, ItemGroup::Cat1, "1/3"},
      {GameMode::CLASSIC, {4}, ItemGroup::Parrot, "complete"},
      {GameMode::TIME, {1, 5}, ItemGroup::Leaf, "complete"},
      {GameMode::PAIR, {1}, ItemGroup::Leaf, "0/1"},
      {GameMode::PAIR, {1, 5}, ItemGroup::Leaf, "complete"},
      {GameMode::DARK, {0, 1}, ItemGroup::Cat1, "2/6"},
      {GameMode::DAILY, {0, 1, 2, 4, 5, 6}, ItemGroup::Cat1, "complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.mode)) + " " + c.text);
    LevelScene s(c.mode);
    DataManager& dm = s.Start();
    for (std::size_t i : c.finds) s.Point(i).FoundItem();
    EXPECT_EQ(dm.InfoProgressItem(c.kind), c.text);
  }
}

TEST(DataManager, PairCountsAreHalved) {
  TestMap six;
  for (int i = 0; i < 6; ++i) six.points.push_back({ItemGroup::Leaf, {float(i), 0}});
  // The first threshold is beyond the four finds made here, so no area opens and only the pair
  // counts change.
  six.lvsProgress = {10, 20, 30, 0};
  LevelScene s(GameMode::PAIR, six);
  DataManager& dm = s.Start();
  EXPECT_EQ(dm.InfoProgressItem(ItemGroup::Leaf), "0/3");
  for (std::size_t i = 0; i < 4; ++i) s.Point(i).FoundItem();
  EXPECT_EQ(dm.InfoProgressItem(ItemGroup::Leaf), "2/3");
}

TEST(DataManager, TheCompassTutorialIsDueAtTheFifthFindAndMarkedDoneWhenLeaving) {
  {
    LevelScene s(GameMode::CLASSIC);
    s.Start();
    // Four finds, skipping the empty point 3, stay one short of the count that writes the key.
    for (std::size_t i : {0, 1, 2, 4}) s.Point(i).FoundItem();
    EXPECT_FALSE(engine::Prefs().HasKey("1stCOMPASS"));
    s.Point(5).FoundItem();
    EXPECT_EQ(engine::Prefs().GetString("1stCOMPASS"), "done");
  }
  // Resumed past the count without the key (the panel never showed): leaving marks it.
  LevelScene s(GameMode::CLASSIC);
  MapData played = Parse(kFreshTown);
  for (int i : {0, 1, 2, 4, 5}) played.allItemState[static_cast<std::size_t>(i)].isFound = true;
  // The counts match the five found points: cats 0 and 2, leaves 1 and 5, and the parrot at 4.
  played.progresData[0].num = 2;
  played.progresData[1].num = 2;
  played.progresData[2].num = 1;
  engine::Prefs().SetString("TownCLASSIC", ToJson(played));
  s.Start();
  // Also shows that this scene did not inherit the key the first one wrote, since neither was
  // given a store file. Resuming at five finds alone does not write it.
  EXPECT_FALSE(engine::Prefs().HasKey("1stCOMPASS"));
  // Stands for leaving the map. The key is checked after a further frame, and s.dm is not used
  // again.
  engine::Destroy(s.dm->node());
  s.env.engine.Frame();
  EXPECT_EQ(engine::Prefs().GetString("1stCOMPASS"), "done");
}

TEST(DataManager, FirstMapItemCheckpoints) {
  std::vector<int32_t> fired;
  // Runs beyond 180 to show that nothing fires after the last checkpoint. The gaps count too: 0,
  // 1, 11 to 14, and 30, 40 and 50 give no value.
  for (int32_t p = 0; p <= 200; ++p)
    if (auto c = DataManager::ItemCheckpoint(p)) {
      EXPECT_EQ(*c, p);
      fired.push_back(p);
    }
  const std::vector<int32_t> expected = {2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 60, 70, 80,
                                         90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
  EXPECT_EQ(fired, expected);
}

TEST(DataManager, NoMapToPlaceIsLoggedAndNothingBreaks) {
  LevelScene s(GameMode::CLASSIC);
  // No template is registered under this name. The entry has to change before Start(), which
  // places the map.
  s.gm.classicLevelDataWLevel[0].allMap[0].lvMap = "mapNowhere";
  engine::Log::StartCapture();
  DataManager& dm = s.Start();
  const auto lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("mapNowhere"), std::string::npos);
  EXPECT_EQ(s.map, nullptr);
  EXPECT_EQ(dm.CurrentProgress(), 0);
  EXPECT_EQ(dm.FullProgress(), 0);
  // With no map nothing is required of any kind, so 0 of 0 reads as complete.
  EXPECT_EQ(dm.InfoProgressItem(ItemGroup::Cat1), "complete");
  // Keeps the engine running without a map, so that per-frame work that needs one would show up
  // here.
  s.env.engine.RunFor(1);
}
