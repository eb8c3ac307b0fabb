/*
 * Checks the progress text and the button picture of find-list entries, first through the static
 * formatter and then on entries built by a started scene.
 */
#include "play/ItemHunt.h"

#include <gtest/gtest.h>

#include "FindListFixture.h"

using testing_support::FindListScene;

namespace {

TEST(ItemHuntTest, ProgressTextCountsPairsInPairMode) {
  struct Case {
    int found, needed;
    bool isPair;
    const char* text;
  };
  // Pair mode halves both numbers and drops the remainder: 1 of 4 gives "0/2", and 2 of 4 gives
  // "1/2".
  for (const Case& c : {Case{0, 3, false, "0/3"}, Case{3, 3, false, "3/3"}, Case{0, 4, true, "0/2"},
                        Case{1, 4, true, "0/2"}, Case{2, 4, true, "1/2"}, Case{0, 0, false, "0/0"}})
    EXPECT_EQ(ItemHunt::ProgressText(c.found, c.needed, c.isPair), c.text) << c.found << "/" << c.needed;
}

TEST(ItemHuntTest, PairEntryShowsPairsFoundAsTheyAreMatched) {
  // The factor 2 doubles the two Leaf points to four, which makes two pairs.
  FindListScene s(GameMode::PAIR, testing_support::EightKinds(2));
  s.Start();
  ItemHunt& leaf = s.Entry(ItemGroup::Leaf);
  EXPECT_EQ(leaf.txtItemProgress->text, "0/2");
  // Each call takes the first Leaf still live, so the two calls find different points and complete
  // one pair.
  s.FindKind(ItemGroup::Leaf);
  s.FindKind(ItemGroup::Leaf);
  EXPECT_EQ(leaf.txtItemProgress->text, "1/2");
}

TEST(ItemHuntTest, ButtonShowsTheListPictureWhenTheKindHasOne) {
  FindListScene s(GameMode::CLASSIC);
  for (auto& info : s.config->allItemInfo.allGroupInfo)
    if (info.itemGroup == ItemGroup::Leaf) info.itemUI = "emoji:1f343";
  // Starting builds the entries, so the catalogue is changed before it.
  s.Start();
  auto picture = [&](ItemGroup kind) { return s.Entry(kind).bt->node().GetComponent<engine::Image>()->picture; };
  EXPECT_EQ(picture(ItemGroup::Leaf), engine::Pictures().Get("emoji:1f343"));
  EXPECT_EQ(picture(ItemGroup::Cat1), engine::Pictures().Get("emoji:1f431"));
}

}  // namespace
