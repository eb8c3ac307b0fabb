// The level-end and tutorial panels as built into the in-game screen: their names, their
// wiring to the controller, and that each one, shown, fits every screen shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameScreenFixture.h"
#include "screens/PanelNewArea.h"

namespace {

using testing_support::GameRig;
using testing_support::RigOptions;

// Gives a missing node a printable name, so that an unset reference fails the comparison instead
// of crashing it.
std::string NameOf(const engine::Node* node) { return node ? node->name : "<none>"; }

TEST(LevelEndPanels, TheControllerReferencesTheNodesOfTheirNames) {
  GameRig rig;
  const UIManager& ui = rig.ui();
  const LevelEndPopups::Refs& end = ui.levelEnd()->refs;
  const Tutorials::Refs& tut = ui.tutorials()->refs;
  const std::vector<std::pair<const engine::Node*, const char*>> refs = {
      {end.popupWin.get(), "popupWin"},
      {&end.imgNextWorld->node(), "imgNextWorld"},
      {&end.txtMapNameMap2->node(), "txtMapNameMap2"},
      {end.panelWinClassicLv1.get(), "panelWinClassicLv1"},
      {end.panelWinClassicLv2.get(), "panelWinClassicLv2"},
      {&end.txtTextLevelPanelWinClassic.at(0)->node(), "txtTextLevelPanelWinClassic"},
      {&end.txtTextLevelPanelWinClassic.at(1)->node(), "txtTextLevelPanelWinClassic"},
      {end.transToastWinclassic.get(), "transToastWinclassic"},
      {end.popupTime.get(), "popupTime"},
      {&end.txtLevelTimeComplete->node(), "txtLevelTimeComplete"},
      {end.popupPairWin.get(), "popupPairWin"},
      {end.popupTimeLost.get(), "popupTimeLost"},
      {&end.txtTittlePopupTimeLost->node(), "txtTittlePopupTimeLost"},
      {&end.imtImagePopupTimeLost->node(), "imtImagePopupTimeLost"},
      {&end.txtAddTimeBooster->node(), "txtAddTimeBooster"},
      {&end.txtHourCount->node(), "txtHourCount"},
      {&end.panelNewArea->node(), "panelNewArea"},
      {&end.panelNewArea->imgNewArea->node(), "imgNewArea"},
      {&end.panelNewArea->btUnlockNewArea->node(), "btUnlockNewArea"},
      {tut.panelTutClassic1.get(), "panelTutClassic1"},
      {tut.panelTutClassic.get(), "panelTutClassic"},
      {tut.step1.get(), "step1"},
      {tut.step2.get(), "step2"},
      {tut.cutoutObj.get(), "cutoutObj"},
      {tut.panelNewBooster.get(), "panelNewBooster"},
      {tut.cutoutNewBooster.get(), "cutoutNewBooster"},
      {tut.cutoutCompass.get(), "cutoutCompass"},
      {tut.postCompassTut.get(), "postCompassTut"},
      {tut.uiTutArrow.get(), "uiTutArrow"},
      {tut.panelNewBooster_Highlight.get(), "panelNewBooster_Highlight"},
      {tut.cutoutNewBooster_Highlight.get(), "cutoutNewBooster_Highlight"},
      {tut.cutoutHighlight.get(), "cutoutHighlight"},
      {tut.panelTutPair.get(), "panelTutPair"},
      {tut.panelTutTime.get(), "panelTutTime"},
  };
  for (const auto& [node, name] : refs) {
    EXPECT_EQ(NameOf(node), name);
    if (node) {
      // The lookup goes by name from the screen's root, so it shows that a node of this name is
      // there. The two txtTextLevelPanelWinClassic labels share one name and are told apart only
      // by their index in the refs.
      EXPECT_TRUE(ui.refs.screenRoot->FindDeep(node->name)) << name << " is under the in-game screen";
    }
  }
  EXPECT_EQ(end.txtAddTimeBooster->node().parent()->name, "ActiveAddTimeBooster") << "the seconds are on the add button";
  EXPECT_EQ(NameOf(tut.postCompassTut->parent()), "btCompass") << "the compass spotlight goes onto the button";
}

TEST(LevelEndPanels, EverythingStartsHidden) {
  GameRig rig;
  const LevelEndPopups::Refs& end = rig.ui().levelEnd()->refs;
  const Tutorials::Refs& tut = rig.ui().tutorials()->refs;
  for (const engine::Weak<engine::Node>& node :
       {end.popupWin, end.panelWinClassicLv1, end.panelWinClassicLv2, end.popupTime, end.popupPairWin, end.popupTimeLost,
        tut.panelTutClassic1, tut.panelTutClassic, tut.panelNewBooster, tut.cutoutNewBooster, tut.uiTutArrow,
        tut.panelNewBooster_Highlight, tut.cutoutNewBooster_Highlight, tut.panelTutPair, tut.panelTutTime})
    EXPECT_FALSE(node->activeInHierarchy()) << node->name;
  // This panel is held as a component, not as a node, so it cannot join the list above and is
  // asked through its node.
  EXPECT_FALSE(end.panelNewArea->node().activeInHierarchy());
}

// Every panel, shown on its own: inside the screen, its buttons apart and big enough for a
// thumb, its texts legible and fitting their boxes, and nothing missing on the way.
TEST(LevelEndPanels, EachPanelFitsEveryScreenShape) {
  // One row of the table: the node to look up, the mode the rig starts in, and the call that
  // brings the panel up.
  struct Panel {
    const char* name;
    GameMode mode;
    std::function<void(UIManager&)> show;
  };
  // The rows go through the controller's own calls, except the last four, which simply switch
  // their panel on. A new panel needs a row here to be measured on the four shapes.
  const std::vector<Panel> panels = {
      {"popupWin", GameMode::CLASSIC, [](UIManager& ui) { ui.ShowPopupWin(); }},
      {"panelWinClassicLv1", GameMode::CLASSIC, [](UIManager& ui) { ui.ShowPanelWinClassicLevel1(); }},
      {"panelWinClassicLv2", GameMode::CLASSIC, [](UIManager& ui) { ui.ShowPanelWinClassicLevel2(); }},
      {"popupTime", GameMode::TIME, [](UIManager& ui) { ui.ShowPopupTime(); }},
      {"popupPairWin", GameMode::PAIR, [](UIManager& ui) { ui.ShowPopupPairWin(); }},
      {"popupTimeLost", GameMode::SPECIAL, [](UIManager& ui) { ui.ShowPopupTimeLost(); }},
      {"panelNewArea", GameMode::CLASSIC, [](UIManager& ui) { ui.ShowPanelNewArea("emoji:1f3f0", {}); }},
      {"PopupWinSpecial", GameMode::SPECIAL, [](UIManager& ui) { ui.ShowPopupWinSpecial(); }},
      {"PopupHomeSpecial", GameMode::DARK, [](UIManager& ui) { ui.OnButtonHome(); }},
      {"PopupTutSpecial", GameMode::SPECIAL, [](UIManager& ui) { ui.ShowpopupTutSpecial(); }},
      {"panelTutClassic1", GameMode::CLASSIC, [](UIManager& ui) { ui.ShowPanelTutClassic(); }},
      {"step1", GameMode::CLASSIC, [](UIManager& ui) { ui.ActiveStep1ClassicTut(); }},
      {"step2", GameMode::CLASSIC,
       [](UIManager& ui) {
         // Step two is opened from the state that step one leaves, so both calls are needed, in
         // this order.
         ui.ActiveStep1ClassicTut();
         ui.ActiveStep2ClassicTut();
       }},
      {"panelNewBooster", GameMode::CLASSIC,
       [](UIManager& ui) { ui.tutorials()->refs.panelNewBooster->SetActive(true); }},
      {"panelNewBooster_Highlight", GameMode::CLASSIC,
       [](UIManager& ui) { ui.tutorials()->refs.panelNewBooster_Highlight->SetActive(true); }},
      {"panelTutPair", GameMode::PAIR, [](UIManager& ui) { ui.tutorials()->refs.panelTutPair->SetActive(true); }},
      {"panelTutTime", GameMode::TIME, [](UIManager& ui) { ui.tutorials()->refs.panelTutTime->SetActive(true); }},
  };
  struct Shape {
    int width, height;
  };
  // Half a pixel of slack on each side lets neighbours touch after rounding. A button ending at
  // 100 and one starting at 99.7 count as apart, because 99.7 is not below 99.5; one starting at
  // 99 overlaps on that axis.
  auto overlap = [](engine::Rect a, engine::Rect b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
  };
  engine::Log::StartCapture();
  // Width to height runs from 3:4 (1536x2048) through about 9:16 (1080x1920 and 750x1334) to 9:20
  // (1080x2400), so both a wide and a very tall screen are covered.
  for (const Shape s : {Shape{1080, 1920}, Shape{1536, 2048}, Shape{750, 1334}, Shape{1080, 2400}}) {
    for (const Panel& p : panels) {
      const std::string at = std::string(p.name) + " " + std::to_string(s.width) + "x" + std::to_string(s.height);
      RigOptions o;
      o.mode = p.mode;
      // Classic rows start as a first run, the other modes with the tutorial behind them.
      o.tutorialDone = p.mode != GameMode::CLASSIC;
      // A new rig for each pair of shape and panel, so that no panel opened earlier lies under the
      // one being measured.
      GameRig rig(o);
      // Set once the rig stands and before the panel opens; the screen has to follow the new size
      // by the time Settle() returns.
      engine::Screen::SetSize(s.width, s.height);
      // Drops what building the rig logged, so the check at the end of the loop judges only the
      // showing of this panel.
      engine::Log::TakeCaptured();
      p.show(rig.ui());
      rig.Settle();
      engine::Node* panel = rig.ui().refs.screenRoot->FindDeep(p.name);
      ASSERT_NE(panel, nullptr) << at;
      // Finding the node is not enough, as hidden panels are found too; measuring one that never
      // opened would say nothing.
      ASSERT_TRUE(panel->activeInHierarchy()) << at;

      std::vector<engine::Button*> buttons;
      panel->GetComponentsInChildren(buttons);
      // Works both ways: step1 must have no button, and every other panel must have at least one,
      // so that the player has something to press.
      EXPECT_EQ(buttons.empty(), std::string(p.name) == "step1") << at << ": only the first step has no button";
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect r = buttons[i]->node().GetComponent<engine::RectTransform>()->screenRect();
        const std::string name = buttons[i]->node().name + " in " + at;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_LE(r.xMax(), static_cast<float>(s.width)) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.yMax(), static_cast<float>(s.height)) << name;
        // The thumb size is judged on the transform's own size, not on the screen rectangle used
        // for the edges and overlaps. The smaller side counts, so a wide but flat button fails.
        const engine::Vec2 size = buttons[i]->node().GetComponent<engine::RectTransform>()->size();
        EXPECT_GE(std::min(size.x, size.y), engine::Button::kMinSize) << name;
        // Starting at i + 1 compares each pair once and no button with itself: three buttons give
        // 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(overlap(r, buttons[j]->node().GetComponent<engine::RectTransform>()->screenRect()))
              << name << " and " << buttons[j]->node().name;
      }
      std::vector<engine::Text*> texts;
      panel->GetComponentsInChildren(texts);
      for (const engine::Text* t : texts) {
        // A label without text has nothing to read or to overflow its box.
        if (t->text.empty()) continue;
        const std::string name = t->node().name + " \"" + t->text + "\" in " + at;
        EXPECT_GE(t->fontSize, engine::Text::kMinFontSize) << name;
        const engine::Vec2 room = t->node().GetComponent<engine::RectTransform>()->size();
        const engine::Vec2 needs = t->PreferredSize();
        // One unit of slack absorbs rounding: a box 200 wide accepts a text that needs 201, but
        // not 202.
        EXPECT_LE(needs.x, room.x + 1) << name;
        EXPECT_LE(needs.y, room.y + 1) << name;
      }
      // Anything above or beside Info fails the panel, so a warning logged while it opens counts
      // as much as a bad layout.
      for (const engine::LogLine& line : engine::Log::TakeCaptured())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text << " (" << at << ")";
    }
  }
  engine::Log::StopCapture();
  // The screen size is global and outlives this test, so the usual portrait size is put back.
  engine::Screen::SetSize(1080, 1920);
}

}  // namespace
