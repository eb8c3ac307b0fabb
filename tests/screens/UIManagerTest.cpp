/*
 * Drives the in-game HUD with a fake network and checks what the player sees against what is kept
 * in the key-value store. A typical test builds a HudScene, presses buttons by name, advances time
 * with Run, and reads node visibility, label text and stored values. The store and the network are
 * reached through the global accessors Prefs() and FakeNet(), so stored values the HUD reads at
 * its start are written from the beforeGame callback, while connection state is changed on the
 * finished scene. Time-dependent behaviour is checked just before and just after the moment it is
 * due.
 */
#include "screens/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FakeNetwork.h"
#include "platform/ObjectPool.h"
#include "play/UIQuickProgress.h"
#include "screens/CheckAdsReward.h"
#include "screens/HudFixture.h"

namespace {

// The device has a connection, but no request gets an answer.
void NothingAnswers(bool on) {
  using Endpoint = engine::FakeNetwork::Endpoint;
  // Only the endpoints fail; the online flag is left alone, so the HUD can learn of the trouble
  // only from a request that fails.
  for (Endpoint e : {Endpoint::WebSite, Endpoint::WorldTime, Endpoint::Probe}) engine::FakeNet()->SetFailing(e, on);
}

using testing_support::HudOptions;
using testing_support::HudScene;
using testing_support::HudStoreFile;

// setUp is stored here, not run. It is called while the scene is being set up, so that its writes
// to Prefs() are there when the HUD first reads them.
HudOptions WithStore(std::function<void()> setUp, GameMode mode = GameMode::CLASSIC) {
  HudOptions o;
  o.mode = mode;
  o.beforeGame = std::move(setUp);
  return o;
}

// The count is captured by value because the lambda runs after this function has returned.
HudOptions Hints(int32_t hints, GameMode mode = GameMode::CLASSIC) {
  return WithStore([hints] { engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, hints); }, mode);
}

TEST(UIManager, AFirstStartStoresBothBoosterKeysAndShowsOneHintAndNoCompass) {
  HudOptions o;
  // Keeps panelMask standing, because the end of this test checks it and closes it through its own
  // command.
  o.liftMask = false;
  HudScene hud(o);
  const engine::KeyValueStore& prefs = engine::Prefs();
  // The default of -1 tells a missing key from a stored one: a key never written would read -1,
  // not 1 here or 0 for the compass.
  EXPECT_EQ(prefs.GetInt(MyConst::KEY_BOOTSTER_HINT, -1), 1);
  ASSERT_TRUE(prefs.HasKey(MyConst::KEY_BOOTSTER_COMPASS));
  EXPECT_EQ(prefs.GetInt(MyConst::KEY_BOOTSTER_COMPASS, -1), 0);
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtHintCount), "1");
  // A stock of zero is written as "+", not as "0".
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtCompassCount), "+");
  EXPECT_FALSE(hud.Shown("btCompass")) << "hidden until the compass has been introduced";
  EXPECT_FALSE(hud.Shown("btHighlight")) << "hidden until the highlight has been used";
  EXPECT_TRUE(hud.Shown("panelMask"));
  ASSERT_TRUE(hud.Press("HidePanelMask"));
  EXPECT_FALSE(hud.Shown("panelMask"));
}

TEST(UIManager, StoredCountsAreKeptAndShown) {
  HudScene hud(WithStore([] {
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, 4);
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_COMPASS, 2);
    // This key marks the compass introduction as over. Without it btCompass stays hidden, as on a
    // first start, whatever the stored count.
    engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
  }));
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtHintCount), "4");
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtCompassCount), "2");
  EXPECT_TRUE(hud.Shown("btCompass"));
}

TEST(UIManager, HintWithNoHintsOfflineOpensOnlyTheNoInternetPopup) {
  // With a stock of 0 the press has no hint to spend and turns to the offer, which needs a
  // connection. Offline, the no-internet popup takes the offer's place.
  HudScene hud(Hints(0));
  engine::FakeNet()->online = false;  // the probe finds no internet
  ASSERT_TRUE(hud.Press("btHint"));
  EXPECT_TRUE(hud.Shown("panelNoInternet"));
  EXPECT_FALSE(hud.Shown("panelIAPBooster"));
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HINT), 0) << "nothing is consumed";

  ASSERT_TRUE(hud.Press("btCloseNoInternet"));
  EXPECT_FALSE(hud.Shown("panelNoInternet"));
}

TEST(UIManager, HintWithNoHintsOnlineOffersTheHintWithTheMagnifierFace) {
  HudScene hud(Hints(0));
  // Only the hint entry has text and the other two are blank, so the title and description read
  // below can come from no entry but the hint's.
  hud.config().boosterInfos = {BoosterInfo{Booster::HINT, "", "Hint", "Flies to an item."}, BoosterInfo{},
                               BoosterInfo{}};
  hud.config().sprBoosterHint = "emoji:1f4a1";
  ASSERT_TRUE(hud.Press("btHint"));
  EXPECT_TRUE(hud.Shown("panelIAPBooster"));
  EXPECT_FALSE(hud.Shown("panelNoInternet"));
  EXPECT_TRUE(hud.Shown("panelOfferMagnify"));
  EXPECT_FALSE(hud.Shown("panelOfferCompass"));
  EXPECT_FALSE(hud.Shown("panelOfferHour"));
  EXPECT_EQ(hud.ui().boosters()->boosterOffer, Booster::HINT);
  // Asserted before element 0 is read, since an empty list would make the index invalid.
  ASSERT_EQ(hud.ui().boosters()->refs.txtBoosterOffersTitle.size(), 1u);
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtBoosterOffersTitle[0]), "Hint");
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtBoosterOffersDESC[0]), "Flies to an item.");
}

// Two stored hints pay for two presses: the first leaves 1, the second leaves 0, shown as "+". The
// offer depends on the stock before the press, not after it, so spending the last hint must not
// open it.
TEST(UIManager, AHintIsTakenFromTheStockAndItsLabelFollows) {
  HudScene hud(Hints(2));
  ASSERT_TRUE(hud.Press("btHint"));
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HINT), 1);
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtHintCount), "1");
  ASSERT_TRUE(hud.Press("btHint"));
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtHintCount), "+");
  EXPECT_FALSE(hud.Shown("panelIAPBooster")) << "the last hint is used, not offered";
}

TEST(UIManager, TheFreeAdvertFailsWhileNoAdvertCanBeShownAndGrantsNothing) {
  HudScene hud(Hints(0));
  ASSERT_TRUE(hud.Press("btHint"));
  hud.Run(CheckAdsReward::kStepSeconds + 0.1);  // the advert button's first look is its waiting one
  ASSERT_TRUE(hud.Press("ButtonOfferBoosterFreeAds"));
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HINT), 0);
  // Opening the offer had set this to HINT, so finding NONE shows that the press got as far as the
  // refresh even though no hint was granted.
  EXPECT_EQ(hud.ui().boosters()->boosterOffer, Booster::NONE) << "the count refresh ran";
  EXPECT_TRUE(hud.Shown("panelIAPBooster")) << "the command itself does not close the panel";

  // Connected, but the probe finds no internet.
  NothingAnswers(true);
  ASSERT_TRUE(hud.Press("ButtonOfferBoosterFreeAds"));
  // The same press gave no popup requirement above and must give one now: what counts is the
  // probe's answer, not the online flag.
  EXPECT_TRUE(hud.Shown("panelNoInternet"));
}

TEST(UIManager, ClosingTheOfferFadesItAtOnceAndPutsItAwayWholeTwoSecondsLater) {
  HudScene hud(Hints(0));
  ASSERT_TRUE(hud.Press("btHint"));
  engine::FadeGroup& group = *hud.ui().boosters()->refs.panelIAPBooster;
  ASSERT_TRUE(hud.Press("HidePanelIAPBooster"));
  // Closing has two stages. The group turns invisible and stops taking input at once, while its
  // node stays active until the delayed put-away, which is why Shown is still true below with an
  // alpha of 0.
  EXPECT_EQ(group.alpha, 0);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_TRUE(hud.Shown("panelIAPBooster"));

  // 1.9 s and then 2.1 s in all lie on either side of the two-second put-away.
  hud.Run(1.9);
  EXPECT_TRUE(hud.Shown("panelIAPBooster"));
  hud.Run(0.2);
  EXPECT_FALSE(hud.Shown("panelIAPBooster"));
  // The put-away also restores alpha and both input flags, so that a later opening finds a panel
  // that can be seen and pressed.
  EXPECT_EQ(group.alpha, 1);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksRaycasts);
}

TEST(UIManager, AnOfferReopenedWhileTheLastOneIsPutAwayStaysOpen) {
  HudScene hud(Hints(0));
  ASSERT_TRUE(hud.Press("btHint"));
  ASSERT_TRUE(hud.Press("HidePanelIAPBooster"));
  hud.Run(1);
  ASSERT_TRUE(hud.Press("btHint"));
  // The first closing was due to put the panel away at 2 s. Reopening at 1 s and running 1.5 s
  // more reaches 2.5 s, so a put-away still pending from that closing would have hidden the new
  // offer by now.
  hud.Run(1.5);
  EXPECT_TRUE(hud.Shown("panelIAPBooster"));
  EXPECT_EQ(hud.ui().boosters()->refs.panelIAPBooster->alpha, 1);
  EXPECT_TRUE(hud.ui().boosters()->refs.panelIAPBooster->interactable);
}

TEST(UIManager, TheCompassSpendsOneAndLocksTheHintForFifteenSeconds) {
  HudScene hud(WithStore([] {
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_COMPASS, 2);
    engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
  }));
  ASSERT_TRUE(hud.Press("btCompass"));
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_COMPASS), 1);
  EXPECT_EQ(hud.TextOf(hud.ui().boosters()->refs.txtCompassCount), "1");
  EXPECT_TRUE(hud.Shown("btCompasCd"));
  EXPECT_FALSE(hud.ui().boosters()->refs.btHint->interactable);
  // The hint is checked at 14.8 s and again at 15.1 s, on either side of the fifteen-second lock.
  hud.Run(14.8);
  EXPECT_FALSE(hud.ui().boosters()->refs.btHint->interactable);
  hud.Run(0.3);
  EXPECT_TRUE(hud.ui().boosters()->refs.btHint->interactable);
}

TEST(UIManager, AnEmptyCompassOffersItself) {
  // No compass count is given, so the first start stores 0. The introduction key is still needed,
  // because without it there would be no visible button to press.
  HudScene hud(WithStore([] { engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done"); }));
  ASSERT_TRUE(hud.Press("btCompass"));
  EXPECT_TRUE(hud.Shown("panelOfferCompass"));
  EXPECT_FALSE(hud.Shown("panelOfferMagnify"));
  // Nothing was spent, so no cooldown may start.
  EXPECT_FALSE(hud.Shown("btCompasCd"));
}

// One row of the map name table. eventMapIndex counts from 0 and matters to the EVENT_DAILY rows
// only, where the shown number is one higher: index 4 gives "Daily Hunt - 5".
struct MapNameCase {
  GameMode mode;
  std::string lvName;
  int32_t eventMapIndex;
  std::string shown;
};

// The rows show that the mode decides which marks are cut from a name: CLASSIC and SPECIAL keep it
// whole, DARK drops "x" and "Time", DAILY drops "dark" at both ends. In "TiTimeme" the inner
// "Time" is cut and the remaining "Ti" and "me" join to "Time", which stays.
TEST(UIManager, MapNames) {
  HudScene hud;
  const std::vector<MapNameCase> cases = {
      {GameMode::CLASSIC, "Village", 0, "Village"},
      {GameMode::TIME, "VillageTime", 0, "Village"},
      {GameMode::PAIR, "PairVillagePair", 0, "Village"},
      {GameMode::PAIR, "TiTimeme", 0, "Time"},  // one pass: what a removal leaves is not searched again
      {GameMode::DARK, "xCastle", 0, "Castle"},
      {GameMode::DARK, "TimexCastle", 0, "Castle"},
      {GameMode::CLASSIC, "xCastle", 0, "xCastle"},
      {GameMode::DAILY, "darkForestdark", 0, "Forest"},
      {GameMode::SPECIAL, "darkForest", 0, "darkForest"},
      {GameMode::EVENT_DAILY, "Anything", 0, "Daily Hunt - 1"},
      {GameMode::EVENT_DAILY, "Anything", 4, "Daily Hunt - 5"},
  };
  for (const MapNameCase& c : cases) {
    // One scene serves all rows. The mode, name and index are changed on the running game manager,
    // so SetMapName has to be called by hand to build the title again from them.
    testing_support::PlayOneMap(hud.gm(), c.mode, c.lvName);
    hud.gm().currentEventDailyMapIndex = c.eventMapIndex;
    hud.ui().topBar()->SetMapName();
    EXPECT_EQ(hud.TextOf(hud.ui().topBar()->refs.txtMapName), c.shown) << ToString(c.mode) << " " << c.lvName;
  }
}

TEST(UIManager, OnlyAFirstClassicPlayKeepsTheAreaTitle) {
  struct Case {
    GameMode mode;
    int32_t level;
    bool completeMap;
  };
  // Each case needs its own scene, because mode and lvMapComplete are options given at the start.
  // Only CLASSIC with a value of 1 keeps the other title; CLASSIC with 2, and PAIR and TIME even
  // with 1, show "Complete Map".
  for (const Case c : {Case{GameMode::CLASSIC, 1, false}, Case{GameMode::CLASSIC, 2, true}, Case{GameMode::PAIR, 1, true},
                       Case{GameMode::TIME, 1, true}}) {
    HudOptions o;
    o.mode = c.mode;
    o.lvMapComplete = c.level;
    HudScene hud(o);
    EXPECT_EQ(hud.TextOf(hud.ui().topBar()->refs.textProgressMap) == "Complete Map", c.completeMap)
        << ToString(c.mode) << c.level;
  }
}

// Once the last area is open nothing is left to unlock: the title names the level's own goal.
TEST(UIManager, TheLastAreaOpenTitlesTheWholeMap) {
  HudOptions o;
  // With steps at 1, 2, 3 and 6, two finds bring lvProgress to 2 and a third brings it to 3. The
  // title changes there, while the last step at 6 is still ahead.
  o.map.lvsProgress = {1, 2, 3, 6};
  HudScene hud(o);
  // Kept as a reference to the handle, so each TextOf below reads the label as it is at that
  // moment.
  const engine::Weak<engine::Text>& title = hud.ui().topBar()->refs.textProgressMap;
  EXPECT_EQ(hud.TextOf(title), "Unlock the next area");
  hud.FindPoints(2);
  hud.Run(1);
  EXPECT_EQ(hud.data().lvProgress, 2);
  EXPECT_EQ(hud.TextOf(title), "Unlock the next area");
  hud.FindPoints(1);
  hud.Run(1);
  EXPECT_EQ(hud.data().lvProgress, 3);
  EXPECT_EQ(hud.TextOf(title), "Complete Map");
}

TEST(UIManager, TheChestButtonIsHiddenInSpecialDarkAndDailyPlay) {
  for (GameMode mode : {GameMode::CLASSIC, GameMode::PAIR, GameMode::TIME, GameMode::SPECIAL, GameMode::DARK,
                        GameMode::DAILY, GameMode::EVENT_DAILY}) {
    HudOptions o;
    o.mode = mode;
    HudScene hud(o);
    // EVENT_DAILY counts as daily play here; CLASSIC, PAIR and TIME keep the button.
    const bool hidden = mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY ||
                        mode == GameMode::EVENT_DAILY;
    EXPECT_EQ(hud.Shown("btChest"), !hidden) << ToString(mode);
  }
}

// ---- Highlight cooldown ----

TEST(UIManager, TheHighlightCooldownSurvivesARestartAndTheButtonComesBackAfterIt) {
  // Declared outside the inner block so that the file outlasts the first scene. That scene has to
  // be gone before the second one opens the same store, as in a real restart.
  HudStoreFile file("highlight");
  HudOptions o = WithStore([] { engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 3); });
  o.storePath = file.path();
  {
    HudScene hud(o);
    EXPECT_FALSE(hud.Shown("btHighlight"));
    // Two one-second ticks take the value from 3 to 1; the extra 0.05 s makes sure the second tick
    // has happened.
    hud.Run(2.05);
    EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), 1);
    EXPECT_FALSE(hud.Shown("btHighlight"));
  }
  // Left in place, the callback would write 3 again and hide whether the remaining second was
  // kept.
  o.beforeGame = nullptr;  // the same store file, as it was left
  HudScene again(o);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), 1);
  EXPECT_FALSE(again.Shown("btHighlight"));
  // The countdown goes on from the stored 1. This tick gives 0, which still hides the button; only
  // the next one, down to -1, brings it back.
  again.Run(1.05);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), 0);
  EXPECT_FALSE(again.Shown("btHighlight"));
  again.Run(1);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), -1);
  EXPECT_TRUE(again.Shown("btHighlight"));
  again.Run(3);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), -1) << "the countdown has ended";
}

TEST(UIManager, AUseHidesTheHighlightForItsWholeCooldown) {
  HudScene hud(WithStore([] { engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 301); }));
  EXPECT_TRUE(hud.Shown("btHighlight")) << "above the cooldown: available";
  // Puts the store in the state that follows a use, without a press or an advert.
  // CheckTimeHighlight then makes the running HUD act on the new value.
  engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, hud.ui().boosters()->secondCooldownHighlight);
  hud.ui().CheckTimeHighlight();
  EXPECT_FALSE(hud.Shown("btHighlight"));
  // The button returns on the tick after zero, not on zero itself, so it is still hidden at 300.5
  // s and back by 301.5 s.
  hud.Run(300.5);
  EXPECT_FALSE(hud.Shown("btHighlight"));
  hud.Run(1);
  EXPECT_TRUE(hud.Shown("btHighlight"));
}

TEST(UIManager, ACheckRestartsTheCountdownInsteadOfRunningTwo) {
  HudScene hud(WithStore([] { engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 10); }));
  hud.Run(0.5);
  hud.ui().CheckTimeHighlight();
  // The restarted countdown ticks three times in 3.2 s, so 10 becomes 7. Had the first one kept
  // running, it would have ticked three times as well, half a second out of step, and left 4.
  hud.Run(3.2);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), 7) << "one tick a second, not two";
}

TEST(UIManager, OutsideClassicTheHighlightButtonKeepsTheSceneState) {
  // In CLASSIC a value of 5 would hide the button. Here the button stays, and the 7 s below, long
  // enough to count from 5 down to -1, leave the value as it was.
  HudScene hud(WithStore([] { engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 5); }, GameMode::TIME));
  EXPECT_TRUE(hud.Shown("btHighlight"));
  hud.Run(7);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD), 5) << "the cooldown runs in classic play only";
}

TEST(UIManager, TheHighlightWithoutItsKeyOpensItsIntroduction) {
  HudScene hud;
  hud.ui().boosters()->refs.btHighlight->node().SetActive(true);  // as its tutorial shows it
  ASSERT_TRUE(hud.Press("btHighlight"));
  const engine::Weak<engine::Node>& intro = hud.ui().tutorials()->refs.panelNewBooster_Highlight;
  // The handle is weak, so it is tested for a live node before use. activeSelf looks at the
  // panel's own flag, whatever the state of its parents.
  EXPECT_TRUE(intro && intro->activeSelf());
}

TEST(UIManager, APaidHighlightWhoseAdvertFailsComesBack) {
  // 400 is above the cooldown range, so the button is available from the start.
  HudScene hud(WithStore([] { engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 400); }));
  ASSERT_TRUE(hud.Press("btHighlight"));
  EXPECT_TRUE(hud.Shown("btHighlight"));
  engine::FakeNet()->online = false;  // the probe finds no internet
  // The button must not only be visible again but also take a second press, which now ends in the
  // popup because the connection is gone.
  ASSERT_TRUE(hud.Press("btHighlight"));
  EXPECT_TRUE(hud.Shown("panelNoInternet"));
}

// ---- Bottom panel ----

TEST(UIManager, TheBottomPanelSlidesInAfterTheStartAndTogglesWithItsArrow) {
  HudScene hud;
  engine::Node& panel = *hud.ui().refs.panelBot;
  // The two posts are marker nodes in the scene. Comparing the panel with them keeps this test
  // independent of the layout's actual coordinates.
  const engine::Vec3 shown = hud.ui().refs.originPost->position(), hidden = hud.ui().refs.hiddenPost->position();
  EXPECT_EQ(panel.position(), hidden) << "it waits below the screen";
  // Allows half a second before the slide, the slide itself and a small margin. After a press of
  // the arrow the slide time alone is enough.
  hud.Run(0.5 + UIManager::kBottomPanelSeconds + 0.1);
  EXPECT_EQ(panel.position(), shown);
  EXPECT_TRUE(hud.ui().botIsShow);

  engine::Node& arrow = hud.ui().refs.btHideBot->node().child(0);
  UIQuickProgress& quick = *hud.ui().refs.uiQuickProgress;
  ASSERT_TRUE(hud.Press("btHideBot"));
  EXPECT_FALSE(hud.ui().botIsShow);
  // The arrow is turned over by a negative y scale and goes back to 1 when the panel returns.
  EXPECT_EQ(arrow.localScale, (engine::Vec3{1, -1, 1}));
  hud.Run(UIManager::kBottomPanelSeconds);
  EXPECT_EQ(panel.position(), hidden);
  EXPECT_GT(quick.cg->alpha, UIQuickProgress::kFadeFrom) << "the quick progress fades in";

  ASSERT_TRUE(hud.Press("btHideBot"));
  EXPECT_TRUE(hud.ui().botIsShow);
  EXPECT_EQ(arrow.localScale, (engine::Vec3{1, 1, 1}));
  // Read before time moves on: the quick progress vanishes at the press, while the panel still has
  // its slide to do.
  EXPECT_EQ(quick.cg->alpha, 0);
  hud.Run(UIManager::kBottomPanelSeconds);
  EXPECT_EQ(panel.position(), shown);
}

// ---- Found popup, wrong mark, toast ----

TEST(UIManager, AFindShowsThePopupAboveTheTapAndTheNextTouchHidesIt) {
  HudScene hud;
  const engine::Vec2 tap{540, 900};
  hud.ui().Spawn(tap, ItemGroup::Cat1);
  EXPECT_TRUE(hud.ui().foundFeedback()->isShowingSpawn);
  ASSERT_TRUE(hud.Shown("objSpawn"));
  // A frame passes before the rectangle is read, so that it describes the popup as laid out for
  // this tap.
  hud.engine.Frame();
  const engine::Node& spawn = *hud.ui().foundFeedback()->refs.objSpawn;
  const engine::Rect popup = spawn.GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(popup.center().x, tap.x, 1);
  // Screen y grows upwards and popup.y is the lower edge, so a larger value means the whole popup
  // lies above the tap.
  EXPECT_GT(popup.y, tap.y) << "lifted clear of the finger";

  hud.ui().HideObjSpawn();
  EXPECT_FALSE(hud.ui().foundFeedback()->isShowingSpawn);
  EXPECT_FALSE(hud.Shown("objSpawn"));
}

// It leaves by itself two seconds after the latest find; a find meanwhile starts the two
// seconds again.
TEST(UIManager, TheFoundPopupLeavesTwoSecondsAfterTheLatestFind) {
  HudScene hud;
  hud.ui().Spawn({540, 900}, ItemGroup::Cat1);
  hud.Run(1.5);
  ASSERT_TRUE(hud.Shown("objSpawn"));
  hud.ui().Spawn({300, 900}, ItemGroup::Leaf);
  // This is 3.0 s after the first find and 1.5 s after the second. The first limit, at 2.0 s, must
  // have been dropped; the second falls at 3.5 s, so the popup is gone at the next check, at 3.6
  // s.
  hud.Run(1.5);
  EXPECT_TRUE(hud.Shown("objSpawn")) << "the second find has its own two seconds";
  hud.Run(0.6);
  EXPECT_FALSE(hud.Shown("objSpawn"));
  EXPECT_FALSE(hud.ui().foundFeedback()->isShowingSpawn);
}

// Over the map, under the bars and every dialog: the first thing the screen draws, and below
// the top bar wherever the find was.
TEST(UIManager, TheFoundPopupIsDrawnUnderTheBarsAndDialogs) {
  HudScene hud;
  const engine::Node& spawn = *hud.ui().foundFeedback()->refs.objSpawn;
  EXPECT_EQ(spawn.parent(), hud.ui().refs.screenRoot.get());
  EXPECT_EQ(spawn.siblingIndex(), 0);
  // So close to the top there is no room to lift the popup above the tap, so it has to be held
  // below the bar instead. The half unit allowed below absorbs rounding.
  hud.ui().Spawn({540, 1900}, ItemGroup::Cat1);
  hud.engine.Frame();
  const engine::Rect popup = spawn.GetComponent<engine::RectTransform>()->screenRect();
  const engine::Rect bar = hud.Find("topBar")->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_LE(popup.yMax(), bar.y + 0.5f);
}

TEST(UIManager, AFindAtTheTopOfTheScreenKeepsItsPopupOnScreen) {
  HudScene hud;
  // The tap is 5 units from both the right and the top edge of a 1080 by 1920 screen. A popup
  // centred on x 1075 and lifted above y 1915 would leave it on both axes, so both have to be
  // limited.
  hud.ui().Spawn({1075, 1915}, ItemGroup::Cat1);
  hud.engine.Frame();
  const engine::Node& spawn = *hud.ui().foundFeedback()->refs.objSpawn;
  const engine::Rect popup = spawn.GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_LE(popup.xMax(), 1080.5f);
  EXPECT_LE(popup.yMax(), 1920.5f);
}

struct FlightCase {
  GameMode mode;
  std::string lvName;
  bool flies;
};

// Dark play is recognised by the mode or, in DAILY, by the level name: "darkTown" there has no
// flying picture, while "Town" has one. The popup is expected in all the rows.
TEST(UIManager, DarkPlayShowsThePopupButNoFlyingPicture) {
  for (const FlightCase& c : {FlightCase{GameMode::CLASSIC, "Town", true}, FlightCase{GameMode::DARK, "Town", false},
                              FlightCase{GameMode::DAILY, "darkTown", false}, FlightCase{GameMode::DAILY, "Town", true}}) {
    HudOptions o;
    o.mode = c.mode;
    o.map.lvName = c.lvName;
    HudScene hud(o);
    hud.ui().Spawn({540, 900}, ItemGroup::Cat1);
    EXPECT_TRUE(hud.ui().foundFeedback()->isShowingSpawn);
    // The flying picture is a root of the scene, not a child of the HUD, so a null result means
    // that no flight was started.
    EXPECT_EQ(hud.scene().FindRoot(kItemShowFxTemplate) != nullptr, c.flies) << ToString(c.mode) << " " << c.lvName;
  }
}

TEST(UIManager, AWrongTapMarksTheTapAndGoesBackToThePoolAfterItsPunch) {
  HudScene hud;
  hud.ui().OnWrongClick({300, 800});
  engine::Node* mark = hud.Find(kWrongMarkTemplate);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->parent(), hud.ui().refs.screenRoot.get());
  EXPECT_TRUE(mark->activeInHierarchy());
  hud.engine.Frame();
  const engine::Vec2 centre = mark->GetComponent<engine::RectTransform>()->screenRect().center();
  EXPECT_NEAR(centre.x, 300, 1);
  EXPECT_NEAR(centre.y, 800, 1);
  // The mark pointer stays usable after this because the node goes back to the pool instead of
  // being destroyed.
  hud.Run(0.55);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(hud.engine.pool().IdleCount(kWrongMarkTemplate), 1u);
  // The punch changes the scale and a pooled mark is used again, so it must return at scale 1 or
  // the next wrong tap would start from a distorted size.
  EXPECT_EQ(mark->localScale, (engine::Vec3{1, 1, 1}));
}

TEST(UIManager, AToastShowsAtItsPostForOneSecond) {
  HudScene hud;
  engine::Node& parent = hud.ui().refs.panelNoInternet->child(0);
  engine::Node& post = *hud.Find("btCloseNoInternet");
  // The toast is placed inside this panel, which is hidden at the start, so the panel has to be
  // active for the toast to be seen.
  hud.ui().refs.panelNoInternet->SetActive(true);
  hud.ui().SpawnToast(parent, post);
  engine::Node* toast = hud.Find(kToastTemplate);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->parent(), &parent);
  hud.engine.Frame();
  const engine::Vec2 at = toast->GetComponent<engine::RectTransform>()->screenRect().center();
  // Toast and post need not share a parent, so their centres are compared on the screen rather
  // than by local position.
  const engine::Vec2 want = post.GetComponent<engine::RectTransform>()->screenRect().center();
  EXPECT_NEAR(at.x, want.x, 1);
  EXPECT_NEAR(at.y, want.y, 1);
  hud.Run(1.05);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_EQ(hud.engine.pool().IdleCount(kToastTemplate), 1u);
}

// ---- Scenes ----

TEST(UIManager, GoingHomeReleasesTheHomeSceneLoadedInTheBackground) {
  HudScene hud;
  ASSERT_TRUE(hud.ui().asyncOperation);
  // The background load is held by this flag: even after a second of running the game scene stays
  // active, until LoadHomeScene lets the switch happen.
  EXPECT_FALSE(hud.ui().asyncOperation->allowSceneActivation);
  hud.Run(1);
  EXPECT_EQ(hud.Active(), MyConst::SCENE_GAME) << "held back";
  hud.ui().LoadHomeScene();
  hud.engine.Frame();
  hud.engine.Frame();
  EXPECT_EQ(hud.Active(), MyConst::SCENE_HOME);
}

TEST(UIManager, ReloadLoadsTheGameSceneAgain) {
  HudScene hud;
  // Only the address is kept for comparison. It must not be followed after the reload, since the
  // old object goes away with its scene.
  const UIManager* before = &hud.ui();
  hud.ui().Reload();
  hud.engine.Frame();
  hud.engine.Frame();
  EXPECT_EQ(hud.Active(), MyConst::SCENE_GAME);
  // The active scene has the same name before and after, so a different UIManager is what shows
  // that it was loaded again.
  EXPECT_NE(&hud.ui(), before);
}

TEST(UIManager, LeavingDuringTheCompassTutorialSettlesIt) {
  HudScene hud;
  // The key must be absent at first, so that the "done" read at the end can only come from
  // leaving.
  ASSERT_FALSE(engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS));
  hud.ui().tutorials()->isActiveTutCompass = true;
  hud.ui().LoadHomeScene();
  hud.engine.Frame();
  hud.engine.Frame();
  ASSERT_EQ(hud.Active(), MyConst::SCENE_HOME);
  EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_1st_COMPASS), "done");
}

TEST(UIManager, QuittingAfterFiveFindsSettlesTheCompassIntroduction) {
  HudScene hud;
  hud.FindPoints(5);
  engine::Prefs().DeleteKey(MyConst::KEY_1st_COMPASS);  // as if the introduction never ran
  // With the key just deleted, quitting is the only step left that can write "done".
  hud.engine.Quit();
  EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_1st_COMPASS), "done");
}

}  // namespace
