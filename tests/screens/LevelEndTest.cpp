// The level-end popups and where their buttons lead, played through the three scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "platform/Template.h"
#include "screens/PanelNewArea.h"
#include "screens/PopupWinSpecial.h"
#include "state/DataManager2.h"

namespace {

using testing_support::GameRig;
using testing_support::MapName;
using testing_support::MapPicture;
using testing_support::RigOptions;

// The map index counts from 0 and goes into currentLevel, while the level number counts from 1 and
// goes into lvMapComplete: Classic(1, 2) is level 2 on the second map. The mode is left at the
// RigOptions default, which the tests below expect to be classic.
RigOptions Classic(int32_t map, int32_t levelNumber = 1) {
  RigOptions o;
  o.currentLevel = map;
  o.lvMapComplete = levelNumber;
  return o;
}

// The map is left at the RigOptions default. The tests using this rely on it being map 0, as their
// "Map0" keys and MapPicture(0) show.
RigOptions InMode(GameMode mode, int32_t levelNumber = 1) {
  RigOptions o;
  o.mode = mode;
  o.lvMapComplete = levelNumber;
  return o;
}

// Whether the game scene was built again since `before` (a reload gives a new screen).
bool Reloaded(GameRig& rig, const UIManager* before) {
  // `before` may point to a screen that is gone by now, so it is only compared and never
  // dereferenced. Exists() is asked before the instance is read.
  return rig.Active() == MyConst::SCENE_GAME && UIManager::Exists() && UIManager::instance.get() != before;
}

// An image without a picture gives an empty string, so a missing picture fails the comparison
// instead of being asked for its name. The image reference itself must be set, as it is
// dereferenced unchecked.
std::string PictureOf(const engine::Weak<engine::Image>& image) { return image->picture ? image->picture.name() : ""; }

// ---- Classic wins ----

TEST(LevelEnd, TheFirstClassicWinShowsTheNextMapsPictureAndName) {
  GameRig rig(Classic(0));
  rig.core().OnClassicGameWin();
  const LevelEndPopups::Refs& end = rig.ui().levelEnd()->refs;
  EXPECT_TRUE(rig.Shown(end.popupWin));
  EXPECT_FALSE(rig.Shown(end.panelWinClassicLv1));
  // Map 0 was won, so the popup previews map 1, not the map just played.
  EXPECT_EQ(PictureOf(end.imgNextWorld), MapPicture(1));
  EXPECT_EQ(end.txtMapNameMap2->text, MapName(1));
  // The win itself writes this key. Once it is there, a classic win opens the level panel instead
  // of this popup, which is why the panel tests store it beforehand.
  EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_1st_WIN), "done");
}

TEST(LevelEnd, TheLastClassicMapShowsComingSoonAndLeavesTheNameLabel) {
  GameRig rig(Classic(2));
  const LevelEndPopups::Refs& end = rig.ui().levelEnd()->refs;
  // A marker put in before the win makes any write to the label visible, even one that would only
  // empty it.
  end.txtMapNameMap2->text = "as authored";
  rig.core().OnClassicGameWin();
  EXPECT_TRUE(rig.Shown(end.popupWin));
  EXPECT_EQ(PictureOf(end.imgNextWorld), "emoji:1f6a7");
  EXPECT_EQ(end.txtMapNameMap2->text, "as authored");
}

TEST(LevelEnd, NextMapReloadsTheGameOnTheNextMapOrGoesHomeAfterTheLast) {
  struct Case {
    int32_t map;
    int expectedScene;
  };
  // Both presses raise currentLevel by one. From map 0 it becomes 1 and the game scene is built
  // again; from map 2, the last one, it becomes 3 and the home scene opens instead.
  for (const Case c : {Case{0, MyConst::SCENE_GAME}, Case{2, MyConst::SCENE_HOME}}) {
    SCOPED_TRACE(c.map);
    GameRig rig(Classic(c.map));
    rig.core().OnClassicGameWin();
    rig.Settle();
    // Taken after the win has settled and just before the press, so that a different screen
    // afterwards is the button's doing and not the win's.
    const UIManager* before = UIManager::instance.get();
    ASSERT_TRUE(rig.Press("RetryOnWin"));
    rig.Settle();
    EXPECT_EQ(rig.Active(), c.expectedScene);
    EXPECT_EQ(rig.gm().currentLevel, c.map + 1);
    if (c.expectedScene == MyConst::SCENE_GAME) {
      EXPECT_TRUE(Reloaded(rig, before));
      EXPECT_EQ(rig.gm().lvMapComplete, 1);
      EXPECT_EQ(rig.gm().currentMode, GameMode::CLASSIC);
    }
  }
}

TEST(LevelEnd, ReplayPlaysTheSameMapAndLevelNumberAgain) {
  // Neither value is a starting one, so a replay that fell back to map 0 or level 1 would be
  // caught. The first-win key is absent, so even a level 2 win opens the popup that holds
  // ReplayOnWin.
  GameRig rig(Classic(1, 2));
  rig.core().OnClassicGameWin();
  rig.Settle();
  const UIManager* before = UIManager::instance.get();
  ASSERT_TRUE(rig.Press("ReplayOnWin"));
  rig.Settle();
  EXPECT_TRUE(Reloaded(rig, before));
  EXPECT_EQ(rig.gm().currentLevel, 1);
  EXPECT_EQ(rig.gm().lvMapComplete, 2);
}

TEST(LevelEnd, LaterClassicWinsShowTheLevelPanelWithItsNumber) {
  GameRig rig(Classic(0, 2));
  // This has to be stored before the win is reported, because the win call is what chooses between
  // the popup and the panel.
  engine::Prefs().SetString(MyConst::KEY_1st_WIN, "done");
  rig.core().OnClassicGameWin();
  const LevelEndPopups::Refs& end = rig.ui().levelEnd()->refs;
  EXPECT_TRUE(rig.Shown(end.panelWinClassicLv1));
  EXPECT_FALSE(rig.Shown(end.popupWin));
  // The size is asserted first because the loop below would pass without checking anything if the
  // list were empty.
  ASSERT_EQ(end.txtTextLevelPanelWinClassic.size(), 2u) << "one label on each classic panel";
  for (const auto& label : end.txtTextLevelPanelWinClassic) EXPECT_EQ(label->text, "LEVEL 2 COMPLETE");

  rig.Settle();
  // The button on the first classic panel leads to the second one, which holds the special and
  // dark map buttons.
  ASSERT_TRUE(rig.Press("ShowPanelWinClassicLevel2"));
  EXPECT_TRUE(rig.Shown(end.panelWinClassicLv2));
}

// The number goes up by one unless it is already 3 or the catalogue lacks the next one. With three
// level numbers, 2 becomes 3 and 3 stays 3; with a single one, 1 stays 1.
TEST(LevelEnd, NextLevelRaisesTheLevelNumberUpToThreeAndOnlyWhereTheCatalogueHasIt) {
  struct Case {
    const char* name;
    int32_t from;
    int levelNumbers;
    int32_t expected;
  };
  const Case cases[] = {
      {"one to two", 1, 3, 2},
      {"two to three", 2, 3, 3},
      {"three plays three again", 3, 3, 3},
      {"no level-2 catalogue keeps one", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RigOptions o = Classic(0, c.from);
    o.levelNumbers = c.levelNumbers;
    GameRig rig(o);
    engine::Prefs().SetString(MyConst::KEY_1st_WIN, "done");
    rig.core().OnClassicGameWin();
    rig.Settle();
    const UIManager* before = UIManager::instance.get();
    ASSERT_TRUE(rig.Press("NextLevelClassic"));
    rig.Settle();
    // The reload is expected in all four cases, including the two where the level number stays the
    // same and the level is simply played again.
    EXPECT_TRUE(Reloaded(rig, before));
    EXPECT_EQ(rig.gm().lvMapComplete, c.expected);
    EXPECT_EQ(rig.gm().currentLevel, 0);
    EXPECT_EQ(rig.gm().currentMode, GameMode::CLASSIC);
  }
}

TEST(LevelEnd, AModeButtonStartsTheMapInThatModeAtItsStoredLevelNumber) {
  struct Case {
    const char* button;
    GameMode mode;
    const char* levelKey;
    const char* progressKey;
  };
  for (const Case c : {Case{"ChangeToTimeMode", GameMode::TIME, "LevelmapMap0TimeTIME", "Map0TIME"},
                       Case{"ChangeToPairMode", GameMode::PAIR, "LevelmapMap0PairPAIR", "Map0PAIR"}}) {
    SCOPED_TRACE(c.button);
    GameRig rig(Classic(0));
    engine::Prefs().SetString(MyConst::KEY_1st_WIN, "done");
    // The classic level in play is 1 and the stored one is 2, so carrying the classic number over
    // into the new mode would fail the check below.
    engine::Prefs().SetInt(c.levelKey, 2);
    rig.core().OnClassicGameWin();
    rig.Settle();
    const UIManager* before = UIManager::instance.get();
    ASSERT_TRUE(rig.Press(c.button));
    rig.Settle();
    EXPECT_TRUE(Reloaded(rig, before));
    EXPECT_EQ(rig.gm().currentMode, c.mode);
    EXPECT_EQ(rig.gm().lvMapComplete, 2);
    // DataManager's currentLevel is a string key made of map and mode, such as "Map0TIME", unlike
    // the GameManager field of the same name, which is the map index.
    EXPECT_EQ(DataManager::instance->currentLevel, c.progressKey) << "the map placed in the new mode";
  }
}

TEST(LevelEnd, AModeTheMapLacksToastsAndStaysInClassicOnThePanel) {
  for (const char* button : {"ChangeToTimeMode", "ChangeToPairMode"}) {
    SCOPED_TRACE(button);
    RigOptions o = Classic(1);
    o.timeMaps = o.pairMaps = 1;  // only map 0 has the other modes
    GameRig rig(o);
    engine::Prefs().SetString(MyConst::KEY_1st_WIN, "done");
    rig.core().OnClassicGameWin();
    rig.Settle();
    const UIManager* before = UIManager::instance.get();
    ASSERT_TRUE(rig.Press(button));
    // The mode is read straight after the press, with no settling in between, so a refused button
    // must leave it alone from the start and not put it back later.
    EXPECT_EQ(rig.gm().currentMode, GameMode::CLASSIC);
    // The toast is looked for under the panel before the next Settle, so it has to be up by the
    // time the press returns.
    engine::Node* toast = rig.ui().levelEnd()->refs.panelWinClassicLv1->Find(kToastTemplate);
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->activeInHierarchy());
    rig.Settle();
    // Compared only after settling, so that a scene load that was merely queued by the press would
    // have had time to replace the screen.
    EXPECT_EQ(UIManager::instance.get(), before) << "no scene load";
    EXPECT_TRUE(rig.Shown(rig.ui().levelEnd()->refs.panelWinClassicLv1));
  }
}

TEST(LevelEnd, SpecialAndDarkMapButtonsGoHomeInThatMode) {
  struct Case {
    const char* button;
    GameMode mode;
  };
  for (const Case c : {Case{"ShowHomeSpecial", GameMode::SPECIAL}, Case{"ShowHomeDark", GameMode::DARK}}) {
    SCOPED_TRACE(c.button);
    GameRig rig(Classic(0));
    engine::Prefs().SetString(MyConst::KEY_1st_WIN, "done");
    rig.core().OnClassicGameWin();
    rig.Settle();
    // The second panel is opened by a direct call here, since the way to it through the first
    // panel's button has its own test above.
    rig.ui().ShowPanelWinClassicLevel2();
    rig.Settle();
    ASSERT_TRUE(rig.Press(c.button));
    rig.Settle();
    EXPECT_EQ(rig.Active(), MyConst::SCENE_HOME);
    // The mode has to change even though no level starts: the home scene is entered with special
    // or dark already set as the current mode.
    EXPECT_EQ(rig.gm().currentMode, c.mode);
  }
}

// ---- Time and pair wins ----

TEST(LevelEnd, ATimeWinShowsItsLevelAndNextLevelStartsTheNextOneInTimeMode) {
  GameRig rig(InMode(GameMode::TIME));
  rig.core().OnTimeModeGameWin();
  EXPECT_TRUE(rig.Shown(rig.ui().levelEnd()->refs.popupTime));
  EXPECT_EQ(rig.ui().levelEnd()->refs.txtLevelTimeComplete->text, "Level 1 complete");
  rig.Settle();
  const UIManager* before = UIManager::instance.get();
  // In spite of the button's name it does not repeat the level: 1 becomes 2, on the same map and
  // still in time mode.
  ASSERT_TRUE(rig.Press("ReplayWinTimeMode"));
  rig.Settle();
  EXPECT_TRUE(Reloaded(rig, before));
  EXPECT_EQ(rig.gm().currentMode, GameMode::TIME);
  EXPECT_EQ(rig.gm().lvMapComplete, 2);
  EXPECT_EQ(rig.gm().currentLevel, 0);
}

TEST(LevelEnd, APairWinShowsItsPopupAndNextLevelStartsTheNextOneInPairMode) {
  // Starting from level 2 makes the expected result 3, which a button that always started level 2
  // would not give.
  GameRig rig(InMode(GameMode::PAIR, 2));
  rig.core().OnPairModeGameWin();
  EXPECT_TRUE(rig.Shown(rig.ui().levelEnd()->refs.popupPairWin));
  rig.Settle();
  const UIManager* before = UIManager::instance.get();
  ASSERT_TRUE(rig.Press("NextLeveWinPairMode"));
  rig.Settle();
  EXPECT_TRUE(Reloaded(rig, before));
  EXPECT_EQ(rig.gm().currentMode, GameMode::PAIR);
  EXPECT_EQ(rig.gm().lvMapComplete, 3);
}

TEST(LevelEnd, TheHomeButtonsOfTimeAndPairWinsOpenTheRightList) {
  struct Case {
    GameMode mode;
    const char* button;
    int32_t modeShow;
    int32_t homeIndex;
  };
  // The plain home buttons reset modeShow to 0, while the buttons naming the other mode set 1 for
  // pair and 2 for time. Only the time button on the pair popup also changes the home index, to 2;
  // the other three leave the 7 from before the win.
  const Case cases[] = {
      {GameMode::TIME, "ButtonPairOnWinTimeMode", 1, 7},
      {GameMode::TIME, "ButtonHomeOnWinTimeMode", 0, 7},
      {GameMode::PAIR, "ButtonTimeOnWinPairMode", 2, 2},
      {GameMode::PAIR, "ButtonHomeOnWinPairMode", 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    GameRig rig(InMode(c.mode));
    // Neither 5 nor 7 is a value these buttons set, so a field that was skipped can be told from
    // one that was written.
    rig.gm().modeShow = 5;
    rig.gm().UIHomeIndex = 7;  // what the level started with
    if (c.mode == GameMode::TIME) {
      rig.core().OnTimeModeGameWin();
    } else {
      rig.core().OnPairModeGameWin();
    }
    rig.Settle();
    ASSERT_TRUE(rig.Press(c.button));
    rig.Settle();
    EXPECT_EQ(rig.Active(), MyConst::SCENE_HOME);
    EXPECT_EQ(rig.gm().modeShow, c.modeShow);
    EXPECT_EQ(rig.gm().UIHomeIndex, c.homeIndex);
  }
}

// ---- What a level end clears ----

struct StoredKeys {
  // Names that one clear must delete, and close neighbours it must leave alone: keys of another
  // map, of another mode, or of the stored level number.
  std::vector<std::string> cleared, kept;
};

// The kept keys are written too, otherwise their later check would fail for never having existed.
// The value is irrelevant, as only the presence of a key is tested.
void WriteAll(const StoredKeys& keys) {
  for (const std::string& k : keys.cleared) engine::Prefs().SetString(k, "x");
  for (const std::string& k : keys.kept) engine::Prefs().SetString(k, "x");
}

void ExpectCleared(const StoredKeys& keys) {
  for (const std::string& k : keys.cleared) EXPECT_FALSE(engine::Prefs().HasKey(k)) << k;
  for (const std::string& k : keys.kept) EXPECT_TRUE(engine::Prefs().HasKey(k)) << k;
}

TEST(LevelEnd, TheTimeClearDeletesExactlyTheMapsProgressAndRemainingTime) {
  GameRig rig(InMode(GameMode::TIME));
  // "Map0TimeTIME" must go while "LevelmapMap0TimeTIME", which contains it, must stay. Deleting by
  // partial match would therefore lose the stored level number.
  const StoredKeys keys{{"Map0TimelvProgress", "Map0TimeTIMElvProgress", "Map0Time", "timeMap0Time", "Map0TimeTIME"},
                        {"Map1TimeTIME", "timeMap1Time", "Map0", "Map0CLASSIC", "LevelmapMap0TimeTIME"}};
  rig.core().OnTimeModeGameWin();
  // Written after the win and before the home button, so the deletions seen below come from the
  // button's own clear and not from the win.
  WriteAll(keys);
  rig.core().isWrongClick = true;
  rig.ui().ButtonHomeOnWinTimeMode();
  ExpectCleared(keys);
  EXPECT_FALSE(rig.core().isWrongClick);
}

TEST(LevelEnd, ThePairClearKeepsTheRemainingTime) {
  GameRig rig(InMode(GameMode::PAIR));
  // Unlike the time clear, which deletes "timeMap0Time", this one leaves "timeMap0Pair" in place.
  const StoredKeys keys{{"Map0PairlvProgress", "Map0PairPAIRlvProgress", "Map0Pair", "Map0PairPAIR"},
                        {"timeMap0Pair", "Map1PairPAIR", "Map0", "LevelmapMap0PairPAIR"}};
  // The reverse of the order in the time test: the keys must be there before the win is reported,
  // because here the win does the clearing.
  WriteAll(keys);
  rig.core().isWrongClick = true;
  rig.core().OnPairModeGameWin();  // the pair clear runs at the win
  ExpectCleared(keys);
  EXPECT_FALSE(rig.core().isWrongClick);
}

// ---- Special, dark and daily wins ----

TEST(LevelEnd, ASpecialWinShowsAFreshPopupTitledByTheChallengeAndGoesHomeToSpecials) {
  struct Case {
    GameMode mode;
    SpecialType type;
    const char* title;
    int32_t homeIndex;
  };
  // The title follows the challenge type in special and dark play. A daily level shows its day
  // instead, even though the map has a balloon challenge. Home opens at index 3 for special and
  // dark, and at 4 for daily.
  const Case cases[] = {
      {GameMode::SPECIAL, SpecialType::BALLOON, "Balloons Popped!", 3},
      {GameMode::SPECIAL, SpecialType::THIEF, "Thieves Caught!", 3},
      {GameMode::DARK, SpecialType::BENDY, "Bendies Found!", 3},
      {GameMode::DAILY, SpecialType::BALLOON, "Day 1", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.mode));
    RigOptions o = InMode(c.mode);
    o.specialType = c.type;
    GameRig rig(o);
    rig.ui().ShowPopupWinSpecial();
    // Shown twice on purpose: the second call must make another copy instead of bringing the first
    // one back.
    rig.ui().ShowPopupWinSpecial();
    std::vector<PopupWinSpecial*> popups;
    rig.ui().node().GetComponentsInChildren(popups);
    ASSERT_EQ(popups.size(), 2u) << "a new copy for each showing";
    EXPECT_NE(popups[0], popups[1]);
    PopupWinSpecial& popup = *popups[1];
    EXPECT_EQ(popup.node().name, "PopupWinSpecial");
    EXPECT_EQ(popup.txtTittle->text, c.title);
    EXPECT_EQ(PictureOf(popup.imgWinPop), MapPicture(0));
    rig.Settle();
    // Both copies carry a GoHome button, so the older one is hidden first and the press is left to
    // the newer one.
    popups[0]->Hide();
    ASSERT_TRUE(rig.Press("GoHome"));
    rig.Settle();
    EXPECT_EQ(rig.Active(), MyConst::SCENE_HOME);
    EXPECT_EQ(rig.gm().UIHomeIndex, c.homeIndex);
  }
}

TEST(LevelEnd, TheSpecialWinNeverOpensOverTheTimeLostPopup) {
  GameRig rig(InMode(GameMode::SPECIAL));
  // The stored remaining time acts as a witness: if the refused win popup still ran its clearing,
  // this key would be gone at the end.
  engine::Prefs().SetString("timeMap0Special", "30");
  rig.ui().ShowPopupTimeLost();
  rig.ui().ShowPopupWinSpecial();
  std::vector<PopupWinSpecial*> popups;
  rig.ui().node().GetComponentsInChildren(popups, true);
  EXPECT_TRUE(popups.empty());
  EXPECT_TRUE(engine::Prefs().HasKey("timeMap0Special")) << "nothing cleared either";
}

TEST(LevelEnd, TheDailyEventWinPopupIsMadeFromItsTemplateWhenThereIsOne) {
  GameRig rig(InMode(GameMode::EVENT_DAILY));
  rig.ui().ShowPopupWinDailyEvent();  // no template named: nothing happens
  GameConfig::instance->popWinDailyEvent = "PopupWinDailyEvent";
  // The registered name must equal the one put in GameConfig, because the popup is created by that
  // name and then looked up under it. A bare PopupBase is enough, since only its appearing is
  // tested.
  rig.engine.templates().Register("PopupWinDailyEvent", [](engine::Node& root) { root.AddComponent<PopupBase>(); });
  rig.ui().ShowPopupWinDailyEvent();
  engine::Node* popup = rig.ui().refs.screenRoot->Find("PopupWinDailyEvent");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeInHierarchy());
}

// ---- Time lost ----

TEST(LevelEnd, TheTimeLostPopupNamesTheModesExtraTimeAndChallenge) {
  struct Case {
    GameMode mode;
    SpecialType type;
    const char* seconds;
    const char* title;
    std::string picture;
  };
  // The added seconds depend on the mode: 100 for time, 60 for special and dark, 45 for daily. The
  // title depends on the challenge type, and only special and dark swap the clock picture for that
  // of the map.
  const Case cases[] = {
      {GameMode::TIME, SpecialType::NONE, "+100 sec", "Time out", "emoji:23f0"},
      {GameMode::SPECIAL, SpecialType::THIEF, "+60 sec", "Thief Hunt", MapPicture(0)},
      {GameMode::DARK, SpecialType::NONE, "+60 sec", "Time out", MapPicture(0)},     // a NONE map keeps the title
      {GameMode::DAILY, SpecialType::BENDY, "+45 sec", "Bendy Hunt", "emoji:23f0"},  // the picture stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.mode));
    RigOptions o = InMode(c.mode);
    o.specialType = c.type;
    GameRig rig(o);
    // Stored before the popup opens, because opening it is what copies the count into both the
    // label and the boosters' hourCount.
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HOUR, 3);
    rig.ui().ShowPopupTimeLost();
    UIManager& ui = rig.ui();
    const LevelEndPopups::Refs& end = ui.levelEnd()->refs;
    EXPECT_TRUE(rig.Shown(end.popupTimeLost));
    EXPECT_EQ(end.txtAddTimeBooster->text, c.seconds);
    EXPECT_EQ(end.txtTittlePopupTimeLost->text, c.title);
    EXPECT_EQ(PictureOf(end.imtImagePopupTimeLost), c.picture);
    EXPECT_EQ(end.txtHourCount->text, "3");
    EXPECT_EQ(ui.boosters()->hourCount, 3);
  }
}

TEST(LevelEnd, TheTimeLostPopupNeverOpensOverAWonLevel) {
  GameRig rig(InMode(GameMode::TIME));
  // The counterpart of the special win test: whichever end of the level comes first keeps the
  // other one's popup from opening.
  rig.core().isWin = true;
  rig.ui().ShowPopupTimeLost();
  EXPECT_FALSE(rig.Shown(rig.ui().levelEnd()->refs.popupTimeLost));
}

TEST(LevelEnd, AddTimeUsesAnExtraTimeBoosterOrOpensTheOfferAndAlwaysClearsTheWonFlag) {
  struct Case {
    int32_t owned;
    bool offer;
    int32_t left;
  };
  // With two boosters one is spent, leaving 1, and the popup closes. With none the count stays at
  // 0 instead of going negative, the offer opens, and the time-lost popup stays up beneath it.
  for (const Case c : {Case{2, false, 1}, Case{0, true, 0}}) {
    SCOPED_TRACE(c.owned);
    GameRig rig(InMode(GameMode::TIME));
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HOUR, c.owned);
    rig.ui().ShowPopupTimeLost();
    rig.Settle();
    // Set only after the popup is up, because ShowPopupTimeLost does nothing on a level already
    // marked as won.
    rig.core().isWin = true;
    ASSERT_TRUE(rig.Press("ActiveAddTimeBooster"));
    UIManager& ui = rig.ui();
    const LevelEndPopups::Refs& end = ui.levelEnd()->refs;
    EXPECT_FALSE(rig.core().isWin);
    EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR, 0), c.left);
    EXPECT_EQ(rig.Shown(end.popupTimeLost), c.offer) << "the popup closes only when time was added";
    EXPECT_EQ(ui.boosters()->refs.panelIAPBooster->node().activeInHierarchy(), c.offer);
    if (c.offer) {
      EXPECT_TRUE(rig.Shown(ui.boosters()->refs.panelOfferHour));
      rig.Settle();
      // Looked up first and pressed afterwards, so that a failure tells a missing button from one
      // that cannot be pressed.
      EXPECT_NE(rig.FindButton("HidePanelIAPBooster"), nullptr);
      EXPECT_TRUE(rig.Press("HidePanelIAPBooster")) << "the offer opens over the time-lost popup";
    }
  }
}

TEST(LevelEnd, GivingUpASpecialMapOpensTheSpecialsAndATimeMapKeepsItsPanel) {
  struct Case {
    GameMode mode;
    int32_t homeIndex;
  };
  // Giving up a special or dark map overwrites the home index with 3. A time map leaves the 1 it
  // started with, so the player returns to the same panel.
  for (const Case c : {Case{GameMode::SPECIAL, 3}, Case{GameMode::DARK, 3}, Case{GameMode::TIME, 1}}) {
    SCOPED_TRACE(ToString(c.mode));
    GameRig rig(InMode(c.mode));
    rig.gm().UIHomeIndex = 1;  // what the level started with
    rig.ui().ShowPopupTimeLost();
    rig.Settle();
    ASSERT_TRUE(rig.Press("ButtonMissout"));
    rig.Settle();
    EXPECT_EQ(rig.Active(), MyConst::SCENE_HOME);
    EXPECT_EQ(rig.gm().UIHomeIndex, c.homeIndex);
  }
}

// ---- The home button ----

TEST(LevelEnd, TheHomeButtonAsksFirstInTimedSpecialAndDailyPlay) {
  struct Case {
    GameMode mode;
    bool asks;
    int32_t homeIndex;
  };
  // Classic, time and pair go home at once with index 2. The other modes stay in the game scene
  // behind a confirmation, with index 3 for special and dark and 4 for both daily modes.
  const Case cases[] = {
      {GameMode::CLASSIC, false, 2},    {GameMode::TIME, false, 2}, {GameMode::PAIR, false, 2},
      {GameMode::SPECIAL, true, 3},     {GameMode::DARK, true, 3},  {GameMode::DAILY, true, 4},
      {GameMode::EVENT_DAILY, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.mode));
    GameRig rig(InMode(c.mode));
    rig.gm().UIHomeIndex = 9;
    rig.ui().OnButtonHome();
    rig.Settle();
    // In the modes that ask, the index is already changed at this point, while the question is
    // still unanswered.
    EXPECT_EQ(rig.gm().UIHomeIndex, c.homeIndex);
    EXPECT_EQ(rig.Active(), c.asks ? MyConst::SCENE_GAME : MyConst::SCENE_HOME);
    if (c.asks) {
      EXPECT_NE(rig.FindButton("btYes"), nullptr);
    }
  }
}

TEST(LevelEnd, LeavingADailyEventLevelThroughTheConfirmationOpensTheDailyEventPanel) {
  GameRig rig(InMode(GameMode::EVENT_DAILY));
  rig.ui().OnButtonHome();
  rig.Settle();
  ASSERT_TRUE(rig.Press("btYes"));
  rig.Settle();
  EXPECT_EQ(rig.Active(), MyConst::SCENE_HOME);
  // Pressing home had set the index to 4, as the table above shows; confirming replaces it with 1
  // for a daily event level.
  EXPECT_EQ(rig.gm().UIHomeIndex, 1);
}

TEST(LevelEnd, StayingCloseTheConfirmationAndKeepsPlaying) {
  GameRig rig(InMode(GameMode::SPECIAL));
  rig.ui().OnButtonHome();
  rig.Settle();
  ASSERT_TRUE(rig.Press("btNo"));
  rig.Settle();
  EXPECT_EQ(rig.Active(), MyConst::SCENE_GAME);
  // The scene alone would not prove the answer worked, since the game scene also stays active
  // while the question is open.
  EXPECT_EQ(rig.FindButton("btYes"), nullptr);
}

// ---- Special tutorial and new area ----

TEST(LevelEnd, TheSpecialTutorialExplainsTheChallengeOnceItsKeyIsWritten) {
  struct Case {
    SpecialType type;
    const char* key;
    const char* title;
  };
  for (const Case c :
       {Case{SpecialType::BALLOON, "playedBalloon", "Balloon Pop"},
        Case{SpecialType::THIEF, "playedThief", "Thief Hunt"}, Case{SpecialType::BENDY, "playedBendy", "Bendy Hunt"}}) {
    SCOPED_TRACE(c.key);
    RigOptions o = InMode(GameMode::SPECIAL);
    o.specialType = c.type;
    GameRig rig(o);
    rig.ui().ShowpopupTutSpecial();
    // The key is written as the popup opens, not when btStart closes it. Each challenge type has
    // its own key.
    EXPECT_EQ(engine::Prefs().GetString(c.key), "done");
    engine::Node* popup = rig.ui().refs.screenRoot->Find("PopupTutSpecial");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FindDeep("txtTittle")->GetComponent<engine::Text>()->text, c.title);
    // Only the presence of a description is tested, so its wording can change without touching
    // this test.
    EXPECT_FALSE(popup->FindDeep("txtDESC")->GetComponent<engine::Text>()->text.empty());
    rig.Settle();
    ASSERT_TRUE(rig.Press("btStart"));
    // The node is read again after the press, so btStart has to hide the popup and not destroy it
    // on the spot.
    EXPECT_FALSE(popup->activeInHierarchy());
  }
}

TEST(LevelEnd, TheNewAreaButtonRunsOnlyTheLatestAction) {
  GameRig rig(Classic(0));
  int first = 0, second = 0;
  rig.ui().ShowPanelNewArea("emoji:1f3f0", [&first] { ++first; });
  // The second call replaces both the picture and the action. If actions were added up instead,
  // one press would also raise `first`.
  rig.ui().ShowPanelNewArea("emoji:1f3ef", [&second] { ++second; });
  UIManager& ui = rig.ui();
  const LevelEndPopups::Refs& end = ui.levelEnd()->refs;
  EXPECT_TRUE(end.panelNewArea->node().activeInHierarchy());
  EXPECT_EQ(PictureOf(end.panelNewArea->imgNewArea), "emoji:1f3ef");
  rig.Settle();
  ASSERT_TRUE(rig.Press("btUnlockNewArea"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The panel is closed by its own call; the press is only tested for the action it runs.
  ui.HidePanelNewArea();
  EXPECT_FALSE(end.panelNewArea->node().activeInHierarchy());
}

}  // namespace
