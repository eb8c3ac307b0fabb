/*
 * Fixes the number and the name of the enumeration members, since other records store the numbers
 * and map keys are built from the names. ItemGroup is too long to list in full, so its count,
 * chosen boundaries and a loop over all values cover it together, while the small enumerations are
 * listed member by member. ToString gives an empty text for a value outside the range, and the
 * parsers give an empty result for a name they do not know.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/Booster.h"
#include "records/ChestType.h"
#include "records/GameMode.h"
#include "records/ItemGroup.h"
#include "records/SpecialType.h"
#include "records/StateSpecialMap.h"

TEST(ItemGroup, HasAllMembersNumberedInOrder) {
  // The count is one more than the last value, so 850 is the last member and 851 must already have
  // no name.
  EXPECT_EQ(kItemGroupCount, 851);
  EXPECT_STREQ(ToString(static_cast<ItemGroup>(850)), "LD_yorkshire_dog");
  EXPECT_STREQ(ToString(static_cast<ItemGroup>(851)), "");
  // Negative values need their own check, because a test against the upper end alone would let -1
  // through.
  EXPECT_STREQ(ToString(static_cast<ItemGroup>(-1)), "");
}

TEST(ItemGroup, RangeBoundariesHaveTheirValues) {
  struct Case {
    ItemGroup member;
    int32_t value;
    const char* name;
  };
  // Most rows sit on either side of a change of name prefix, such as 283 and 284 or 649's
  // successor 650 and 651. A member inserted or removed in the middle shifts all later values, and
  // the first row that fails shows roughly where.
  const Case cases[] = {
      {ItemGroup::NONE, 0, "NONE"},
      {ItemGroup::Traveler, 1, "Traveler"},
      {ItemGroup::Businessman, 2, "Businessman"},
      {ItemGroup::chickenthight, 283, "chickenthight"},
      {ItemGroup::Spec_Normal_Thief1, 284, "Spec_Normal_Thief1"},
      {ItemGroup::Spec_thin_short_balloon_xanhmint, 343, "Spec_thin_short_balloon_xanhmint"},
      {ItemGroup::HPNY_RedEnvelope_1, 344, "HPNY_RedEnvelope_1"},
      {ItemGroup::HPNY_Mask_3, 445, "HPNY_Mask_3"},
      {ItemGroup::Spec_Bendy_1, 446, "Spec_Bendy_1"},
      {ItemGroup::Spec_Bendy_4, 449, "Spec_Bendy_4"},
      {ItemGroup::OC_Acorn, 450, "OC_Acorn"},
      {ItemGroup::OC_Onigiri, 516, "OC_Onigiri"},
      {ItemGroup::Oc_Palette, 517, "Oc_Palette"},
      {ItemGroup::OC_Pan, 518, "OC_Pan"},
      {ItemGroup::OC_WizardHat, 549, "OC_WizardHat"},
      {ItemGroup::NY_3Dglasses, 550, "NY_3Dglasses"},
      {ItemGroup::NY_yogurt, 650, "NY_yogurt"},
      {ItemGroup::TK_3leafclover, 651, "TK_3leafclover"},
      {ItemGroup::TK_zenstones, 750, "TK_zenstones"},
      {ItemGroup::LD_angel, 751, "LD_angel"},
      {ItemGroup::LD_yorkshire_dog, 850, "LD_yorkshire_dog"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.member), c.value) << c.name;
    EXPECT_STREQ(ToString(c.member), c.name) << c.value;
  }
}

// Covers the members that the boundary table skips. A member without a name stops the loop at
// once, since parsing an empty text could not succeed.
TEST(ItemGroup, EveryNameRoundTripsAndIsUnique) {
  std::set<std::string> names;
  for (int32_t value = 0; value < kItemGroupCount; ++value) {
    const auto kind = static_cast<ItemGroup>(value);
    const std::string name = ToString(kind);
    ASSERT_FALSE(name.empty()) << value;
    // NONE has the value 0 and must still parse as a found member, so success is told by the
    // result holding a value and not by that value being nonzero.
    EXPECT_EQ(ParseItemGroup(name), kind) << name;
    names.insert(name);
  }
  // A set keeps one copy of equal names, so the size reaches 851 only if no two members share one.
  EXPECT_EQ(names.size(), 851u);
}

TEST(ItemGroup, ParsingIsExact) {
  EXPECT_EQ(ParseItemGroup("Oc_Palette"), ItemGroup::Oc_Palette);
  // Case matters: this member is spelled Oc_Palette, unlike its neighbours OC_Onigiri and OC_Pan,
  // and the more regular spelling must not be found.
  EXPECT_FALSE(ParseItemGroup("OC_Palette"));
  EXPECT_FALSE(ParseItemGroup("oc_palette"));
  EXPECT_FALSE(ParseItemGroup(""));
  // The trailing space is not trimmed.
  EXPECT_FALSE(ParseItemGroup("NONE "));
}

TEST(Enumerations, SmallEnumerationsHaveTheirValuesAndNames) {
  // The parameters are generic so that one check serves every enumeration: the type of the member
  // selects the ToString overload, and the matching parser is passed in.
  auto check = [](const char* enumName, auto member, int32_t value, const char* name, auto parse) {
    EXPECT_EQ(static_cast<int32_t>(member), value) << enumName << "::" << name;
    EXPECT_STREQ(ToString(member), name) << enumName;
    EXPECT_EQ(parse(name), member) << enumName << "::" << name;
  };
  check("GameMode", GameMode::NONE, 0, "NONE", ParseGameMode);
  check("GameMode", GameMode::CLASSIC, 1, "CLASSIC", ParseGameMode);
  check("GameMode", GameMode::PAIR, 2, "PAIR", ParseGameMode);
  check("GameMode", GameMode::TIME, 3, "TIME", ParseGameMode);
  check("GameMode", GameMode::SPECIAL, 4, "SPECIAL", ParseGameMode);
  check("GameMode", GameMode::DARK, 5, "DARK", ParseGameMode);
  check("GameMode", GameMode::DAILY, 6, "DAILY", ParseGameMode);
  check("GameMode", GameMode::EVENT_DAILY, 7, "EVENT_DAILY", ParseGameMode);
  check("SpecialType", SpecialType::NONE, 0, "NONE", ParseSpecialType);
  check("SpecialType", SpecialType::BALLOON, 1, "BALLOON", ParseSpecialType);
  check("SpecialType", SpecialType::THIEF, 2, "THIEF", ParseSpecialType);
  check("SpecialType", SpecialType::BENDY, 3, "BENDY", ParseSpecialType);
  check("StateSpecialMap", StateSpecialMap::NONE, 0, "NONE", ParseStateSpecialMap);
  check("StateSpecialMap", StateSpecialMap::NEW, 1, "NEW", ParseStateSpecialMap);
  check("StateSpecialMap", StateSpecialMap::TRYAGAIN, 2, "TRYAGAIN", ParseStateSpecialMap);
  check("StateSpecialMap", StateSpecialMap::CONTINUE, 3, "CONTINUE", ParseStateSpecialMap);
  check("StateSpecialMap", StateSpecialMap::CLEARED, 4, "CLEARED", ParseStateSpecialMap);
  // ChestType has no NONE, so 0 is already a real chest, and a chest record left at its defaults
  // is stored with the type WOOD.
  check("ChestType", ChestType::WOOD, 0, "WOOD", ParseChestType);
  check("ChestType", ChestType::CU, 1, "CU", ParseChestType);
  check("ChestType", ChestType::SILVER, 2, "SILVER", ParseChestType);
  check("ChestType", ChestType::GOLD, 3, "GOLD", ParseChestType);
  check("Booster", Booster::NONE, 0, "NONE", ParseBooster);
  check("Booster", Booster::HINT, 1, "HINT", ParseBooster);
  check("Booster", Booster::COMPASS, 2, "COMPASS", ParseBooster);
  check("Booster", Booster::HOUR, 3, "HOUR", ParseBooster);

  // The values 8 and 4 are one past the last member of each enumeration.
  EXPECT_STREQ(ToString(static_cast<GameMode>(8)), "");
  EXPECT_STREQ(ToString(static_cast<Booster>(4)), "");
  EXPECT_FALSE(ParseGameMode("classic"));
  EXPECT_FALSE(ParseChestType("BRONZE"));
}

TEST(Enumerations, ModeNameFormsTheStoredKeyOfAMap) {
  // The key is the map's name followed directly by the mode's name, with no separator. Renaming a
  // mode would therefore change the keys and leave records stored under the old ones unfound.
  EXPECT_EQ(std::string("Beach01") + ToString(GameMode::CLASSIC), "Beach01CLASSIC");
  EXPECT_EQ(std::string("Beach01") + ToString(GameMode::EVENT_DAILY), "Beach01EVENT_DAILY");
}
