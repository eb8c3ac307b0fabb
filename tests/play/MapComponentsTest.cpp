/*
 * Plays authored maps from the content folder through the same components the game uses.
 * ContentLevel reads a map document, registers a template that builds its nodes, and points the
 * game manager at it; Start then adds the progress store, whose start places the map. The tests
 * compare the running map with the document it came from. Ground painting is checked separately,
 * straight from the document and without a scene.
 */
#include "play/MapComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/KeyValueStore.h"
#include "platform/Template.h"
#include "play/MapBuilder.h"
#include "play/MapManager.h"
#include "play/PointConfig.h"
#include "records/ContentLibrary.h"
#include "records/MapData.h"
#include "state/DataManager.h"
#include "state/GameManager.h"

using testing_support::EngineWithScene;

namespace {

// A failed read is reported as a test failure but still returns the document, so callers go on
// with whatever was filled in.
MapDocument ReadMap(const std::string& stem) {
  MapDocument doc;
  std::vector<ContentIssue> issues;
  const std::string file = std::string("maps/") + stem + ".json";
  EXPECT_TRUE(ReadContentFile(std::string(SPYGLASS_SOURCE_DIR) + "/content/" + file, file, doc, issues));
  return doc;
}

// The game scene's way in: the catalogue entry names the template, which builds the map's
// nodes from its document and puts the level components on them.
struct ContentLevel {
  EngineWithScene env;
  MapDocument doc;
  GameManager& gm;

  ContentLevel(const std::string& stem, GameMode mode)
      : doc(ReadMap(stem)), gm(env.scene().CreateRoot("GameManager").AddComponent<GameManager>()) {
    env.engine.Frame();
    gm.currentMode = mode;
    gm.currentLevel = 0;
    gm.lvMapComplete = 1;
    LevelMapData entry;
    entry.lvGameMode = mode;
    entry.lvMap = stem;
    entry.lvName = doc.lvName;
    // The same entry goes into both catalogues, so one fixture can start a CLASSIC or a DARK map.
    gm.classicLevelDataWLevel = {LevelMapDataScriptable{{entry}}};
    gm.hardLevelData = LevelMapDataScriptable{{entry}};
    // The template keeps its own copy of the document, so building does not depend on this
    // object's member.
    const MapDocument copy = doc;
    env.engine.templates().Register(stem, [copy](engine::Node& root) {
      MapBuildOptions options;
      // The checks concern points, progress and drawers, so item pictures and clouds are left out
      // and the ground is painted coarsely.
      options.itemVisuals = false;
      options.clouds = false;
      options.groundPixelsPerUnit = 2;
      AttachMapComponents(copy, BuildMapNodes(copy, root, options));
    });
  }
  DataManager& Start() {
    auto& dm = env.scene().CreateRoot("DataManager").AddComponent<DataManager>();
    // Adding the component is not enough: the map is placed when the store starts, which happens
    // during this frame.
    env.engine.Frame();
    return dm;
  }
};

}  // namespace

TEST(MapComponents, AnAuthoredMapPlaysThroughFromFirstFindToLastArea) {
  ContentLevel level("village_1", GameMode::CLASSIC);
  ASSERT_FALSE(level.doc.allPoints.empty());
  DataManager& dm = level.Start();
  ASSERT_TRUE(MapManager::Exists());
  MapManager& map = *MapManager::instance;
  ASSERT_EQ(map.allPoints.size(), level.doc.allPoints.size());
  EXPECT_EQ(dm.lvsProgress[0], level.doc.lvsProgress[0]);

  // Every required item is in place, kind by kind.
  std::map<ItemGroup, int> live;
  for (const auto& p : map.allPoints) {
    ASSERT_TRUE(p);
    if (p->IsLive()) ++live[p->itemInfo.itemGroup];
  }
  int total = 0;
  for (const LevelInfo& req : level.doc.fileDataLevel.levelInfos) {
    // A kind required zero times adds nothing to the total. For the others, a kind with no live
    // point reads as 0 from the map and fails the comparison.
    if (req.num <= 0) continue;
    EXPECT_EQ(live[req.itemGroup], req.num) << ToString(req.itemGroup);
    total += req.num;
  }
  EXPECT_EQ(total, dm.FullProgress());

  // The searches see the map through its backdrop.
  engine::Node& needle = level.env.root().AddChild("Compass");
  needle.localPosition = level.doc.centerCampost;
  // The search for the nearest points works with this node, so it is set, at the document's camera
  // centre, before the search is called.
  map.compass = &needle;
  const auto nearest = map.GetNearestPointNotFound();
  EXPECT_FALSE(nearest.empty());
  for (const PointAndDist& c : nearest) EXPECT_TRUE(c.point->IsLive());

  // Only live points are found, which are exactly the required ones counted above, so progress
  // should end at its full value and the level at its last area.
  for (const auto& p : map.allPoints)
    if (p->IsLive()) p->FoundItem();
  EXPECT_EQ(dm.CurrentProgress(), dm.FullProgress());
  EXPECT_EQ(dm.CurrentLevelProgress(), static_cast<int32_t>(dm.lvsProgress.size()));
  EXPECT_TRUE(map.GetNearestPointNotFound().empty());
  MapData stored;
  // Progress is saved as JSON under the current level's key, so reading it back shows that the
  // finds reached the store and not just the running map.
  ASSERT_TRUE(FromJson(engine::Prefs().GetString(dm.currentLevel), stored));
  for (std::size_t i = 0; i < stored.allItemState.size(); ++i) {
    const ItemInfo& s = stored.allItemState[i];
    // Points of kind NONE are not items to find, so they must stay unfound in the saved state.
    EXPECT_EQ(s.isFound, s.itemGroup != ItemGroup::NONE) << s.id;
  }
}

TEST(MapComponents, AGroundPaintedInBandsIsTheGroundPaintedWhole) {
  // Roads, rivers, ponds and texture patches cross every band edge of a composed map.
  const MapDocument doc = ReadMap("village_1");
  ASSERT_GT(doc.backdrop.patches.size(), 100u);
  // Painting with one thread gives the reference. Other thread counts move the band edges, and
  // every pixel must still match.
  const engine::Bitmap whole = PaintGround(doc.backdrop, 9, 1);
  for (int threads : {2, 3, 7}) {
    const engine::Bitmap banded = PaintGround(doc.backdrop, 9, threads);
    ASSERT_EQ(banded.width, whole.width);
    ASSERT_EQ(banded.height, whole.height);
    EXPECT_TRUE(banded.pixels == whole.pixels) << threads << " threads";
  }
}

TEST(MapComponents, ADarkMapFindsItsDrawersByName) {
  ContentLevel level("harbour_dark", GameMode::DARK);
  level.Start();
  ASSERT_TRUE(MapManager::Exists());
  MapManager& map = *MapManager::instance;
  std::size_t named = 0;
  // The expected number counts scenery drawers, not names, so two drawers sharing a listed name
  // count twice. Animated drawers are left out even when their name is listed.
  for (const DrawerDoc& d : level.doc.scenery) {
    const auto& names = level.doc.allGrayScale;
    if (!d.animated && std::find(names.begin(), names.end(), d.name) != names.end()) ++named;
  }
  EXPECT_EQ(map.allGrayScale.size(), named);
  map.SetupDark();
  for (const auto& sprite : map.allGrayScale) EXPECT_EQ(sprite->material.grayscaleAmount, 1);
}
