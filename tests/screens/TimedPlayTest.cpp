// Timed play on the in-game screen: the clock on the top bar, the popups that pause it, the
// time-lost popup and its HOUR refill, and the introductions that hold the clock.
#include <gtest/gtest.h>

#include <string>

#include "play/PanelTime.h"
#include "screens/HudFixture.h"
#include "screens/PopupTutSpecial.h"

namespace {

using testing_support::HudOptions;
using testing_support::HudScene;

// A timed level whose clock the scene has started, as the level's intro does when it closes.
struct Timed {
  // Declared before timer on purpose: members are built in this order, and PanelTime::instance
  // exists once the scene has been built.
  HudScene hud;
  PanelTime& timer;
  Timed(GameMode mode, int32_t seconds, std::function<void()> store = nullptr)
      : hud(Options(mode, std::move(store))), timer(*PanelTime::instance) {
    // The modes take their seconds from different fields, so all three get the same value and the
    // tests need not know which one applies.
    hud.gm().gameTime = hud.gm().specialTime = hud.gm().dailyTime = seconds;
    // Init comes after the times are written, since it starts the clock from them.
    timer.Init();
  }
  static HudOptions Options(GameMode mode, std::function<void()> store) {
    HudOptions o;
    o.mode = mode;
    o.beforeGame = [store] {
      // Marks the first-time introductions as seen, so that they do not hold the clock in tests
      // about something else.
      engine::Prefs().SetString(MyConst::KEY_1st_TIME, "done");
      engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
      // Runs last, so a test's own stored values win over the two above.
      if (store) store();
    };
    o.config = [](GameConfig& config) {
      config.boosterTime = 100;
      config.boosterTimeSpecial = 60;
      config.popHomeSpecial = "PopupHomeSpecial";
      config.popTutSpecial = "PopupTutSpecial";
    };
    return o;
  }
};

TEST(TimedPlay, TheTopBarShowsTheClockOfTheMode) {
  struct Case {
    GameMode mode;
    bool plain, special;
  };
  // DARK shares the special panel and its text; TIME alone has the plain one.
  for (const Case c : {Case{GameMode::TIME, true, false}, Case{GameMode::SPECIAL, false, true},
                       Case{GameMode::DARK, false, true}}) {
    SCOPED_TRACE(ToString(c.mode));
    Timed level(c.mode, 125);
    EXPECT_EQ(level.hud.Shown("txtTime"), c.plain);
    EXPECT_EQ(level.hud.Shown("panelSpecial"), c.special);
    // 125 seconds is 02:05, but the first second is taken as soon as the clock starts, so 0.1
    // seconds in it already reads 02:04.
    level.hud.Run(0.1);
    EXPECT_EQ(level.hud.TextOf(c.plain ? level.timer.refs.txtTime : level.timer.refs.txtTimeSpecial), "02:04");
  }
  HudScene classic;
  EXPECT_FALSE(classic.Shown("panelTime")) << "no clock in classic play";
}

TEST(TimedPlay, TheOfferPanelAndTheHomeQuestionPauseTheClockWhileTheyAreUp) {
  for (const GameMode mode : {GameMode::TIME, GameMode::SPECIAL, GameMode::DARK}) {
    SCOPED_TRACE(ToString(mode));
    // With no hint boosters left, pressing the hint button opens the offer panel instead of
    // spending one.
    Timed level(mode, 200, [] { engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, 0); });
    HudScene& hud = level.hud;
    hud.Run(2.1);
    ASSERT_TRUE(hud.Press("btHint"));
    // Read after the press, so the comparison covers just the time spent under the panel.
    const int32_t frozen = level.timer.remainTime;
    hud.Run(5);
    EXPECT_EQ(level.timer.remainTime, frozen) << "under the offer";
    ASSERT_TRUE(hud.Press("HidePanelIAPBooster"));
    hud.Run(3);
    EXPECT_LT(level.timer.remainTime, frozen);
    if (mode == GameMode::TIME) continue;  // TIME goes home without asking
    ASSERT_TRUE(hud.Press("OnButtonHome"));
    const int32_t asked = level.timer.remainTime;
    hud.Run(4);
    EXPECT_EQ(level.timer.remainTime, asked) << "under the home question";
    ASSERT_TRUE(hud.Press("btNo"));
    hud.Run(2.1);
    EXPECT_LT(level.timer.remainTime, asked);
  }
}

TEST(TimedPlay, RunningOutOpensTheTimeLostPopupAndAnHourBoosterRefillsTheClock) {
  Timed level(GameMode::TIME, 3, [] { engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HOUR, 1); });
  HudScene& hud = level.hud;
  // Longer than the three seconds on the clock, so it runs out and the popup has time to open.
  hud.Run(5);
  ASSERT_TRUE(hud.Shown("popupTimeLost"));
  EXPECT_EQ(hud.TextOf(hud.ui().levelEnd()->refs.txtAddTimeBooster), "+100 sec");
  ASSERT_TRUE(hud.Press("ActiveAddTimeBooster"));
  EXPECT_FALSE(hud.Shown("popupTimeLost"));
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR), 0);
  // The refill is boosterTime, 100 seconds; ten of them pass here, which leaves 90, shown as
  // 01:30.
  hud.Run(10.1);
  EXPECT_EQ(level.timer.remainTime, 90);
  EXPECT_EQ(hud.TextOf(level.timer.refs.txtTime), "01:30");
}

TEST(TimedPlay, RunningOutAfterTheLastFindOpensNothing) {
  Timed level(GameMode::TIME, 3);
  // The finds are made while the three-second clock still runs; the later five seconds go well
  // past its end.
  level.hud.FindPoints(6);
  level.hud.Run(2);
  ASSERT_TRUE(level.hud.core().isWin);
  level.hud.Run(5);
  EXPECT_FALSE(level.hud.Shown("popupTimeLost"));
  EXPECT_TRUE(level.hud.Shown("popupTime")) << "the win popup stays the only one";
}

TEST(TimedPlay, AFirstSpecialMapOfItsKindExplainsItselfAndItsStartButtonStartsTheClock) {
  // Builds the scene without Timed, because the map's special type has to be set before Init, and
  // Timed calls Init in its constructor.
  HudOptions o = Timed::Options(GameMode::SPECIAL, nullptr);
  HudScene hud(o);
  hud.gm().specialTime = 90;
  hud.gm().specialLevelData.allMap[0].specialType = SpecialType::THIEF;
  PanelTime& timer = *PanelTime::instance;
  timer.Init();
  hud.Run(3);
  engine::Node* popup = hud.Find("PopupTutSpecial");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeInHierarchy());
  // The kind is recorded as explained while the popup is still up, before its button is pressed.
  EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_PLAYED_THIEF), "done");
  EXPECT_TRUE(timer.isPause);
  // Three seconds have passed but only the first was taken, 90 - 1 = 89: the popup holds the clock
  // from then on.
  EXPECT_EQ(timer.remainTime, 89);
  ASSERT_TRUE(hud.Press("btStart"));
  hud.Run(2.1);
  EXPECT_FALSE(timer.isPause);
  EXPECT_LT(timer.remainTime, 89) << "counting again";
}

}  // namespace
