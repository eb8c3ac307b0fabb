/*
 * Checks the small progress panel: its time text, its place with and without a timer, its copy of
 * the main bar and its fade. Hiding works through the alpha of cg, so the panel goes on copying
 * while it is invisible.
 */
#include "play/UIQuickProgress.h"

#include <gtest/gtest.h>

#include "FindListFixture.h"
#include "platform/ui/Kit.h"

using testing_support::FindListScene;

namespace {

TEST(UIQuickProgressTest, FormatsSecondsAsMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes are not split into hours, so 3600 gives 60:00. 65 is one full minute with 5 seconds
  // left over, and a negative time is shown as zero.
  for (const Case& c : {Case{0, "00:00"}, Case{9, "00:09"}, Case{65, "01:05"}, Case{599, "09:59"},
                        Case{600, "10:00"}, Case{3600, "60:00"}, Case{-3, "00:00"}})
    EXPECT_EQ(UIQuickProgress::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(UIQuickProgressTest, StartsHiddenAndUntimedPlayDropsTheTime) {
  for (auto [mode, timed] : {std::pair{GameMode::CLASSIC, false}, {GameMode::PAIR, false}, {GameMode::TIME, true}}) {
    FindListScene s(mode);
    s.Start();
    UIQuickProgress& quick = *s.list.quick;
    EXPECT_FLOAT_EQ(quick.cg->alpha, 0);
    EXPECT_EQ(quick.crMode, mode);
    EXPECT_EQ(quick.txtTime->node().activeInHierarchy(), timed) << ToString(mode);
    const auto* rect = quick.node().GetComponent<engine::RectTransform>();
    // Without a timer the panel takes the position of rectTranHideTime; a timed mode must leave it
    // elsewhere.
    EXPECT_EQ(rect->anchoredPosition == quick.rectTranHideTime->anchoredPosition, !timed) << ToString(mode);
  }
}

TEST(UIQuickProgressTest, CopiesTheProgressBar) {
  FindListScene s(GameMode::CLASSIC);
  engine::Node& bar = engine::kit::Box(s.ui.canvasNode, "panelProgress", {}).node();
  engine::Image& fill = engine::kit::ProgressBar(bar, "bar", {});
  engine::Text& label = engine::kit::Label(bar, "txtProgress", "", {});
  s.list.quick->panelProgress = bar;
  s.Start();
  fill.SetFill(0.25f);
  label.text = "3/12";
  // The copy is made during a frame, so the new values need this one to arrive.
  s.ui.engine.Frame();
  EXPECT_EQ(s.list.quick->txtProgress->text, "3/12");
  EXPECT_FLOAT_EQ(s.list.quick->imgProgress->fillAmount, 0.25f);
}

TEST(UIQuickProgressTest, ShowFadesInOverOneAndAHalfSeconds) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  UIQuickProgress& quick = *s.list.quick;
  quick.ShowUIQuickProgress();
  // Showing jumps to 0.1 at once and fades on from there.
  EXPECT_FLOAT_EQ(quick.cg->alpha, 0.1f);
  s.ui.engine.RunFor(0.75);
  EXPECT_GT(quick.cg->alpha, 0.1f);
  EXPECT_LT(quick.cg->alpha, 1);
  s.ui.engine.RunFor(0.8);
  EXPECT_FLOAT_EQ(quick.cg->alpha, 1);
}

TEST(UIQuickProgressTest, TogglingTwiceWithinTheFadeLeavesItHidden) {
  FindListScene s(GameMode::CLASSIC);
  s.Start();
  UIQuickProgress& quick = *s.list.quick;
  quick.ShowUIQuickProgress();
  s.ui.engine.RunFor(0.5);
  quick.HideUIQuickProgress();
  // A fade left running would raise the alpha again after the hide, so each frame is checked.
  for (int i = 0; i < 120; ++i) {
    s.ui.engine.Frame();
    ASSERT_FLOAT_EQ(quick.cg->alpha, 0) << "frame " << i;
  }
}

}  // namespace
