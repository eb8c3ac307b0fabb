/*
 * Checks the strip of required kinds: how Init builds its entries, how a find or a press scrolls
 * to one, and what follows the scroll. A find runs a sequence of scroll (0.5 s), pause (0.95 s)
 * and punch (0.5 s), and only then does a completed kind move to the end of the row. The tests
 * advance engine time to points before and after these steps. Tests that need special starting
 * progress create the data manager themselves and call Init in place of the fixture's Start.
 */
#include "play/ScrollControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FindListFixture.h"
#include "platform/ui/Button.h"

using testing_support::FindListScene;
using G = ItemGroup;

namespace {

// The order in which the map requires its kinds, which is also the order of a fresh strip;
// comparing against it shows that no entry has moved.
const std::vector<G> kRequirementOrder{G::Traveler, G::Businessman, G::Papers, G::Cat1,
                                       G::Leaf,     G::Parrot,      G::BlueBird, G::Radio1};

// An entry part under a hidden parent counts as not shown, and so does a null component.
bool Active(const engine::Component* c) { return c && c->node().activeInHierarchy(); }

TEST(ScrollControlTest, OneEntryPerRequiredKindWithItsCounts) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  EXPECT_EQ(s.Order(), kRequirementOrder);
  EXPECT_EQ(s.scroll().dicRectItems.size(), kRequirementOrder.size());
  EXPECT_EQ(s.Entry(G::Cat1).txtItemProgress->text, "0/3");
  EXPECT_EQ(s.Entry(G::Leaf).txtItemProgress->text, "0/2");
  EXPECT_EQ(s.Entry(G::Radio1).txtItemProgress->text, "0/1");
  EXPECT_EQ(s.Entry(G::Radio1).itemName, "Radio1");
  EXPECT_FALSE(Active(s.Entry(G::Cat1).foundAll.get()));
  // Entries sit in a row, left to right, and the strip starts at its left end.
  EXPECT_LT(s.EntryScreenX(G::Traveler), s.EntryScreenX(G::Businessman));
  EXPECT_FLOAT_EQ(s.scroll().myScrollRect->horizontalNormalizedPosition(), 0);
}

TEST(ScrollControlTest, KindRequiredZeroTimesGetsNoEntryEvenWhenTracked) {
  FindListScene s(GameMode::CLASSIC);
  s.dm = &s.ui.scene().CreateRoot("DataManager").AddComponent<DataManager>();
  // One frame lets the data manager start and fill progressGame. The list is then copied, so the
  // extra kind reaches the strip but not the manager.
  s.ui.engine.Frame();
  std::vector<GameProgress> progress = s.dm->progressGame;
  progress.push_back({G::Octopus, 0});
  s.scroll().Init(progress);
  EXPECT_EQ(s.scroll().dicRectItems.count(G::Octopus), 0u);
  EXPECT_EQ(s.Order(), kRequirementOrder);
}

TEST(ScrollControlTest, ContentIsLiftedExceptInTheDailyEvent) {
  for (auto [mode, lift] : {std::pair{GameMode::CLASSIC, 50.f}, {GameMode::EVENT_DAILY, 0.f}}) {
    FindListScene s(mode);
    s.Start();
    EXPECT_FLOAT_EQ(s.scroll().contentPanel->anchoredPosition.y, lift) << ToString(mode);
  }
}

TEST(ScrollControlTest, ResumedCompleteKindsAreAtTheEndInTheirCompleteLook) {
  FindListScene s(GameMode::CLASSIC);
  s.dm = &s.ui.scene().CreateRoot("DataManager").AddComponent<DataManager>();
  s.ui.engine.Frame();
  // Papers needs one item and Leaf two, so these counts make both complete before Init sees them.
  for (GameProgress& p : s.dm->progressGame)
    if (p.itemGroup == G::Papers || p.itemGroup == G::Leaf) p.num = p.itemGroup == G::Leaf ? 2 : 1;
  s.scroll().Init(s.dm->progressGame);
  s.ui.engine.Frame();
  const std::vector<G> order = s.Order();
  // Completed kinds keep their relative order at the end: Papers is required before Leaf and stays
  // before it.
  EXPECT_EQ(std::vector<G>(order.end() - 2, order.end()), (std::vector<G>{G::Papers, G::Leaf}));
  for (G kind : {G::Papers, G::Leaf}) {
    EXPECT_TRUE(Active(s.Entry(kind).foundAll.get()));
    EXPECT_FALSE(Active(s.Entry(kind).txtItemProgress.get()));
  }
  EXPECT_GT(s.EntryScreenX(G::Leaf), s.EntryScreenX(G::Papers));
}

TEST(ScrollControlTest, FindUpdatesTheCountAtOnceAndCentresTheEntryInHalfASecond) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  const float before = s.EntryScreenX(G::Cat1);
  // The entry must start well away from the middle, or the checks of its movement would prove
  // nothing.
  ASSERT_GT(std::abs(before - s.StripMiddleX()), 100);
  s.FindKind(G::Cat1);
  EXPECT_EQ(s.Entry(G::Cat1).txtItemProgress->text, "1/3");
  EXPECT_EQ(s.scroll().target.get(), s.scroll().dicRectItems.at(G::Cat1).get());
  // At 0.25 s the half-second scroll is still under way; the next 0.3 s takes it to 0.55 s, just
  // past its end.
  s.ui.engine.RunFor(0.25);
  EXPECT_GT(std::abs(s.EntryScreenX(G::Cat1) - s.StripMiddleX()), 1);
  s.ui.engine.RunFor(0.3);
  EXPECT_NEAR(s.EntryScreenX(G::Cat1), s.StripMiddleX(), 0.5);
}

TEST(ScrollControlTest, EntryPunchesAfterTheScrollAndThePause) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  engine::Node& picture = s.Entry(G::Cat1).node().child(1);
  s.FindKind(G::Cat1);
  // The punch starts at 0.5 + 0.95 = 1.45 s. At 1.4 s the scale is untouched, at 1.65 s the punch
  // is in progress, and by 2.65 s it is over and the scale is back at 1.
  s.ui.engine.RunFor(1.4);
  EXPECT_FLOAT_EQ(picture.localScale.x, 1);
  s.ui.engine.RunFor(0.25);
  EXPECT_GT(picture.localScale.x, 1);
  s.ui.engine.RunFor(1);
  EXPECT_FLOAT_EQ(picture.localScale.x, 1);
  EXPECT_EQ(s.Order(), kRequirementOrder);  // not complete: it stays
}

TEST(ScrollControlTest, LastItemOfAKindMovesItsEntryToTheEndOnlyAfterScrollPauseAndPunch) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  s.FindKind(G::Leaf);
  // Leaf needs two items, so the first find only punches. Three seconds outlasts the whole 1.95 s
  // sequence, so none of it overlaps the second find.
  s.ui.engine.RunFor(3);
  EXPECT_EQ(s.Order(), kRequirementOrder);
  s.FindKind(G::Leaf);
  EXPECT_EQ(s.Entry(G::Leaf).txtItemProgress->text, "2/2");
  // At 1.85 s, 0.1 s before the punch ends, the count is new but the entry has neither moved nor
  // changed its look; at 2.05 s it has done both.
  s.ui.engine.RunFor(0.5 + 0.95 + 0.5 - 0.1);
  EXPECT_EQ(s.Order(), kRequirementOrder);
  EXPECT_FALSE(Active(s.Entry(G::Leaf).foundAll.get()));
  s.ui.engine.RunFor(0.2);
  EXPECT_EQ(s.Order().back(), G::Leaf);
  EXPECT_TRUE(Active(s.Entry(G::Leaf).foundAll.get()));
  EXPECT_FALSE(Active(s.Entry(G::Leaf).txtItemProgress.get()));
}

// A second find takes the scroll over; the first kind still completes and moves.
TEST(ScrollControlTest, AQuickSecondFindDoesNotKeepACompletedKindInPlace) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  s.FindKind(G::Parrot);
  // Parrot needs a single item, so the first find completes it. The second comes 0.2 s later,
  // while the strip is still scrolling to Parrot.
  s.ui.engine.RunFor(0.2);
  s.FindKind(G::Cat1);
  s.ui.engine.RunFor(2.5);
  EXPECT_EQ(s.Order().back(), G::Parrot);
  EXPECT_TRUE(Active(s.Entry(G::Parrot).foundAll.get()));
  // Parrot stands to the right of Cat1, so moving it to the end does not shift Cat1 from the
  // middle.
  EXPECT_NEAR(s.EntryScreenX(G::Cat1), s.StripMiddleX(), 0.5);
}

TEST(ScrollControlTest, PairSelectionPutsTheHighlightOnTheEntryAfterTheScroll) {
  FindListScene s(GameMode::PAIR, testing_support::EightKinds(2));
  engine::Node& highlight = s.ui.root().AddChild("scrollHighLight");
  highlight.AddComponent<engine::RectTransform>();
  highlight.SetActive(false);
  s.config->scrollHighLight = highlight;
  s.Start();
  // The second argument asks for the highlight, which waits for the scroll: still hidden at 0.3 s,
  // shown at 0.6 s.
  s.scroll().ScroolTo(G::Cat1, true);
  s.ui.engine.RunFor(0.3);
  EXPECT_FALSE(highlight.activeSelf());
  s.ui.engine.RunFor(0.3);
  ASSERT_TRUE(highlight.activeSelf());
  // The highlight becomes a child of the entry and so moves with the strip. Its size and offset
  // have to be set again for the new parent.
  EXPECT_EQ(highlight.parent(), s.Entry(G::Cat1).highLightParent.get());
  const auto* hr = highlight.GetComponent<engine::RectTransform>();
  EXPECT_EQ(hr->sizeDelta, (engine::Vec2{222, 222}));
  EXPECT_EQ(hr->anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_NEAR(hr->screenRect().center().x, s.StripMiddleX(), 0.5);
}

TEST(ScrollControlTest, PressingAnEntryCentresItAndShowsItsName) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  ItemHunt& entry = s.Entry(G::Cat1);
  s.ui.Tap(entry.bt->node().GetComponent<engine::RectTransform>()->screenRect().center());
  engine::Text& label = *s.scroll().txtItemName;
  EXPECT_FALSE(label.node().activeSelf());
  s.ui.engine.RunFor(0.6);
  ASSERT_TRUE(label.node().activeSelf());
  EXPECT_EQ(label.text, "kind");
  EXPECT_NEAR(s.EntryScreenX(G::Cat1), s.StripMiddleX(), 0.5);
  // Above the strip, out of the list's view, which would cut it off; over its entry.
  auto screenRect = [&] { return label.node().GetComponent<engine::RectTransform>()->screenRect(); };
  // Walks all the way up, since a label anywhere below the scroll view would be cut off, not just
  // a direct child.
  for (const engine::Node* at = label.node().parent(); at; at = at->parent())
    EXPECT_NE(at, &s.scroll().myScrollRect->node());
  EXPECT_GE(screenRect().y, s.scroll().rect->screenRect().yMax());
  EXPECT_NEAR(screenRect().center().x, s.EntryScreenX(G::Cat1), 0.5);
  // It follows the entry as the list moves.
  s.scroll().contentPanel->anchoredPosition.x -= 30;
  s.ui.engine.Frame();
  EXPECT_NEAR(screenRect().center().x, s.EntryScreenX(G::Cat1), 0.5);
  s.scroll().HideItemNameScroll();
  EXPECT_FALSE(label.node().activeSelf());
}

// The cats lie at x = 3, 4 and 5; the needle stands for the middle of the view.
TEST(ScrollControlTest, PressingAnEntryShowsTheClueOfTheLiveItemNearestTheViewUnderTheNameForAFewSeconds) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  const char* clues[] = {"By the well", "Under the tree", "Next to the cart"};
  for (std::size_t i = 0; i < 3; ++i) s.map->allPoints[3 + i]->clue = clues[i];
  engine::Node& needle = s.ui.scene().CreateRoot("compass");
  // From 4.6 the cats are 1.6, 0.6 and 0.4 away, so the one at 5 is meant first and, once it is
  // found, the one at 4.
  needle.localPosition = {4.6f, 0, 0};
  s.map->compass = needle;
  engine::Text& name = *s.scroll().txtItemName;
  engine::Text& clue = *s.scroll().txtItemClue;
  auto rectOf = [](engine::Component& c) { return c.node().GetComponent<engine::RectTransform>()->screenRect(); };
  // Waits 0.6 s after the tap, so that the half-second scroll is over and the texts are up.
  auto press = [&](G kind) {
    s.ui.Tap(s.Entry(kind).bt->node().GetComponent<engine::RectTransform>()->screenRect().center());
    s.ui.engine.RunFor(0.6);
  };

  press(G::Cat1);
  ASSERT_TRUE(Active(&name));
  ASSERT_TRUE(Active(&clue));
  EXPECT_EQ(name.text, "kind");
  EXPECT_EQ(clue.text, "Next to the cart");
  // The name, then the clue on its own line, then the strip; all on the screen.
  const engine::Rect strip = s.scroll().rect->screenRect(), line = rectOf(*s.scroll().clueBack);
  EXPECT_GE(line.y, strip.yMax());
  EXPECT_GE(rectOf(name).y, line.yMax() - 0.5f);
  EXPECT_GE(line.x, 0);
  EXPECT_LE(line.xMax(), 1080);

  // A few seconds on, the clue goes and the name comes back down to the strip.
  s.ui.engine.RunFor(ScrollControl::kClueSeconds);
  EXPECT_FALSE(Active(&clue));
  ASSERT_TRUE(Active(&name));
  EXPECT_NEAR(rectOf(name).y, strip.yMax() + ScrollControl::kNameGap, 0.5);

  // Once that cat is found the next nearest one is meant.
  s.Find(5);
  press(G::Cat1);
  EXPECT_EQ(clue.text, "Under the tree");
  // A kind whose items have no clue shows its name alone, and the earlier clue's timer
  // leaves the next showing be.
  s.ui.engine.RunFor(ScrollControl::kClueSeconds - 1);
  // The Cat1 clue has about a second left here. Its timer runs out during the presses and the wait
  // below, and must not hide the clue from the last press.
  press(G::Businessman);
  EXPECT_TRUE(Active(&name));
  EXPECT_FALSE(Active(&clue));
  press(G::Cat1);
  s.ui.engine.RunFor(1.5);
  EXPECT_TRUE(Active(&clue));
  s.scroll().HideItemNameScroll();
  EXPECT_FALSE(Active(&clue));
  EXPECT_FALSE(Active(&name));
}

// A long clue wraps rather than running off a narrow screen.
TEST(ScrollControlTest, ALongClueWrapsWithinTheScreen) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  s.map->allPoints[0]->clue = "Peeking out from behind the row of houses, just where the road bends toward the market";
  s.ui.Tap(s.Entry(G::Traveler).bt->node().GetComponent<engine::RectTransform>()->screenRect().center());
  s.ui.engine.RunFor(0.6);
  // The backing is measured because it has to grow with the wrapped lines and still end inside the
  // screen.
  const engine::Rect line = s.scroll().clueBack->screenRect();
  EXPECT_GE(line.x, 0);
  EXPECT_LE(line.xMax(), 1080);
  EXPECT_GT(line.height, 2 * s.scroll().txtItemClue->fontSize);  // two lines
}

TEST(ScrollControlTest, ScrollToAKindWithoutAnEntryDoesNothing) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  s.scroll().ScroolTo(G::Octopus, false);
  s.ui.engine.RunFor(3);
  EXPECT_EQ(s.Order(), kRequirementOrder);
  // A kind without an entry must leave no scroll target behind.
  EXPECT_FALSE(s.scroll().target);
}

}  // namespace
