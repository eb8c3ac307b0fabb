/*
 * Tests how internal kind names become words a player can read, and which display names are
 * refused. ReadableKindName splits a run of lower-case letters with the help of a word list, while
 * UnfitDisplayName returns an empty string for a name that fits and a reason otherwise.
 */
#include "tools/KindNames.h"

#include <gtest/gtest.h>

TEST(ReadableKindName, DropsPrefixesAndTrailingNumbersAndSplitsWords) {
  // Only these words can split a run: "alarmclock" is covered by two of them, but
  // "portablelantern" by none.
  const std::vector<std::string> words = {"alarm", "clock", "leaf", "clover", "statue", "of", "no", "bag", "i", "love"};
  const struct {
    const char* member;
    const char* name;
  } cases[] = {
      {"Cat1", "Cat"},
      {"OC_TreasureChest", "Treasure Chest"},
      {"Oc_Palette", "Palette"},
      {"HPNY_firework_2", "Firework"},
      {"OC_BBQSkewer", "BBQ Skewer"},
      {"NY_CCTV", "CCTV"},
      {"NY_alarmclock", "Alarm Clock"},
      {"TK_3leafclover", "3 Leaf Clover"},
      {"NY_UI_StatueofLibertyMini", "Statue of Liberty Mini"},
      {"NY_iloveNY", "I Love NY"},
      {"Spec_Normal_Thief1_nobag", "Normal Thief 1 No Bag"},
      {"LD_apple_pie", "Apple Pie"},
      {"portablelantern", "Portablelantern"},  // no vocabulary word covers it: left whole
      {"Helmets1", "Helmets"},
      {"NONE", "NONE"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableKindName(c.member, words), c.name) << c.member;
}

TEST(ReadableKindName, PrefersFewestWordsAndKeepsWholeWordsItKnows) {
  // Both splits cover the text; one word beats two, so the longer entry wins when it is known.
  EXPECT_EQ(ReadableKindName("watermelon", {"water", "melon", "watermelon"}), "Watermelon");
  EXPECT_EQ(ReadableKindName("watermelon", {"water", "melon"}), "Water Melon");
  EXPECT_EQ(ReadableKindName("Spec_Bendy_4"), "Bendy");
  EXPECT_EQ(ReadableKindName(""), "");
}

TEST(UnfitDisplayName, RefusesTheListAndInternalSuffixesOnly) {
  struct Case {
    const char* name;
    bool fits;
  };
  // Digits alone don't disqualify a name, as "MP3 Player" shows, but the underscore form "Leaf_2"
  // is refused.
  for (const Case c : {Case{"Snail", true}, Case{"3D Glasses", true}, Case{"MP3 Player", true}, Case{"Ship's Wheel", true},
                       Case{"Sake Tokkuri", false}, Case{"Shit", false}, Case{"Kaonashi", false}, Case{"Wall-E Boot", false},
                       Case{"No Face Mask", false}, Case{"Frothy Beer Mug", false}, Case{"Normal Thief 2 No Bag", false},
                       Case{"Thief No Bag", false}, Case{"Long Octopus Balloon (Thin)", false}, Case{"Leaf_2", false},
                       Case{"Weeds", true}, Case{"Sakura", true}})
    EXPECT_EQ(UnfitDisplayName(c.name).empty(), c.fits) << c.name << ": " << UnfitDisplayName(c.name);
  // The key ignores case and hyphens, so two spellings of one name collide, while an extra word
  // keeps names apart.
  EXPECT_EQ(DisplayNameKey("Yo-yo"), DisplayNameKey("yoyo"));
  EXPECT_NE(DisplayNameKey("Red Yo-yo"), DisplayNameKey("Yo-yo"));
}
