// The booster tutorials and what the booster buttons show around a use: the compass
// introduction with its gift, the spotlight and the arrow, the compass countdown, the
// highlight tutorial with its free first use, and stocks the store holds below zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FakeNetwork.h"
#include "play/PanelTime.h"
#include "screens/HudFixture.h"

namespace {

using testing_support::HudOptions;
using testing_support::HudScene;
using testing_support::TwoKinds;

// At level number 2, where no new-area panel comes between the finds.
HudOptions Set(GameMode mode, int perKind, std::function<void()> store) {
  // The store callback runs before the game starts, so the screen is built from the stored values
  // it writes. Tests with nothing to store pass nullptr.
  HudOptions o;
  o.mode = mode;
  o.lvMapComplete = 2;
  o.map = TwoKinds(perKind);
  o.beforeGame = std::move(store);
  return o;
}

// A button that no longer exists counts as not interactable instead of being followed.
bool Interactable(const engine::Weak<engine::Button>& button) { return button && button->interactable; }

TEST(BoosterTutorials, TheCompassIsIntroducedOnceAtFiveFindsGivesTwoAndTheTutorialUsesOne) {
  HudScene hud(Set(GameMode::CLASSIC, 6, nullptr));
  Tutorials& tut = *hud.ui().tutorials();
  const Boosters::Refs& boosters = hud.ui().boosters()->refs;
  hud.FindPoints(4);
  EXPECT_FALSE(hud.Shown("panelNewBooster"));
  hud.FindPoints(1);
  EXPECT_TRUE(hud.Shown("panelNewBooster"));
  EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_1st_COMPASS), "done") << "remembered when shown";
  // A further find while the panel is open must not disturb it or the gift checked below.
  hud.FindPoints(1);

  ASSERT_TRUE(hud.Press("ActiveTutBooster"));
  // Called directly, since the point is a press that arrives during the closing animation; paid
  // twice, the stock below would read 4 instead of 2.
  tut.ActiveTutBooster();  // a second press while the panel shrinks gives nothing more
  hud.Run(0.6);
  EXPECT_FALSE(hud.Shown("panelNewBooster"));
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_COMPASS), 2);
  EXPECT_EQ(hud.TextOf(boosters.txtCompassCount), "2");
  EXPECT_TRUE(hud.Shown("btCompass"));
  EXPECT_TRUE(hud.Shown("cutoutNewBooster"));
  EXPECT_TRUE(hud.core().isBoosterTut) << "the map waits for the compass";
  EXPECT_FALSE(Interactable(boosters.btHint));
  EXPECT_FALSE(Interactable(hud.ui().refs.btHideBot));
  EXPECT_TRUE(CameraControl::instance->isLock);

  // The tutorial's use is taken from the gift, 2 down to 1, and it is this press that gives the
  // map and the camera back.
  ASSERT_TRUE(hud.Press("btCompass"));
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_COMPASS), 1);
  EXPECT_FALSE(hud.Shown("cutoutNewBooster"));
  EXPECT_TRUE(hud.Shown("uiTutArrow"));
  EXPECT_FALSE(hud.core().isBoosterTut);
  EXPECT_FALSE(CameraControl::instance->isLock);

  // The arrow stands on the compass's target.
  hud.Run(0.2);
  const PointConfig* target = hud.core().targetPoint.get();
  ASSERT_NE(target, nullptr);
  // The target lives in the world and the arrow on the screen, so the target is projected through
  // the main camera before the two are compared, to within two pixels.
  const engine::Vec2 onScreen = engine::Camera::main()->WorldToScreenPoint(target->node().position()).xy();
  const engine::Rect arrow = hud.Find("uiTutArrow")->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(arrow.center().x, onScreen.x, 2);
  EXPECT_NEAR(arrow.center().y, onScreen.y, 2);

  // With the 0.2 already run this passes the compass's ten seconds, after which arrow, cover and
  // blocked buttons must all be cleared.
  hud.Run(10);
  EXPECT_FALSE(tut.isActiveTutCompass);
  EXPECT_FALSE(hud.Shown("uiTutArrow"));
  EXPECT_FALSE(hud.Shown("btCompasCd"));
  EXPECT_TRUE(Interactable(hud.ui().refs.btHideBot));
}

TEST(BoosterTutorials, TheCompassCoverCountsTheSecondsDownAndLiftsAtZero) {
  struct Case {
    bool testGame;
    const char* first;
    double lifts;
  };
  // The isTest flag alone decides between a count of 10 and one of 60.
  for (const Case c : {Case{false, "10", 10}, Case{true, "60", 60}}) {
    SCOPED_TRACE(c.first);
    HudScene hud(Set(GameMode::CLASSIC, 3, [] {
      engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
      engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_COMPASS, 3);
    }));
    // Set before the press, which is what starts the countdown.
    hud.gm().isTest = c.testGame;
    ASSERT_TRUE(hud.Press("btCompass"));
    const engine::Weak<engine::Text>& label = hud.ui().boosters()->refs.txtCountDown;
    EXPECT_EQ(hud.TextOf(label), c.first);
    // The extra 0.05 puts the reading just past a whole second: three are gone, so 10 shows 7 and
    // 60 shows 57.
    hud.Run(3.05);
    EXPECT_EQ(hud.TextOf(label), std::to_string(std::stoi(c.first) - 3));
    // Brings the total to a quarter second before the end, 9.75 or 59.75, where the label still
    // reads 1. The 0.4 that follows crosses zero.
    hud.Run(c.lifts - 3.3);
    EXPECT_TRUE(hud.Shown("btCompasCd"));
    EXPECT_EQ(hud.TextOf(label), "1");
    hud.Run(0.4);
    EXPECT_FALSE(hud.Shown("btCompasCd")) << "not left up for the rest of the level";
    EXPECT_FALSE(hud.core().activeCompass);
  }
}

TEST(BoosterTutorials, TheHighlightTutorialAtThirtyFiveFindsGivesAFreeFirstUseThenLetsEverythingGo) {
  // The compass introduction is marked as done, otherwise it would open at five finds and stand in
  // the way of the thirty-five.
  HudScene hud(Set(GameMode::CLASSIC, 20, [] { engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done"); }));
  Tutorials& tut = *hud.ui().tutorials();
  const Boosters::Refs& boosters = hud.ui().boosters()->refs;
  EXPECT_FALSE(hud.Shown("btHighlight")) << "hidden until its tutorial";
  hud.FindPoints(35);
  EXPECT_TRUE(tut.isActiveTutHighlight);
  EXPECT_TRUE(hud.core().isBoosterTut);
  EXPECT_TRUE(hud.Shown("btHighlight"));
  EXPECT_FALSE(hud.Shown("objHighlightAds")) << "the first one is free";
  EXPECT_TRUE(hud.Shown("cutoutNewBooster_Highlight"));
  // The buttons locked during this tutorial; the same list is used at the end to see that each one
  // is released.
  const std::vector<engine::Weak<engine::Button>> blocked{boosters.btHint, boosters.btCompass, hud.ui().refs.btHideBot};
  for (const auto& button : blocked) EXPECT_FALSE(Interactable(button));

  ASSERT_TRUE(hud.Press("btHighlight"));
  EXPECT_TRUE(hud.Shown("panelNewBooster_Highlight"));
  EXPECT_FALSE(hud.Shown("cutoutNewBooster_Highlight"));
  // Tried offline first: the free use must not be spent, and the panel has to stay open for a
  // second try.
  engine::FakeNet()->online = false;  // the probe finds no internet
  ASSERT_TRUE(hud.Press("BtnHighlightActive"));
  EXPECT_TRUE(hud.Shown("panelNoInternet"));
  EXPECT_TRUE(hud.Shown("panelNewBooster_Highlight")) << "it waits for the connection";
  ASSERT_TRUE(hud.Press("btCloseNoInternet"));
  engine::FakeNet()->online = true;

  ASSERT_TRUE(hud.Press("BtnHighlightActive"));
  EXPECT_FALSE(hud.Shown("panelNewBooster_Highlight"));
  EXPECT_FALSE(hud.Shown("btHighlight"));
  // The button has just been hidden, so the mark's own switch is read here and not whether it can
  // be seen.
  EXPECT_TRUE(boosters.objHighlightAds->activeSelf()) << "later uses are paid for";
  EXPECT_FALSE(tut.isActiveTutHighlight);
  // The free use starts the same stored cooldown, which is why the button is still hidden at the
  // end of the test.
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), 300);
  hud.Run(1.1);
  EXPECT_EQ(hud.core().listAllPoint_Highlight.size(), 5u);
  EXPECT_TRUE(hud.core().isBoosterTut) << "blocked until the marks are gone";
  // The block outlasts the press: it holds at 1.1 seconds, while the marks are up, and is gone by
  // 4.1.
  hud.Run(3);
  EXPECT_FALSE(hud.core().isBoosterTut);
  for (const auto& button : blocked) EXPECT_TRUE(Interactable(button));
  EXPECT_FALSE(CameraControl::instance->isLock);
  EXPECT_FALSE(hud.Shown("btHighlight")) << "cooling down";
}

TEST(BoosterTutorials, OnSpecialAndDarkMapsTheHighlightTutorialNeverStartsAndTapsKeepWorking) {
  for (const GameMode mode : {GameMode::SPECIAL, GameMode::DARK}) {
    SCOPED_TRACE(ToString(mode));
    HudScene hud(Set(mode, 20, [] { engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done"); }));
    // One find past the thirty-five that start the tutorial in classic, so a start on either side
    // of that number would show up.
    hud.FindPoints(36);
    EXPECT_FALSE(hud.ui().tutorials()->isActiveTutHighlight);
    EXPECT_FALSE(hud.core().isBoosterTut);
    EXPECT_FALSE(hud.Shown("cutoutNewBooster_Highlight"));
  }
}

// Outside its tutorial the introduction opens from the button and must not strand the player.
TEST(BoosterTutorials, TheHighlightIntroductionClosesWithItsCrossOrWhenThePaidUseIsAskedFor) {
  HudScene hud(Set(GameMode::PAIR, 3, nullptr));
  ASSERT_TRUE(hud.Shown("btHighlight")) << "the scene's own state outside classic";
  ASSERT_TRUE(hud.Press("btHighlight"));
  ASSERT_TRUE(hud.Shown("panelNewBooster_Highlight"));
  // The first way out is the cross, which leaves the button usable; the second, below, is asking
  // for the paid use.
  ASSERT_TRUE(hud.Press("CloseNewBoosterHighlight"));
  EXPECT_FALSE(hud.Shown("panelNewBooster_Highlight"));

  ASSERT_TRUE(hud.Press("btHighlight"));
  ASSERT_TRUE(hud.Press("BtnHighlightActive"));
  EXPECT_FALSE(hud.Shown("panelNewBooster_Highlight"));
  EXPECT_TRUE(hud.Shown("btHighlight")) << "no advert could be shown: the button comes back";
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_SECOND_HIGHLIGHT_CD)) << "nothing was given";
}

TEST(BoosterTutorials, AStockStoredBelowZeroShowsAsNoneAndNeverRunsABooster) {
  // Negative stocks must behave like an empty one: a plus sign on the button and an offer when it
  // is pressed.
  HudScene hud(Set(GameMode::CLASSIC, 3, [] {
    engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, -3);
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_COMPASS, -2);
  }));
  const Boosters::Refs& boosters = hud.ui().boosters()->refs;
  EXPECT_EQ(hud.TextOf(boosters.txtHintCount), "+");
  EXPECT_EQ(hud.TextOf(boosters.txtCompassCount), "+");
  // A hint moves the camera, so an unchanged position at the end shows that none ran.
  const engine::Vec3 camera = engine::Camera::main()->node().position();
  ASSERT_TRUE(hud.Press("btHint"));
  EXPECT_TRUE(hud.Shown("panelOfferMagnify"));
  ASSERT_TRUE(hud.Press("HidePanelIAPBooster"));
  // Time enough for a wrongly started hint to move the view before the next button is tried.
  hud.Run(2.5);
  ASSERT_TRUE(hud.Press("btCompass"));
  EXPECT_TRUE(hud.Shown("panelOfferCompass"));
  hud.Run(2);
  // The stored numbers stay as they were: showing none neither corrects them to zero nor takes one
  // more away.
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HINT), -3);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_COMPASS), -2);
  EXPECT_FALSE(hud.core().activeCompass);
  EXPECT_EQ(engine::Camera::main()->node().position(), camera) << "no hint flew";
}

TEST(BoosterTutorials, ACooldownStoredAsSomethingTheGameNeverWritesCountsAsNeverUsed) {
  // Stores a word where the game keeps a number. By the time the scene is up the key must be gone,
  // which leaves the same state as a highlight that was never used.
  HudScene hud(Set(GameMode::CLASSIC, 3, [] { engine::Prefs().SetString(MyConst::KEY_SECOND_HIGHLIGHT_CD, "soon"); }));
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_SECOND_HIGHLIGHT_CD));
  EXPECT_FALSE(hud.Shown("btHighlight"));
  // Counts the lines that are warnings and also name the key. Exactly one is wanted: the discarded
  // value is reported, but not again on each later read.
  int warnings = 0;
  for (const engine::LogLine& line : engine::Log::TakeCaptured())
    warnings += line.level == engine::LogLevel::Warning && line.text.find(MyConst::KEY_SECOND_HIGHLIGHT_CD) != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
