/*
 * Checks how a map point builds its visual in Setup and how FoundItem changes it, on ordinary and
 * dark maps. A point is added with its sorting values and collider outline filled in, then Setup
 * combines them with the configuration's item table. Tests that go on to FoundItem add a game
 * manager first, because the mode decides whether a found item is removed or revealed in colour.
 */
#include "play/PointConfig.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "platform/AnimatedRenderer.h"
#include "platform/CustomMaterialOverride.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "play/MapFixture.h"
#include "state/GameManager.h"

using testing_support::EngineWithScene;

namespace {

// env must stay declared before config: members are initialised in declaration order, and config
// is created inside env's scene.
struct PointScene {
  EngineWithScene env;
  GameConfig& config = testing_support::AddConfig(env.scene());

  // Leaves Setup to the test, so the scene can still be changed first. The sorting order of 5 is
  // what a visual keeps when Setup is given layer 0.
  PointConfig& AddPoint(engine::Vec2 at = {}, ColliderShape collider = ColliderShape::Circle(0.3f)) {
    auto& node = env.root().AddChild("point0");
    node.localPosition = {at.x, at.y, 0};
    node.layer = testing_support::kItemLayer;
    auto& point = node.AddComponent<PointConfig>();
    point.itemInfo.id = "point0";
    point.sortingLayer = 1;
    point.sortingOrder = 5;
    point.collider = collider;
    return point;
  }
  // A game manager playing `mode`; a dark level entry for DARK.
  GameManager& Play(GameMode mode, SpecialType special = SpecialType::NONE) {
    auto& gm = env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
    gm.currentMode = mode;
    LevelMapData entry;
    entry.lvName = "Night";
    entry.lvGameMode = mode;
    entry.specialType = special;
    // The same entry goes into both catalogues, so the current map is found whichever of the two
    // the mode looks in.
    gm.hardLevelData.allMap = {entry};
    gm.specialLevelData.allMap = {entry};
    return gm;
  }
  // With a zero direction the ray does not travel, so this asks what lies at p itself; null means
  // no item collider is there.
  engine::Collider2D* HitAt(engine::Vec2 p) const {
    return engine::Engine::Current().physics().Raycast2D(p, {0, 0}, 100, config.layerItem).collider;
  }
};

}  // namespace

TEST(PointConfig, SetupPlacesTheKindsPictureAsTheFirstChild) {
  struct Case {
    int32_t layer;
    int expectedOrder;
  };
  // Layer 0 means no override, so the point's own order of 5 stays; layer 7 replaces it.
  for (const Case c : {Case{0, 5}, Case{7, 7}}) {
    SCOPED_TRACE(c.layer);
    PointScene s;
    PointConfig& point = s.AddPoint({2, 1});
    point.Setup(ItemGroup::Leaf, c.layer);

    ASSERT_EQ(point.node().childCount(), 1u);
    engine::Node* visual = point.Visual();
    auto* sprite = visual->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->picture.name(), "emoji:1f431");
    EXPECT_EQ(sprite->sortingLayer, 1);
    EXPECT_EQ(sprite->sortingOrder, c.expectedOrder);
    EXPECT_EQ(point.itemInfo.itemGroup, ItemGroup::Leaf);
    EXPECT_TRUE(point.IsLive());
    // The visual carries the point's collider, on the item layer.
    EXPECT_EQ(s.HitAt({2.2f, 1}), visual->GetComponent<engine::Collider2D>());
    // The circle has radius 0.3 around x = 2: 2.2 is 0.2 away and hits, 2.4 is 0.4 away and
    // misses.
    EXPECT_EQ(s.HitAt({2.4f, 1}), nullptr);
  }
}

// NONE makes no visual, while a kind missing from the item table still gets one with an empty
// picture. A non-null Visual() therefore does not promise anything to draw.
TEST(PointConfig, NoneLeavesThePointEmptyAndAnUnknownKindHasNoPicture) {
  PointScene s;
  PointConfig& empty = s.AddPoint();
  empty.Setup(ItemGroup::NONE, 3);
  EXPECT_EQ(empty.node().childCount(), 0u);
  EXPECT_FALSE(empty.IsLive());

  PointConfig& unknown = s.AddPoint({5, 0});
  unknown.Setup(ItemGroup::Traveler, 0);
  ASSERT_NE(unknown.Visual(), nullptr);
  EXPECT_FALSE(unknown.Visual()->GetComponent<engine::SpriteRenderer>()->picture);
}

TEST(PointConfig, AnimatedKindsPlaceTheirTemplateAndTakeTheLayerOnTheMeshDrawer) {
  PointScene s;
  // The template's own order of 2 differs from the 9 passed to Setup, so the check below can tell
  // which one was used.
  s.env.engine.templates().Register("animCat", [](engine::Node& root) {
    root.AddComponent<engine::AnimatedRenderer>().sortingOrder = 2;
    root.AddComponent<engine::CustomMaterialOverride>();
  });
  s.config.allItemInfo.allGroupInfo.insert(s.config.allItemInfo.allGroupInfo.begin(),
                                           {ItemGroup::Cat1, "emoji:1f431", "cat", "animCat", "", "fxStars"});
  PointConfig& point = s.AddPoint();
  point.Setup(ItemGroup::Cat1, 9);

  engine::Node* visual = point.Visual();
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->name, "animCat");
  EXPECT_EQ(visual->GetComponent<engine::AnimatedRenderer>()->sortingOrder, 9);
  EXPECT_EQ(point._customMat.get(), visual->GetComponent<engine::CustomMaterialOverride>());
  EXPECT_TRUE(point.canFxFound);
  EXPECT_EQ(point.fxFound, "fxStars");
  EXPECT_NE(s.HitAt({0, 0}), nullptr);
}

TEST(PointConfig, FoundOnAnOrdinaryMapRemovesTheVisualAndPlaysTheFoundEffect) {
  PointScene s;
  s.env.engine.templates().Register("fxStars", [](engine::Node&) {});
  // The table already has a row for Leaf; this one goes in front because the first match is the
  // one Setup picks.
  s.config.allItemInfo.allGroupInfo.insert(s.config.allItemInfo.allGroupInfo.begin(),
                                           {ItemGroup::Leaf, "emoji:1f343", "leaf", "", "", "fxStars"});
  s.Play(GameMode::CLASSIC);
  PointConfig& point = s.AddPoint();
  point.Setup(ItemGroup::Leaf, 0);
  point.FoundItem();

  EXPECT_TRUE(point.itemInfo.isFound);
  // The visual is switched off, not destroyed: it stays child 0 and Visual() still returns it,
  // which is why the effect is the second child.
  EXPECT_FALSE(point.Visual()->activeSelf());
  EXPECT_FALSE(point.IsLive());
  EXPECT_EQ(s.HitAt({0, 0}), nullptr);
  ASSERT_EQ(point.node().childCount(), 2u);
  EXPECT_EQ(point.node().child(1).name, "fxStars");
}

TEST(PointConfig, DarkMapsHideItemsAndRevealFoundOnesInColourThatCannotBeHitAgain) {
  struct Case {
    SpecialType special;
    float revealX;
  };
  // The point is at x = 1. BALLOON moves the reveal effect 0.35 to the right, to 1.35; with NONE
  // it appears on the item.
  for (const Case c : {Case{SpecialType::NONE, 1}, Case{SpecialType::BALLOON, 1.35f}}) {
    SCOPED_TRACE(static_cast<int>(c.special));
    PointScene s;
    s.env.engine.templates().Register("fxDarkFound", [](engine::Node&) {});
    s.env.engine.templates().Register("fxDark2light", [](engine::Node&) {});
    s.config.fxDarkFound = "fxDarkFound";
    s.config.fxDark2light = "fxDark2light";
    s.Play(GameMode::DARK, c.special);
    // A box outline, so that every shape of collider is shown to go off, not only circles.
    ColliderShape box;
    box.shape = "box";
    box.size = {0.6f, 0.6f};
    PointConfig& point = s.AddPoint({1, 0}, box);
    point.Setup(ItemGroup::Parrot, 0);

    auto* sprite = point.Visual()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->material.name, "matHide");
    EXPECT_EQ(sprite->material.grayscaleAmount, 1);
    // A hidden item must still take hits, or it could not be found.
    ASSERT_NE(s.HitAt({1, 0}), nullptr);

    point.FoundItem();
    EXPECT_TRUE(point.Visual()->activeInHierarchy());
    EXPECT_EQ(sprite->material.name, "matShow");
    EXPECT_EQ(sprite->material.grayscaleAmount, 0);
    EXPECT_EQ(sprite->sortingLayer, PointConfig::kSortingLayerFx);
    // The visual stays active here, unlike on an ordinary map, so its collider has to be switched
    // off by itself to stop a second hit.
    EXPECT_EQ(s.HitAt({1, 0}), nullptr);
    engine::Node* reveal = point.node().Find("fxDark2light");
    ASSERT_NE(reveal, nullptr);
    EXPECT_NE(point.node().Find("fxDarkFound"), nullptr);
    EXPECT_NEAR(reveal->position().x, c.revealX, 1e-5);
  }
}

TEST(PointConfig, DarkAnimatedVisualsTakeTheDarkShaderAndComeBackInColour) {
  PointScene s;
  s.env.engine.templates().Register("animOwl", [](engine::Node& root) {
    root.AddComponent<engine::AnimatedRenderer>();
    // Starts disabled, so the check after Setup shows that Setup turned it on; FoundItem then
    // turns it off again.
    root.AddComponent<engine::CustomMaterialOverride>().SetEnabled(false);
  });
  s.config.allItemInfo.allGroupInfo.insert(s.config.allItemInfo.allGroupInfo.begin(),
                                           {ItemGroup::Octopus, "", "octopus", "animOwl", "", ""});
  s.Play(GameMode::DARK).darkShader = "Dark/Grayscale";
  PointConfig& point = s.AddPoint();
  point.Setup(ItemGroup::Octopus, 0);
  auto* mesh = point.Visual()->GetComponent<engine::AnimatedRenderer>();
  EXPECT_EQ(mesh->material().shader, "Dark/Grayscale");
  EXPECT_EQ(mesh->material().grayscaleAmount, 1);
  EXPECT_TRUE(point._customMat->enabled());

  point.FoundItem();
  EXPECT_EQ(mesh->material().grayscaleAmount, 0);
  EXPECT_EQ(mesh->sortingLayer, PointConfig::kSortingLayerFx);
  EXPECT_FALSE(point._customMat->enabled());
}

TEST(PointConfig, AnUnknownEffectTemplateIsLoggedAndSkipped) {
  PointScene s;
  s.Play(GameMode::CLASSIC);
  PointConfig& point = s.AddPoint();
  point.Setup(ItemGroup::Leaf, 0);
  // Set after Setup, which fills in both from the item table.
  point.canFxFound = true;
  point.fxFound = "fxMissing";
  engine::Log::StartCapture();
  point.FoundItem();
  const auto lines = engine::Log::TakeCaptured();
  // Capture ends before the first ASSERT: a failed ASSERT leaves the test at once and would keep
  // capturing on for later tests.
  engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("fxMissing"), std::string::npos);
  EXPECT_EQ(point.node().childCount(), 1u);
}
