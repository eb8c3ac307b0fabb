/*
 * Checks the progress bar at the top of the play screen, from the label and fill it shows to the
 * win it sets off. Tests choose a mode and a map with two kinds of item, report finds through
 * HudScene, and read the bar or the win flag. A full bar does not win at once: it punches for a
 * second first, so the tests that expect a win run the scene for longer than that.
 */
#include "screens/PanelProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/HudFixture.h"

namespace {

using testing_support::HudOptions;
using testing_support::HudScene;
using testing_support::TwoKinds;

// perKind is the number of items of each of the two kinds, so a case with 20 has 40 items on its
// map.
struct BarCase {
  GameMode mode;
  int32_t level;
  int perKind;
  int found;
  std::string label;
  float fill;
};

TEST(PanelProgress, LabelAndFillByModeAndLevel) {
  // Classic level 1 shows the next threshold not yet reached: 4 finds count towards 10, 12 towards
  // 25. Level 2 and time mode count towards all 40. Pair mode labels whole pairs but fills by
  // single items, so 13 finds read 13 / 2 = 6 of 20 while the bar stands at 13/40.
  const std::vector<BarCase> cases = {
      // A first classic play counts towards the open area (thresholds 10, 25, 40).
      {GameMode::CLASSIC, 1, 20, 4, "4/10", 0.4f},
      {GameMode::CLASSIC, 1, 20, 12, "12/25", 12.f / 25},  // the first area opened at 10
      {GameMode::CLASSIC, 2, 20, 12, "12/40", 12.f / 40},
      {GameMode::TIME, 1, 20, 12, "12/40", 12.f / 40},
      {GameMode::PAIR, 1, 20, 10, "5/20", 10.f / 40},
      {GameMode::PAIR, 1, 20, 13, "6/20", 13.f / 40},
      {GameMode::SPECIAL, 1, 3, 2, "2/6", 2.f / 6},
  };
  for (const BarCase& c : cases) {
    HudOptions o;
    o.mode = c.mode;
    o.lvMapComplete = c.level;
    o.map = TwoKinds(c.perKind);
    HudScene hud(o);
    ASSERT_TRUE(MapManager::Exists()) << ToString(c.mode);
    hud.FindPoints(c.found);
    const PanelProgress& bar = *hud.ui().topBar()->refs.panelProgress;
    EXPECT_EQ(bar.txtProgress->text, c.label) << ToString(c.mode) << " level " << c.level << ", " << c.found;
    EXPECT_NEAR(bar.imgProgress->fillAmount, c.fill, 1e-5f) << ToString(c.mode) << " " << c.found;
  }
}

TEST(PanelProgress, TheLevelIsWonOnlyOnceTheFullBarHasPunchedForASecond) {
  HudOptions o;
  o.map = TwoKinds(2);
  HudScene hud(o);
  hud.Run(1);
  engine::Node& bar = hud.ui().topBar()->refs.panelProgress->node();
  hud.FindPoints(4);
  hud.engine.Frame();
  EXPECT_FALSE(hud.core().isWin);
  EXPECT_NE(bar.localScale, (engine::Vec3{1, 1, 1})) << "the bar punches";
  hud.Run(0.5);
  hud.ui().UpdateUIPanelProgress();  // a refresh during the punch neither restarts it nor wins twice
  // This brings the punch to about 0.95 s, still short of winning. Had the refresh restarted it,
  // the last 0.1 s would not be enough to finish.
  hud.Run(0.45);
  EXPECT_FALSE(hud.core().isWin);
  hud.Run(0.1);
  EXPECT_TRUE(hud.core().isWin);
  EXPECT_EQ(bar.localScale, (engine::Vec3{1, 1, 1}));
  // A count of exactly 1 shows that the refresh in the middle did not record a second win.
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_COUNT_WIN_CLASSIC), 1);
}

TEST(PanelProgress, AFullBarRefreshedAfterItsWinWasUndoneWinsAgain) {
  HudOptions o;
  o.mode = GameMode::SPECIAL;
  o.map = TwoKinds(1);
  HudScene hud(o);
  hud.FindPoints(2);
  hud.Run(1.1);
  ASSERT_TRUE(hud.core().isWin);
  hud.core().isWin = false;  // as the extra-time booster clears it
  // No new find arrives here; the refresh alone has to notice that the bar is full and the level
  // not won, and start the punch again.
  hud.ui().UpdateUIPanelProgress();
  hud.Run(1.1);
  EXPECT_TRUE(hud.core().isWin);
}

TEST(PanelProgress, ADailyMapNamedDarkWinsAsADarkMap) {
  // The pair differs in the "dark" at the start of the name; mode and item count stay the same, so
  // the name alone decides the kind of win.
  for (const std::string name : {"darkTown", "Town"}) {
    HudOptions o;
    o.mode = GameMode::DAILY;
    o.map = TwoKinds(1, name);
    HudScene hud(o);
    hud.FindPoints(2);
    hud.Run(1.1);
    ASSERT_TRUE(hud.core().isWin) << name;
    // Only the dark win marks the map cleared.
    EXPECT_EQ(engine::Prefs().HasKey(MyConst::KEY_SPECIAL_WIN + name), name == "darkTown") << name;
  }
}

}  // namespace
