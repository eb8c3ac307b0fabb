/*
 * Checks how a scene component picks an item-found effect from keys in the store, and how its
 * lookups answer for known, unknown and out-of-range arguments. Each test builds a fresh engine
 * with a scene and adds the component to a new root node. Store keys that should count are written
 * before AddComponent, since the component reads them then, while public fields such as effect and
 * sprite names are filled in afterwards and read when a getter is called.
 */
#include "state/GameConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

using testing_support::EngineWithScene;

namespace {

void NameEffects(GameConfig& config) {
  config.fxItemFound1 = "fxPlain";
  config.fxItemFound = "fxTrail";
  config.fxItemFoundChristmas = "fxChristmas";
  config.fxItemFoundNewYear = "fxNewYear";
  config.fxItemFoundOcean = "fxOcean";
  config.fxItemFoundZoo = "fxZoo";
  config.fxItemFoundNewYork = "fxNewYork";
}

}  // namespace

TEST(GameConfig, FoundEffectFollowsTheTrailsOwned) {
  struct Case {
    std::vector<std::pair<const char*, int>> intKeys;
    bool rewardTrail;
    const char* effect;
  };
  // Each row won by a seasonal trail also owns the trail one step lower, so together the rows fix
  // the whole precedence: New York, Zoo, Ocean, New Year, Christmas, the reward trail, then none.
  // Zoo and Ocean together, for example, give fxZoo.
  const Case cases[] = {
      {{}, false, "fxPlain"},
      {{}, true, "fxTrail"},
      {{{"IsRewardChristTrail", 1}}, true, "fxChristmas"},
      {{{"IsRewardNewYearTrail", 1}, {"IsRewardChristTrail", 1}}, false, "fxNewYear"},
      {{{"IsRewardOceanTrail", 1}, {"IsRewardNewYearTrail", 1}}, false, "fxOcean"},
      {{{"IsRewardZooTrail", 1}, {"IsRewardOceanTrail", 1}}, true, "fxZoo"},
      {{{"IsRewardNewYorkTrail", 1}, {"IsRewardZooTrail", 1}, {"IsRewardChristTrail", 1}}, true, "fxNewYork"},
      // A seasonal trail is owned only at exactly 1.
      {{{"IsRewardNewYorkTrail", 0}, {"IsRewardZooTrail", 2}}, false, "fxPlain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    // A new engine per row starts without trail keys; otherwise the Ocean key of an earlier row
    // would still be set in the last one, which expects fxPlain.
    EngineWithScene env;
    for (const auto& [key, value] : c.intKeys) engine::Prefs().SetInt(key, value);
    if (c.rewardTrail) engine::Prefs().SetString("rewardtrail", "done");
    GameConfig& config = env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
    NameEffects(config);
    EXPECT_EQ(config.GetFXItemFoundObj(), c.effect);
  }
}

TEST(GameConfig, RewardTrailCountsByPresence) {
  EngineWithScene env;
  // Even an integer 0 counts, whereas the seasonal keys have to hold 1.
  engine::Prefs().SetInt("rewardtrail", 0);
  GameConfig& config = env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
  NameEffects(config);
  EXPECT_EQ(config.GetFXItemFoundObj(), "fxTrail");
}

// The trails are read when the scene starts; one granted during play shows next level.
TEST(GameConfig, TrailsAreReadWhenTheSceneStarts) {
  EngineWithScene env;
  GameConfig& config = env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
  NameEffects(config);
  engine::Prefs().SetString("rewardtrail", "done");
  engine::Prefs().SetInt("IsRewardZooTrail", 1);
  // A whole frame passes after the keys are written, and the effect still does not change.
  env.engine.Frame();
  EXPECT_EQ(config.GetFXItemFoundObj(), "fxPlain");
}

TEST(GameConfig, BoosterLookups) {
  EngineWithScene env;
  GameConfig& config = env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
  config.boosterInfos[0].boosterName = "Hint";
  config.boosterInfos[1].boosterName = "Compass";
  config.boosterInfos[2].boosterName = "Hour";
  config.sprBoosterHint = "sprHint";
  config.sprBoosterCompass = "sprCompass";
  config.sprBoosterTime = "sprTime";
  struct Case {
    Booster booster;
    const char* info;
    const char* sprite;
  };
  // The two lookups fall back differently: for NONE or a value outside the enum, the info is entry
  // 0 and the sprite is the compass one.
  const Case cases[] = {
      {Booster::HINT, "Hint", "sprHint"},
      {Booster::COMPASS, "Compass", "sprCompass"},
      {Booster::HOUR, "Hour", "sprTime"},
      {Booster::NONE, "Hint", "sprCompass"},
      {static_cast<Booster>(9), "Hint", "sprCompass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.booster));
    EXPECT_EQ(config.GetBoosterInfo(c.booster).boosterName, c.info);
    EXPECT_EQ(config.GetBoosterSprite(c.booster), c.sprite);
  }
}

TEST(GameConfig, ItemInfoIsTheFirstEntryOfTheKind) {
  EngineWithScene env;
  GameConfig& config = env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
  ItemGroupInfoStruct first, second, other;
  first.itemGroup = second.itemGroup = ItemGroup::Cat1;
  first.itemName = "Cat";
  second.itemName = "Another cat";
  other.itemGroup = ItemGroup::Leaf;
  other.itemName = "Leaf";
  // Leaf stands first and Cat1 appears twice, so a lookup that ignores the kind fails here, and so
  // does one that returns the last match.
  config.allItemInfo.allGroupInfo = {other, first, second};
  EXPECT_EQ(config.GetItemInfo(ItemGroup::Cat1).itemName, "Cat");
  // A kind that is not listed yields an entry of kind NONE, so a caller has to check itemGroup to
  // notice it.
  const ItemGroupInfoStruct& missing = config.GetItemInfo(ItemGroup::Parrot);
  EXPECT_EQ(missing.itemGroup, ItemGroup::NONE);
  EXPECT_EQ(missing.itemName, "");
  EXPECT_EQ(missing.itemSprite, "");
}

TEST(GameConfig, RequirementLists) {
  EngineWithScene env;
  GameConfig& config = env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
  ItemLevelInfo a, b;
  a.levelInfos = {LevelInfo{ItemGroup::Cat1, 2}};
  b.levelInfos = {LevelInfo{ItemGroup::Leaf, 3}, LevelInfo{ItemGroup::Parrot, 1}};
  config.allLevel = {a, b};
  config.currentLevelInfo = b;

  ASSERT_NE(config.InfoLevelBy(1), nullptr);
  // The index is zero-based and FullProgress adds up the counts: 3 + 1 = 4 for b.
  EXPECT_EQ(config.InfoLevelBy(1)->FullProgress(), 4);
  EXPECT_EQ(config.InfoLevelBy(0)->FullProgress(), 2);
  EXPECT_EQ(config.InfoCurrentLevel().FullProgress(), 4);

  engine::Log::StartCapture();
  // Drops anything logged so far, so that the count below covers just the two failed lookups, one
  // line each.
  engine::Log::TakeCaptured();
  EXPECT_EQ(config.InfoLevelBy(2), nullptr);
  EXPECT_EQ(config.InfoLevelBy(-1), nullptr);
  const auto lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  EXPECT_EQ(lines.size(), 2u);
}

TEST(GameConfig, Defaults) {
  EngineWithScene env;
  GameConfig& config = env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
  EXPECT_EQ(config.boosterTime, 100);
  EXPECT_TRUE(GameConfig::Exists());
  EXPECT_FALSE(config.isDontDestroy);  // it belongs to the play scene
}
