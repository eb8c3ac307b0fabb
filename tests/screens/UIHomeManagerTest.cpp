// The home screen built as the game builds it, over catalogues set in each test.
#include "screens/UIHomeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameContent.h"
#include "scenes/BootScreen.h"
#include "scenes/HomeScene.h"
#include "screens/ButtonLevelMap.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

namespace {

// A catalogue entry with an emoji as its picture. The default map is one the content folder holds;
// a test about a missing map passes another name.
LevelMapData Entry(GameMode mode, std::string lvName, std::string lvMap = "village_1") {
  LevelMapData e;
  e.lvGameMode = mode;
  e.lvName = std::move(lvName);
  e.lvMap = std::move(lvMap);
  e.lvSprite = "emoji:1f3e0";
  return e;
}

// The names Map0, Map1 and so on are distinct because they become part of stored keys, such as
// LevelmapMap0CLASSIC.
std::vector<LevelMapData> Maps(GameMode mode, int n) {
  std::vector<LevelMapData> out;
  for (int i = 0; i < n; ++i) out.push_back(Entry(mode, "Map" + std::to_string(i)));
  return out;
}

// A boot scene holding the game manager, then the home scene. `author` fills the
// catalogues and the stored keys before the home is built.
struct HomeRig {
  engine::Engine engine;

  explicit HomeRig(const std::function<void(GameManager&)>& author) {
    engine::Screen::SetSize(1080, 1920);
    engine::Log::SetEcho(false);
    // Captured lines can be counted by a test. The destructor drains what is left, so one test's
    // lines do not turn up in the next.
    engine::Log::StartCapture();
    engine::Pictures().SetContentRoot(SPYGLASS_SOURCE_DIR "/content");
    engine.scenes().Register(MyConst::SCENE_LOAD, "Boot", [author](engine::Scene& s) {
      auto& gm = s.CreateRoot("GameManager").AddComponent<GameManager>();
      // The shipped content goes in first and author runs last, so a test replaces just the
      // catalogues it cares about and keeps the rest.
      AuthorGameManager(gm, GameContent::Current().pack());
      AddSoundManager(s.CreateRoot("SoundManager"));
      author(gm);
    });
    engine.scenes().Register(MyConst::SCENE_HOME, "Home", BuildHomeScene);
    engine.scenes().Register(MyConst::SCENE_GAME, "Game", [](engine::Scene& s) { s.CreateRoot("Game"); });
    engine.scenes().LoadScene(MyConst::SCENE_LOAD);
    engine.Frame();
    // The home is loaded after the boot scene has run a frame, because its builder reads the game
    // manager. The two frames that follow let the load happen and the screen start.
    engine.scenes().LoadScene(MyConst::SCENE_HOME);
    engine.Frame();
    engine.Frame();
  }
  ~HomeRig() {
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }

  UIHomeManager& home() { return *UIHomeManager::instance; }
  GameManager& gm() { return *GameManager::instance; }
  engine::Node* Find(const std::string& name) { return engine.scenes().activeScene()->FindDeep(name); }
  ButtonLevelMap& Card(const std::string& name) {
    engine::Node* n = Find(name);
    EXPECT_NE(n, nullptr) << name;
    return *n->GetComponent<ButtonLevelMap>();
  }
  std::string Label(const std::string& card, const std::string& label) {
    return Find(card)->FindDeep(label)->GetComponent<engine::Text>()->text;
  }
  // Null counts as not shown, and a node under a hidden parent does too, unlike a check of
  // activeSelf.
  bool Shown(engine::Node* n) { return n && n->activeInHierarchy(); }
};

TEST(UIHomeManager, ListHeightsFollowTheNumberOfMapsInRowsOfTwo) {
  struct Case {
    int classic, special, dark;
    float classicHeight, specialHeight, darkHeight;
  };
  // The closing card counts towards the rows, so a list has n / 2 + 1 of them in whole numbers.
  // Seven classic maps make 8 cards in 4 rows, 4400 high; eight make 9 cards in 5 rows, 5500 high.
  // An empty special list still has one row of 1050 for its closing card.
  for (const Case c : {Case{7, 3, 2, 4 * 1100.f, 2 * 1050.f, 2 * 1050.f}, Case{8, 0, 1, 5 * 1100.f, 1050.f, 1050.f}}) {
    HomeRig rig([&](GameManager& gm) {
      gm.classicLevelData.allMap = Maps(GameMode::CLASSIC, c.classic);
      gm.specialLevelData.allMap = Maps(GameMode::SPECIAL, c.special);
      gm.hardLevelData.allMap = Maps(GameMode::DARK, c.dark);
    });
    // Gives the lists time to be filled and sized before they are measured.
    rig.engine.RunFor(0.3);
    EXPECT_FLOAT_EQ(rig.home().levelContainerClassic->sizeDelta.y, c.classicHeight) << c.classic;
    EXPECT_FLOAT_EQ(rig.home().levelContainerSpecial->sizeDelta.y, c.specialHeight) << c.special;
    EXPECT_FLOAT_EQ(rig.home().levelContainerHard->sizeDelta.y, c.darkHeight) << c.dark;
    // Every map has its card, and one "coming soon" card closes the list.
    EXPECT_EQ(rig.home().levelContainerClassic->node().childCount(), static_cast<std::size_t>(c.classic + 1));
  }
}

TEST(UIHomeManager, ANewPlayerHasOnlyTheFirstClassicCardOpen) {
  // No progress is stored, which is what makes this a new player.
  HomeRig rig([](GameManager& gm) { gm.classicLevelData.allMap = Maps(GameMode::CLASSIC, 4); });
  EXPECT_FALSE(rig.Card("levelClassic0").isLock);
  EXPECT_TRUE(rig.Card("levelClassic0").thisBut->interactable);
  for (const char* name : {"levelClassic1", "levelClassic2", "levelClassic3"}) {
    ButtonLevelMap& card = rig.Card(name);
    EXPECT_TRUE(card.isLock) << name;
    EXPECT_FALSE(card.thisBut->interactable) << name;
    // A locked card may have no picture at all; the null check lets that pass as not shown.
    EXPECT_FALSE(rig.Shown(card.lvImage ? &card.lvImage->node() : nullptr)) << name;
    EXPECT_FALSE(rig.Shown(card.bannerLevel.get())) << name;
    // The lock is drawn by three separate nodes, and all of them must be up.
    EXPECT_TRUE(rig.Shown(card.imgIMGLock.get()) && rig.Shown(card.imgICONLock.get()) && rig.Shown(card.imgMaskLock.get()));
  }
}

TEST(UIHomeManager, TheTestFlagLeavesLockedCardsPressable) {
  HomeRig rig([](GameManager& gm) {
    gm.classicLevelData.allMap = Maps(GameMode::CLASSIC, 3);
    gm.isTest = true;
  });
  // The flag changes whether the button can be pressed, not the lock itself, so a locked card
  // still looks locked.
  EXPECT_TRUE(rig.Card("levelClassic2").isLock);
  EXPECT_TRUE(rig.Card("levelClassic2").thisBut->interactable);
}

TEST(UIHomeManager, LevelLabelsCapTheStoredNumberAndFollowTheCatalogues) {
  HomeRig rig([](GameManager& gm) {
    gm.classicLevelData.allMap = Maps(GameMode::CLASSIC, 3);
    // Level 2 and 3 catalogues hold maps 0 and 1 only; map 2 stops at level 1... of a
    // catalogue that lacks it at level 3, it shows level 2.
    gm.classicLevelDataWLevel = {gm.classicLevelData, gm.classicLevelData, gm.classicLevelData};
    // Cuts Map2 out of the third level's catalogue; Map0 and Map1 stay, as they come first.
    gm.classicLevelDataWLevel[2].allMap.resize(2);
    // The highest level index, counted from 0, so a stored number above 2 is brought down to 2.
    engine::Prefs().SetInt(MyConst::KEY_LEVEL_COUNT, 2);
    // Stored numbers count from 0 and labels from 1. Map0's 5 is capped to 2 and reads Level 3;
    // Map1's 0 reads Level 1. Map2's 3 is capped to 2 as well, but the catalogue at index 2 lacks
    // it, so its label steps back to index 1 and reads Level 2.
    engine::Prefs().SetInt("LevelmapMap0CLASSIC", 5);
    engine::Prefs().SetInt("LevelmapMap1CLASSIC", 0);
    engine::Prefs().SetInt("LevelmapMap2CLASSIC", 3);
  });
  EXPECT_EQ(rig.Label("levelClassic0", "txtlvIndex"), "Level 3");
  EXPECT_EQ(rig.Label("levelClassic1", "txtlvIndex"), "Level 1");
  EXPECT_EQ(rig.Label("levelClassic2", "txtlvIndex"), "Level 2");
  // The card keeps the capped number, 2, even though its label stepped back: the missing catalogue
  // entry affects what is shown, not the progress held.
  EXPECT_EQ(rig.Card("levelClassic2").lvMapComplete, 2);
}

TEST(UIHomeManager, NamesLoseTheirModeWordsAndDarkNamesTheirFirstCharacter) {
  HomeRig rig([](GameManager& gm) {
    // Both mode words go, Time at the front and Pair at the end, which leaves Village.
    gm.classicLevelData.allMap = {Entry(GameMode::CLASSIC, "TimeVillagePair")};
    gm.hardLevelData.allMap = {Entry(GameMode::DARK, "DHarbour"), Entry(GameMode::DARK, "DCastle")};
    // Stored keys use the full catalogue name with its leading D; the shortening applies to the
    // label alone.
    engine::Prefs().SetString("SpecialMapDCastle", "Played");
    // Being played and being cleared are two separate keys, and the second decides the cleared
    // state when both are set.
    engine::Prefs().SetString("SpecialMapWinDCastle", "cleared");
  });
  EXPECT_EQ(rig.Label("levelClassic0", "txtlvName"), "Village");
  EXPECT_EQ(rig.Label("levelHard0", "txtlvName"), "Harbour");
  // A new dark map is drawn grey; a cleared one keeps its colours and shows its banner.
  EXPECT_EQ(rig.Card("levelHard0").stateSpecial, StateSpecialMap::NEW);
  EXPECT_TRUE(rig.Card("levelHard0").wantsDarkThumbnail());
  EXPECT_FALSE(rig.Card("levelHard1").wantsDarkThumbnail());
  EXPECT_EQ(rig.Card("levelHard1").stateSpecial, StateSpecialMap::CLEARED);
  EXPECT_TRUE(rig.Card("levelHard1").bannerState->activeSelf());
  EXPECT_TRUE(rig.Card("levelHard1").imgStateClear->activeSelf());
  // The banner shows either the cleared picture or a text, so the text is off here.
  EXPECT_FALSE(rig.Card("levelHard1").txtState->node().activeSelf());
}

TEST(UIHomeManager, SpecialCardsShowTryAgainOncePlayedAndNoBannerWhenNew) {
  HomeRig rig([](GameManager& gm) {
    gm.specialLevelData.allMap = {Entry(GameMode::SPECIAL, "Park"), Entry(GameMode::SPECIAL, "Market")};
    // The key is written for Market alone. Park has none, and that absence is what makes its card
    // new, with no banner.
    engine::Prefs().SetString("SpecialMapMarket", "Played");
  });
  EXPECT_FALSE(rig.Shown(rig.Card("levelSpecial0").bannerState.get()));
  ButtonLevelMap& played = rig.Card("levelSpecial1");
  EXPECT_TRUE(rig.Shown(played.bannerState.get()));
  EXPECT_EQ(played.txtState->text, "Try Again");
  EXPECT_FALSE(rig.Shown(played.imgStateClear.get()));
  // Special cards report their state through bannerState, so the level banner used by classic
  // cards stays hidden.
  EXPECT_FALSE(rig.Shown(played.bannerLevel.get()));
}

TEST(UIHomeManager, ComingBackAfterSpecialPlayOpensTheLevelLists) {
  HomeRig rig([](GameManager& gm) { gm.UIHomeIndex = 3; });
  // The 3 left by special play is turned into 2, the level lists, and written back to the game
  // manager rather than just used for this opening.
  EXPECT_EQ(rig.gm().UIHomeIndex, 2);
  EXPECT_EQ(rig.home().currentIndex, 2);
  rig.engine.RunFor(0.5);
  // Compared exactly: half a second is enough for the slide to end, and it must end on the stored
  // position itself.
  EXPECT_EQ(rig.home().panels[2]->node().localPosition.x, rig.home().postOrigin.x);
  EXPECT_EQ(rig.home().panels[3]->node().localPosition.x, rig.home().postRight.x);
}

TEST(UIHomeManager, PanelSlidesPutLowerPanelsLeftAndHigherOnesRight) {
  HomeRig rig([](GameManager&) {});
  rig.engine.RunFor(0.1);  // the start has settled on the panel asked for
  rig.home().OnClickChangePanel(3);
  rig.engine.RunFor(0.5);
  EXPECT_EQ(rig.home().currentIndex, 3);
  // Panel 2 has a lower index than the chosen 3, so it rests on the left; in the test above, with
  // 2 chosen, panel 3 rests on the right.
  EXPECT_EQ(rig.home().panels[2]->node().localPosition.x, rig.home().postLeft.x);
  EXPECT_EQ(rig.home().panels[3]->node().localPosition.x, rig.home().postOrigin.x);
  // The chosen panel's button is enlarged to 1.08, and the one left behind must return to 1.
  EXPECT_FLOAT_EQ(rig.home().buttonPanels[3]->node().localScale.x, 1.08f);
  EXPECT_FLOAT_EQ(rig.home().buttonPanels[2]->node().localScale.x, 1.f);
  // A panel this screen does not have leaves the level lists up, and so does the calendar
  // while the daily content is switched off.
  rig.home().OnClickChangePanel(7);
  EXPECT_EQ(rig.home().currentIndex, 2);
  // The same index, 4, is asked for with the lock on and then off, so the flag is the sole
  // difference between falling back to 2 and opening the calendar.
  rig.gm().isLockDaily = true;
  rig.home().OnClickChangePanel(4);
  EXPECT_EQ(rig.home().currentIndex, 2);
  rig.gm().isLockDaily = false;
  rig.home().OnClickChangePanel(4);
  EXPECT_EQ(rig.home().currentIndex, 4);
}

TEST(UIHomeManager, ModeShowOpensThePairListAtOnceAndMarksItsTabASecondLater) {
  HomeRig rig([](GameManager& gm) { gm.modeShow = 1; });
  rig.engine.Frame();
  UIHomeManager& home = rig.home();
  EXPECT_TRUE(rig.Shown(&home.scrollLevelPair->node()));
  EXPECT_FALSE(rig.Shown(&home.scrollLevelClassic->node()));
  engine::Image* pairTab = home.buttonGameModes[1]->node().GetComponent<engine::Image>();
  // The list has switched already, but its tab still carries the unmarked picture.
  EXPECT_EQ(pairTab->picture, home.gameModeNone);
  // About 0.85 seconds in the tab is still unmarked; the next 0.2 pass the one-second point, and
  // it is marked.
  rig.engine.RunFor(0.85);
  EXPECT_EQ(pairTab->picture, home.gameModeNone);
  rig.engine.RunFor(0.2);
  EXPECT_EQ(pairTab->picture, home.gameModePair);
  EXPECT_EQ(home.buttonGameModes[0]->node().GetComponent<engine::Image>()->picture, home.gameModeNone);
  EXPECT_TRUE(rig.Shown(&home.scrollLevelPair->node()));
}

TEST(UIHomeManager, AnOutOfRangeModeShowLeavesTheClassicList) {
  HomeRig rig([](GameManager& gm) { gm.modeShow = 7; });
  // Runs past the second after which a tab is marked, so a late switch to a list that does not
  // exist would show too.
  rig.engine.RunFor(1.5);
  EXPECT_TRUE(rig.Shown(&rig.home().scrollLevelClassic->node()));
  EXPECT_FALSE(rig.Shown(&rig.home().scrollLevelPair->node()));
}

TEST(UIHomeManager, ACardWhoseMapIsMissingKeepsItsCataloguePictureWithOneLogLine) {
  HomeRig rig([](GameManager& gm) {
    gm.classicLevelData.allMap = {Entry(GameMode::CLASSIC, "Ghost", "no_such_map")};
    // A second card with the same missing map, in another list: the log line is due once for the
    // map, not once for each card.
    gm.specialLevelData.allMap = {Entry(GameMode::SPECIAL, "Ghost2", "no_such_map")};
  });
  rig.engine.RunFor(0.5);
  int lines = 0;
  // Taking the captured lines also empties the capture, so they can be counted once.
  for (const auto& line : engine::Log::TakeCaptured())
    if (line.text.find("no_such_map") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(rig.Card("levelClassic0").lvImage->picture.name(), "emoji:1f3e0");
  // A thumbnail that cannot be made must still leave the queue, or the count would never reach
  // zero.
  EXPECT_EQ(rig.home().thumbnailsPending(), 0u);
}

TEST(UIHomeManager, PressingACardSetsTheLevelAndLetsTheHeldGameSceneIn) {
  HomeRig rig([](GameManager& gm) {
    gm.specialLevelData.allMap = {Entry(GameMode::SPECIAL, "Park")};
    // Progress left from an earlier try, stored so that the press can be seen to remove it.
    engine::Prefs().SetInt("ParklvProgress", 3);
  });
  rig.engine.Frame();
  // The game scene is already being loaded behind the home screen and is held back until a card
  // lets it in.
  ASSERT_TRUE(rig.home().asyncOperation);
  rig.Card("levelSpecial0").OnClick();
  EXPECT_TRUE(rig.Shown(rig.home().panelLoad.get()));
  EXPECT_EQ(rig.gm().currentMode, GameMode::SPECIAL);
  EXPECT_EQ(rig.gm().lvSpecial, 0);
  // Written on the press, before the game scene opens, so a map that is left halfway still counts
  // as played.
  EXPECT_EQ(engine::Prefs().GetString("SpecialMapPark"), "Played");
  EXPECT_FALSE(engine::Prefs().HasKey("ParklvProgress"));
  // The loading panel stays for about a second: at 0.9 the home is still the active scene, and at
  // 1.1 the game has taken over.
  rig.engine.RunFor(0.9);
  EXPECT_EQ(rig.engine.scenes().activeScene()->buildIndex(), MyConst::SCENE_HOME);
  rig.engine.RunFor(0.2);
  EXPECT_EQ(rig.engine.scenes().activeScene()->buildIndex(), MyConst::SCENE_GAME);
}

TEST(UIHomeManager, ReInitAfterDarkPlayShowsThePairListAndMarksItsTab) {
  HomeRig rig([](GameManager& gm) {
    gm.classicLevelData.allMap = Maps(GameMode::CLASSIC, 2);
    // Pair and dark play share a tab here: returning from DARK leads to the pair list, at index 1.
    gm.currentMode = GameMode::DARK;
  });
  rig.engine.RunFor(0.2);
  rig.home().ReInit();
  // One frame is enough for both the list and its tab, unlike the opening through modeShow, where
  // the mark comes a second later.
  rig.engine.Frame();
  EXPECT_TRUE(rig.Shown(&rig.home().scrollLevelPair->node()));
  EXPECT_EQ(rig.home().buttonGameModes[1]->node().GetComponent<engine::Image>()->picture, rig.home().gameModePair);
  // The classic cards must still be there after ReInit, although their list is not the one on
  // show.
  EXPECT_NE(rig.Find("levelClassic1"), nullptr);
}

}  // namespace
