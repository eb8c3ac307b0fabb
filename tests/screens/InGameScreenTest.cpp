/*
 * Tests the in-game screen in two ways. The structural tests build it into a scene that never runs
 * and check node names, controller references, parent links and which parts start hidden. The
 * layout tests start a whole game through HudScene at four screen sizes, let the panels move in,
 * and compare screen rectangles. Those rectangles have y growing upwards, so a piece lies below
 * another when its yMax does not exceed the other's y.
 */
#include "scenes/InGameScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiCanvas.h"
#include "play/ItemFoundPopup.h"
#include "play/PanelTime.h"
#include "play/UIQuickProgress.h"
#include "screens/HudFixture.h"
#include "screens/PanelProgress.h"

namespace {

using testing_support::HudOptions;
using testing_support::HudScene;

// Built into a scene that is not running, as the scene manager builds it before it starts.
struct Built {
  // Members are built in this order and destroyed in reverse, so the engine exists before the
  // scene and outlasts it. The pointers in config and screen lead into the scene and are valid
  // only as long as this struct lives.
  testing_support::EngineWithScene env;
  engine::Scene scene{9, "Built"};
  GameConfig* config = nullptr;
  InGameScreen screen;
  Built() {
    // The configuration has to be in the scene before the screen is built, because the build fills
    // in some of its fields, such as uiContainer.
    config = &scene.CreateRoot("GameConfig").AddComponent<GameConfig>();
    screen = BuildInGameScreen(scene);
  }
  // Inactive nodes are found too, which the tests of hidden popups depend on.
  engine::Node* Find(const std::string& name) const { return screen.root->FindDeep(name); }
};

TEST(InGameScreen, EveryNamedNodeIsThere) {
  Built b;
  ASSERT_NE(b.screen.root, nullptr);
  EXPECT_EQ(b.screen.root->name, "UIManager");
  EXPECT_NE(b.screen.root->GetComponent<engine::UiCanvas>(), nullptr);
  for (const char* name :
       {"cvTop", "txtMapName", "panelProgress", "textProgressMap", "imgProgress", "txtProgress", "OnButtonHome",
        "btHint", "txtHintCount", "btCompass", "txtCompassCount", "btCompasCd", "btHighlight", "objHighlightAds", "cvBot",
        "panelBot", "originPost", "hiddenPost", "btHideBot", "ScrollControl", "objSpawn", "UIQuickProgress",
        "panelMask", "HidePanelMask", "panelNoInternet", "btCloseNoInternet", "panelIAPBooster", "panelOfferHour",
        "panelOfferCompass", "panelOfferMagnify", "imgBoosterOffers", "txtBoosterOffersTitle", "txtBoosterOffersDESC",
        "ButtonOfferBoosterFreeAds", "HidePanelIAPBooster", "specItemPopup", "CloseSpecialItemPopUp", "btChest",
        "imgBoosterReward"})
    EXPECT_NE(b.Find(name), nullptr) << name;
}

TEST(InGameScreen, TheControllerReferencesTheNodesOfTheirNames) {
  Built b;
  const UIManager& ui = *b.screen.ui;
  const TopBar::Refs& top = ui.topBar()->refs;
  const Boosters::Refs& boosters = ui.boosters()->refs;
  auto named = [](const engine::Node* node) { return node ? node->name : std::string("<none>"); };
  EXPECT_EQ(named(ui.refs.screenRoot.get()), "UIManager");
  EXPECT_EQ(named(&boosters.txtHintCount->node()), "txtHintCount");
  EXPECT_EQ(named(&boosters.txtCompassCount->node()), "txtCompassCount");
  EXPECT_EQ(named(&boosters.btHint->node()), "btHint");
  EXPECT_EQ(named(&boosters.btCompass->node()), "btCompass");
  EXPECT_EQ(named(&boosters.btHighlight->node()), "btHighlight");
  EXPECT_EQ(named(&ui.refs.btHideBot->node()), "btHideBot");
  EXPECT_EQ(named(boosters.btCompasCd.get()), "btCompasCd");
  EXPECT_EQ(named(boosters.objHighlightAds.get()), "objHighlightAds");
  EXPECT_EQ(named(&top.txtMapName->node()), "txtMapName");
  EXPECT_EQ(named(&top.textProgressMap->node()), "textProgressMap");
  EXPECT_EQ(named(&top.panelProgress->node()), "panelProgress");
  EXPECT_EQ(named(&top.panelProgress->imgProgress->node()), "imgProgress");
  EXPECT_EQ(named(&top.panelProgress->txtProgress->node()), "txtProgress");
  EXPECT_EQ(named(ui.foundFeedback()->refs.objSpawn.get()), "objSpawn");
  EXPECT_NE(ui.foundFeedback()->refs.objSpawn->GetComponent<ItemFoundPopup>(), nullptr);
  EXPECT_EQ(named(ui.refs.panelBot.get()), "panelBot");
  EXPECT_EQ(named(ui.refs.originPost.get()), "originPost");
  EXPECT_EQ(named(ui.refs.hiddenPost.get()), "hiddenPost");
  EXPECT_EQ(named(ui.refs.panelMask.get()), "panelMask");
  EXPECT_EQ(named(ui.refs.panelNoInternet.get()), "panelNoInternet");
  EXPECT_EQ(named(&boosters.panelIAPBooster->node()), "panelIAPBooster");
  EXPECT_EQ(named(boosters.panelOfferHour.get()), "panelOfferHour");
  EXPECT_EQ(named(boosters.panelOfferCompass.get()), "panelOfferCompass");
  EXPECT_EQ(named(boosters.panelOfferMagnify.get()), "panelOfferMagnify");
  EXPECT_EQ(named(ui.refs.specItemPopup.get()), "specItemPopup");
  EXPECT_EQ(named(top.btChest.get()), "btChest");
  EXPECT_EQ(named(&ui.tutorials()->refs.cvTop->node()), "cvTop");
  EXPECT_EQ(named(&ui.tutorials()->refs.cvBot->node()), "cvBot");
  ASSERT_NE(ui.refs.uiQuickProgress.get(), nullptr);
  // Compared by address and not by name: the quick progress must use the very panel that the top
  // bar fills, and a second node of the same name would not do.
  EXPECT_EQ(ui.refs.uiQuickProgress->panelProgress.get(), &top.panelProgress->node());
  EXPECT_EQ(named(&ui.refs.btHideBot->node().child(0)), "Icon") << "the toggle's first child is its arrow";
}

TEST(InGameScreen, TheControllersPartsSitBesideItOnTheRoot) {
  Built b;
  const UIManager& ui = *b.screen.ui;
  const std::vector<const engine::Component*> parts = {ui.topBar(), ui.boosters(), ui.foundFeedback(), ui.levelEnd(),
                                                       ui.tutorials()};
  for (const engine::Component* part : parts) {
    ASSERT_NE(part, nullptr);
    // The parts must share the controller's own node; one placed on a child would fail here even
    // though the controller could still refer to it.
    EXPECT_EQ(&part->node(), b.screen.root);
  }
}

TEST(InGameScreen, PopupsStartHiddenAndTheHalvesAreFadeGroups) {
  Built b;
  // activeSelf reads the node's own flag, so a popup that is hidden merely because its parent is
  // inactive does not pass.
  for (const char* name : {"objSpawn", "panelMask", "panelNoInternet", "panelIAPBooster", "specItemPopup",
                           "btCompasCd", "imgBoosterReward", "panelOfferHour", "panelOfferCompass", "panelOfferMagnify"})
    EXPECT_FALSE(b.Find(name)->activeSelf()) << name;
  EXPECT_NE(b.Find("panelIAPBooster")->GetComponent<engine::FadeGroup>(), nullptr);
}

TEST(InGameScreen, TheSceneConfigurationNamesTheScreenTemplatesAndObjects) {
  Built b;
  EXPECT_EQ(b.config->uiWrong, kWrongMarkTemplate);
  EXPECT_EQ(b.config->ToasText, kToastTemplate);
  EXPECT_EQ(b.config->uiContainer.get(), b.screen.root);
  EXPECT_EQ(b.config->imgBoosterReward.get(), b.Find("imgBoosterReward"));

  // A fresh registry holding just the HUD templates shows that both configured names are
  // registered by RegisterHudTemplates and do not depend on another set.
  engine::Templates templates;
  RegisterHudTemplates(templates);
  EXPECT_NE(templates.Find(b.config->uiWrong), nullptr);
  EXPECT_NE(templates.Find(b.config->ToasText), nullptr);
}

// Screen rectangles of the pieces that stay on screen during play, at one screen shape.
struct Shape {
  int width, height;
};

TEST(InGameScreen, TheClockOfTimedMapsStartsHiddenUnderTheTopBarAndTakesNoFinger) {
  Built b;
  ASSERT_NE(b.screen.timer, nullptr);
  const PanelTime::Refs& refs = b.screen.timer->refs;
  auto named = [](const engine::Node* node) { return node ? node->name : std::string("<none>"); };
  EXPECT_EQ(named(&b.screen.timer->node()), "PanelTime");
  EXPECT_EQ(named(b.screen.timer->node().parent()), "cvTop") << "hidden with the top half";
  EXPECT_EQ(named(&refs.txtTime->node()), "txtTime");
  EXPECT_EQ(named(refs.panelSpecial.get()), "panelSpecial");
  EXPECT_EQ(named(&refs.txtTimeSpecial->node()), "txtTimeSpecial");
  EXPECT_EQ(named(&refs.imgTimeRemain->node()), "imgTimeRemain");
  EXPECT_EQ(refs.imgTimeRemain->type, engine::ImageType::Filled);
  EXPECT_EQ(refs.panelTutTime.get(), b.Find("panelTutTime"));
  EXPECT_FALSE(refs.panel->activeSelf());
  EXPECT_FALSE(refs.panelSpecial->activeSelf());
  std::vector<engine::Graphic*> graphics;
  // The panel is inactive at this point, so inactive children are asked for explicitly; without
  // that the list could come back empty and the loop would check nothing.
  refs.panel->GetComponentsInChildren(graphics, true);
  // A graphic that is a raycast target would take the finger from whatever lies beneath it, so a
  // tap on the clock would not get through.
  for (const engine::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << g->node().name;
}

TEST(InGameScreen, TheClockSitsBelowTheTopBarClearOfTheBoosters) {
  for (const Shape s : {Shape{1080, 1920}, Shape{1536, 2048}, Shape{750, 1334}, Shape{1080, 2400}}) {
    HudOptions o;
    o.mode = GameMode::SPECIAL;
    o.width = s.width;
    o.height = s.height;
    // Runs after the boot scene and before the game scene loads, so the key is already stored when
    // the screen starts and the compass tutorial counts as done.
    o.beforeGame = [] { engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done"); };
    // Each shape gets a new game, because HudScene sets the screen size in its constructor, before
    // the screen is built.
    HudScene hud(o);
    PanelTime::instance->Init();
    hud.Run(1.5);
    auto rect = [&](const char* name) { return hud.Find(name)->GetComponent<engine::RectTransform>()->screenRect(); };
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    const engine::Rect clock = rect("panelSpecial");
    // The clock's top edge may not rise above the bar's bottom edge. Here and below, half a pixel
    // is allowed for rounding in the layout.
    EXPECT_LE(clock.yMax(), rect("topBar").y + 0.5f) << at;
    EXPECT_GE(clock.x, -0.5f) << at;
    // The clock has to end to the left of all three booster buttons, whatever their heights, so
    // the space beneath a button is ruled out as well.
    for (const char* button : {"btHint", "btCompass", "btHighlight"})
      EXPECT_LE(clock.xMax(), rect(button).x + 0.5f) << button << " " << at;
  }
}


TEST(InGameScreen, NothingOverlapsAndTheMapShowsBetweenTheBars) {
  for (const Shape s : {Shape{1080, 1920}, Shape{1536, 2048}, Shape{750, 1334}, Shape{1080, 2400}}) {
    HudOptions o;
    o.width = s.width;
    o.height = s.height;
    o.beforeGame = [] {
      engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
      engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 500);
    };
    HudScene hud(o);
    hud.Run(1.5);  // the bottom panel is in
    auto rect = [&](const char* name) { return hud.Find(name)->GetComponent<engine::RectTransform>()->screenRect(); };
    auto overlap = [](engine::Rect a, engine::Rect b) {
      // The comparisons are strict, so pieces that merely touch do not overlap: spans 0..100 and
      // 100..200 fail the test 100 < 100.
      return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    };
    const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
    const std::vector<const char*> pieces = {"topBar", "btHint", "btCompass", "btHighlight", "btHideBot", "ScrollControl"};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const engine::Rect r = rect(pieces[i]);
      EXPECT_GE(r.x, -0.5f) << pieces[i] << " " << at;
      EXPECT_LE(r.xMax(), static_cast<float>(s.width) + 0.5f) << pieces[i] << " " << at;
      EXPECT_GE(r.y, -0.5f) << pieces[i] << " " << at;
      EXPECT_LE(r.yMax(), static_cast<float>(s.height) + 0.5f) << pieces[i] << " " << at;
      // Starting at i + 1 compares each pair once and never a piece with itself: six pieces give
      // 15 pairs per shape.
      for (std::size_t j = i + 1; j < pieces.size(); ++j)
        EXPECT_FALSE(overlap(r, rect(pieces[j]))) << pieces[i] << " and " << pieces[j] << " " << at;
    }
    // The free height runs from the top edge of the hide button to the bottom edge of the top bar.
    // At 1080x1920 it must be more than 0.45 * 1920 = 864 pixels.
    const float mapHeight = rect("topBar").y - rect("btHideBot").yMax();
    EXPECT_GT(mapHeight, 0.45f * static_cast<float>(s.height)) << at;
  }
}

}  // namespace
