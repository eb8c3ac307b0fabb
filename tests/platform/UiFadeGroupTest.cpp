/*
 * Checks that fade groups multiply their alphas down the node tree, that a group's alpha reaches
 * the drawn pixels, and that a group's flags, not its alpha, decide whether fingers reach what
 * lies below.
 */
#include <gtest/gtest.h>

#include "UiSupport.h"
#include "platform/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"

using namespace engine;
using testing_support::UiScene;

TEST(UiFadeGroup, AlphasMultiplyDownTheTree) {
  UiScene s;
  Node& outer = s.Add("Outer", {0.5f, 0.5f}, {0, 0}, {400, 400}).node();
  Node& inner = s.Add(outer, "Inner", {0.5f, 0.5f}, {0, 0}, {200, 200}).node();
  outer.AddComponent<FadeGroup>().alpha = 0.5f;
  inner.AddComponent<FadeGroup>().alpha = 0.5f;
  EXPECT_FLOAT_EQ(GroupAlpha(inner), 0.25f);
  // A disabled group counts as 1, so only the outer 0.5 is left.
  inner.GetComponent<FadeGroup>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(GroupAlpha(inner), 0.5f);
}

TEST(UiFadeGroup, ItsAlphaFadesWhatIsDrawnUnderIt) {
  UiScene s(100, 200);
  s.AddCamera().backgroundColor = {0, 0, 0, 1};
  Node& panel = s.Add("Panel", {0, 0}, {0, 0}, {1080, 1920}).node();
  panel.AddComponent<Image>().color = {1, 1, 1, 1};
  FadeGroup& g = panel.AddComponent<FadeGroup>();
  std::string error;
  for (float a : {1.f, 0.5f, 0.f}) {
    g.alpha = a;
    const Bitmap shot = RenderFrame(error);
    ASSERT_FALSE(shot.empty()) << error;
    // White over black makes the red channel follow alpha: 0.5 gives 127.5, within the margin of
    // 2.
    EXPECT_NEAR(RedOf(shot.at(50, 100)), 255 * a, 2) << a;
  }
}

TEST(UiFadeGroup, AGroupThatDoesNotBlockLetsFingersThroughToWhatIsBelow) {
  UiScene s;
  Button& below = s.Add("Below", {0.5f, 0.5f}, {0, 0}, {400, 400}).node().AddComponent<Button>();
  int clicks = 0;
  below.AddListener([&] { ++clicks; });
  Node& cover = s.Add("Cover", {0.5f, 0.5f}, {0, 0}, {800, 800}).node();
  cover.AddComponent<Image>();
  FadeGroup& g = cover.AddComponent<FadeGroup>();

  g.alpha = 0;  // invisible still blocks: a popup fading out stays in the way until told
  s.Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  // The cover spans y 560 to 1360 and the button only 760 to 1160, so 1300 tests the cover alone.
  EXPECT_TRUE(IsPointerOverUi({540, 1300}));

  g.Set(0, false, false);
  s.Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(IsPointerOverUi({540, 1300}));
}
