/*
 * Checks what the found popup shows for a kind in progress, a completed kind and a kind with its
 * own found effect, using finds recorded through the scene.
 */
#include "play/ItemFoundPopup.h"

#include <gtest/gtest.h>

#include "FindListFixture.h"

using testing_support::FindListScene;
using G = ItemGroup;

namespace {

// Looks at the node's own flag, not its parents', so the badge can be judged even while the popup
// around it is hidden. A null component counts as inactive.
bool Active(const engine::Component* c) { return c && c->node().activeSelf(); }

TEST(ItemFoundPopupTest, ShowsTheKindsNameAndProgress) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  ItemFoundPopup& popup = *s.list.popup;
  s.FindKind(G::Radio1);  // leaves the badge on, to see Setup clear it
  ASSERT_TRUE(popup.Setup(G::Radio1));
  s.FindKind(G::Cat1);
  ASSERT_TRUE(popup.Setup(G::Cat1));
  EXPECT_EQ(popup.txtName->text, "kind");
  EXPECT_EQ(popup.imgItem->picture, engine::Pictures().Get("emoji:1f431"));
  // EightKinds places three Cat1 points and one has been found.
  EXPECT_EQ(popup.txtProgress->text, "1/3");
  EXPECT_FALSE(Active(popup.imgComplete.get()));
}

TEST(ItemFoundPopupTest, CompleteKindShowsTheBadgeAndNoCount) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  // The map holds a single Radio1, so one find completes the kind.
  s.FindKind(G::Radio1);
  ItemFoundPopup& popup = *s.list.popup;
  ASSERT_TRUE(popup.Setup(G::Radio1));
  EXPECT_EQ(popup.txtName->text, "Radio1");
  EXPECT_EQ(popup.txtProgress->text, "");
  EXPECT_TRUE(Active(popup.imgComplete.get()));
}

TEST(ItemFoundPopupTest, KindWithItsOwnFoundEffectShowsNoPopup) {
  FindListScene s(GameMode::CLASSIC);
  for (auto& info : s.config->allItemInfo.allGroupInfo)
    if (info.itemGroup == G::Parrot) info.fxFound = "fxFeathers";
  s.Start();
  ItemFoundPopup& popup = *s.list.popup;
  // A marker text, to show that a refused Setup leaves the popup's contents alone.
  popup.txtName->text = "before";
  EXPECT_FALSE(popup.Setup(G::Parrot));
  EXPECT_EQ(popup.txtName->text, "before");
}

}  // namespace
