// The level-end popups of the in-game screen, the new-area panel and the template popups,
// as the scene editor would have authored them. Every node the controller names carries
// that exact name; a button known only by its command is named after the command, and
// bound to the screen's command of that name.
#include <string>

#include "platform/Template.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InGameScreen.h"
#include "scenes/PopupLook.h"
#include "scenes/SceneBinding.h"
#include "screens/PanelNewArea.h"
#include "screens/PopupHomeSpecial.h"
#include "screens/PopupTutSpecial.h"
#include "screens/PopupWinSpecial.h"
#include "screens/UIManager.h"
#include "screens/ingame/LevelEndPopups.h"

namespace {

namespace kit = engine::kit;
using engine::Vec2;

// With this width the shared sizes work out: two half buttons at x -215 and 215 span 2 * 215 + 410
// = 840, which leaves 40 units free at each side and 20 between the two. The 820-wide texts leave
// 50 at each side. Check these sums before changing it.
constexpr float kDialogWidth = 920;
constexpr Vec2 kWideButton{700, 160};
constexpr Vec2 kHalfButton{410, 150};
constexpr float kHalfX = 215;  // a pair of half buttons side by side
constexpr const char* kGoOn = "emoji:1f680";
constexpr Vec2 kRound{150, 150};
constexpr float kClassicHeight = 1220;  // both classic panels, the second one exactly over the first

// A popup hidden until its controller shows it: the veil, and the dialog on it.
engine::Node& Popup(engine::Node& screen, const std::string& name) {
  // The node is switched off before the caller adds the dialog, so everything built under it stays
  // hidden. Callers keep this outer node, or its component, in the refs, because switching it
  // takes the veil and the dialog together.
  engine::Node& popup = look::Overlay(screen, name);
  popup.SetActive(false);
  return popup;
}

// Sparkles around a big emoji at the top of a dialog.
void Trophy(engine::Node& dialog, std::string_view emoji, float size = 280) {
  // The three icons hang from the middle of the dialog's top edge. `size` changes the big emoji
  // alone; the sparkles keep their places and sizes, so a much larger emoji would run into them.
  kit::Icon(dialog, "imgTrophy", emoji, {{0.5f, 1}, {0, -120}, {size, size}});
  kit::Icon(dialog, "imgSparkleLeft", "emoji:2728", {{0.5f, 1}, {-250, -170}, {110, 110}});
  kit::Icon(dialog, "imgSparkleRight", "emoji:2728", {{0.5f, 1}, {250, -230}, {90, 90}});
}

// Fills three refs: the picture of the next map, its name, which starts empty, and the popup's
// outer node. The rest of the dialog is fixed text and icons that nothing here keeps a reference
// to.
void BuildPopupWin(LevelEndPopups::Refs& refs, UIManager& ui, engine::Node& screen) {
  engine::Node& popup = Popup(screen, "popupWin");
  engine::Node& dialog = look::Dialog(popup, "dialogWin", {kDialogWidth, 1260}).node();
  look::Ribbon(dialog, "txtTitleWin", "WELL DONE!", kit::kGreen);
  kit::Icon(dialog, "imgStarLeft", "emoji:2b50", {{0.5f, 1}, {-200, -150}, {130, 130}});
  kit::Icon(dialog, "imgStarMiddle", "emoji:1f31f", {{0.5f, 1}, {0, -110}, {180, 180}});
  kit::Icon(dialog, "imgStarRight", "emoji:2b50", {{0.5f, 1}, {200, -150}, {130, 130}});
  look::Body(dialog, "txtNextMap", "A new map is waiting for you:", {{0.5f, 1}, {0, -320}, {820, 70}}, 48);
  refs.imgNextWorld = look::Framed(dialog, "imgNextWorld", "emoji:1f5fa", {{0.5f, 1}, {0, -410}, {640, 420}});
  refs.txtMapNameMap2 = kit::Label(dialog, "txtMapNameMap2", "", {{0.5f, 1}, {0, -850}, {820, 80}}, 60, kit::kInk);
  // Bind hands back the button it was given, so a button can be made and wired in one expression.
  // The listener it adds holds the UIManager weakly and does nothing once that is gone.
  Bind(look::IconTextButton(dialog, "ReplayOnWin", "emoji:1f501", "Replay", {{0.5f, 0}, {-kHalfX, 60}, kHalfButton},
                            kit::kBlue),
       ui, &UIManager::ReplayOnWin);
  Bind(look::IconTextButton(dialog, "RetryOnWin", kGoOn, "Next Map", {{0.5f, 0}, {kHalfX, 60}, kHalfButton}),
       ui, &UIManager::RetryOnWin);
  refs.popupWin = popup;
}

// The round home button at the lower left of a dialog.
engine::Button& HomeButton(engine::Node& dialog, const std::string& name, UIManager& ui, void (UIManager::*command)()) {
  // The command is a parameter because the popups go home by different ones: both classic panels
  // use OnButtonHome, while the time and pair popups each pass their own.
  return Bind(kit::IconButton(dialog, name, "emoji:1f3e0", {{0.5f, 0}, {-300, 50}, kRound}, kit::kBlue), ui, command);
}

// Returns the dialog, where the caller puts the contents, and not the outer panel. Dialog adds its
// panel directly under the node it is given, so the caller reaches the outer panel with parent().
// A node put between the two would break that.
engine::Node& ClassicPanel(LevelEndPopups::Refs& refs, engine::Node& screen, const std::string& name, float height) {
  engine::Node& panel = Popup(screen, name);
  engine::Node& dialog = look::Dialog(panel, "dialog" + name, {kDialogWidth, height}).node();
  // Both panels add their title to the same list, so the order of the calls is the order in the
  // list: Lv1 first, Lv2 second. Building again into the same refs would append two more titles
  // instead of replacing these.
  refs.txtTextLevelPanelWinClassic.emplace_back(
      look::Ribbon(dialog, "txtTextLevelPanelWinClassic", "LEVEL 1 COMPLETE", kit::kGreen));
  return dialog;
}

// The first panel offers the next level, the two other modes, home and a way on to the second
// panel. The second offers the special and dark maps, home and the next level. Each is finished
// before the other is begun, since both use the shared title list.
void BuildClassicPanels(LevelEndPopups::Refs& refs, UIManager& ui, engine::Node& screen) {
  engine::Node& lv1 = ClassicPanel(refs, screen, "panelWinClassicLv1", kClassicHeight);
  Trophy(lv1, "emoji:1f3c6");
  look::Body(lv1, "txtPlayNext", "Great finding! How would you like to play next?", {{0.5f, 1}, {0, -430}, {820, 130}});
  Bind(look::IconTextButton(lv1, "NextLevelClassic", kGoOn, "Next Level", {{0.5f, 1}, {0, -600}, kWideButton}),
       ui, &UIManager::NextLevelClassic);
  // The "no such mode yet" toast appears over the trophy, clear of the buttons.
  refs.transToastWinclassic = kit::Box(lv1, "transToastWinclassic", {{0.5f, 1}, {0, -260}, {10, 10}}).node();
  // The text is 46 instead of the default 52 because a half button has little room: at a height of
  // 150 the emoji takes 150 * 0.58 = 87 units, and the label gives up 87 + 12 = 99 of its width.
  Bind(look::IconTextButton(lv1, "ChangeToTimeMode", "emoji:23f1", "Time Mode",
                            {{0.5f, 1}, {-kHalfX, -800}, kHalfButton}, kit::kOrange, 46),
       ui, &UIManager::ChangeToTimeMode);
  Bind(look::IconTextButton(lv1, "ChangeToPairMode", "emoji:1f46f", "Pair Mode",
                            {{0.5f, 1}, {kHalfX, -800}, kHalfButton}, kit::kPurple, 46),
       ui, &UIManager::ChangeToPairMode);
  HomeButton(lv1, "OnButtonHome", ui, &UIManager::OnButtonHome);
  // Opening the second panel closes this one (a binding of the scene).
  const engine::Weak<UIManager> target(ui);
  // The parent of the dialog is the whole panel with its veil. Hiding just the dialog would leave
  // the dim veil on the screen, still catching fingers.
  const engine::Weak<engine::Node> panel(lv1.parent());
  // Bind runs commands of one target, and this click acts on two objects, so the listener is
  // written out. Both are held weakly and tested at the click.
  look::IconTextButton(lv1, "ShowPanelWinClassicLevel2", "emoji:1f5fa", "More Maps", {{0.5f, 0}, {90, 50}, {520, 150}},
                       kit::kBlue)
      .AddListener([target, panel] {
        // Without the UIManager the click stops here and the first panel stays open, so the player
        // is not left with neither panel. The second panel is asked for first and the first one
        // hidden afterwards.
        if (!target) return;
        target->ShowPanelWinClassicLevel2();
        if (panel) panel->SetActive(false);
      });
  refs.panelWinClassicLv1 = lv1.parent();

  // Built after the first panel and with the same height, so its dialog covers the first one's
  // exactly while both are shown.
  engine::Node& lv2 = ClassicPanel(refs, screen, "panelWinClassicLv2", kClassicHeight);
  Trophy(lv2, "emoji:1f3c5", 260);
  look::Body(lv2, "txtOtherMaps", "Fancy a different kind of hunt?", {{0.5f, 1}, {0, -410}, {820, 90}});
  // Two wide buttons, 190 units apart and 160 high, leave a gap of 30 between them. Another button
  // in this column needs the same step of 190 and a taller dialog, as the bottom row is anchored
  // to the lower edge.
  Bind(look::IconTextButton(lv2, "ShowHomeSpecial", "emoji:1f388", "Special Maps", {{0.5f, 1}, {0, -530}, kWideButton},
                            kit::kRed),
       ui, &UIManager::ShowHomeSpecial);
  Bind(look::IconTextButton(lv2, "ShowHomeDark", "emoji:1f319", "Dark Maps", {{0.5f, 1}, {0, -720}, kWideButton},
                            kit::kNavy),
       ui, &UIManager::ShowHomeDark);
  // This name, and NextLevelClassic below, occur in both classic panels. Code that looks a button
  // up by name has to start from the right panel, since the name alone does not tell the two
  // apart.
  HomeButton(lv2, "OnButtonHome", ui, &UIManager::OnButtonHome);
  Bind(look::IconTextButton(lv2, "NextLevelClassic", kGoOn, "Next Level", {{0.5f, 0}, {90, 50}, {520, 150}}),
       ui, &UIManager::NextLevelClassic);
  refs.panelWinClassicLv2 = lv2.parent();
}

// Keeps the title in the refs because its text carries a level number. The main button sits in the
// middle, with home and the switch to pair mode in the bottom row.
void BuildPopupTime(LevelEndPopups::Refs& refs, UIManager& ui, engine::Node& screen) {
  engine::Node& popup = Popup(screen, "popupTime");
  engine::Node& dialog = look::Dialog(popup, "dialogTime", {kDialogWidth, 1160}).node();
  refs.txtLevelTimeComplete = look::Ribbon(dialog, "txtLevelTimeComplete", "Level 1 complete", kit::kBlue);
  Trophy(dialog, "emoji:23f1", 260);
  look::Body(dialog, "txtBeatClock", "You beat the clock! Ready for a faster round?",
             {{0.5f, 1}, {0, -410}, {820, 130}});
  Bind(look::IconTextButton(dialog, "ReplayWinTimeMode", kGoOn, "Next Level", {{0.5f, 1}, {0, -580}, kWideButton}),
       ui, &UIManager::ReplayWinTimeMode);
  HomeButton(dialog, "ButtonHomeOnWinTimeMode", ui, &UIManager::ButtonHomeOnWinTimeMode);
  // At x 90 and 520 wide, this button starts at -170, while the round home button at -300 ends at
  // -225. That leaves 55 units between them, and the right end at 350 stays inside the dialog's
  // half width of 460.
  Bind(look::IconTextButton(dialog, "ButtonPairOnWinTimeMode", "emoji:1f46f", "Pair Mode",
                            {{0.5f, 0}, {90, 50}, {520, 150}}, kit::kPurple),
       ui, &UIManager::ButtonPairOnWinTimeMode);
  refs.popupTime = popup;
}

// Laid out with the same offsets as the time popup, so a change to one usually belongs in the
// other. The title is fixed here, so the outer node is the one ref to fill.
void BuildPopupPairWin(LevelEndPopups::Refs& refs, UIManager& ui, engine::Node& screen) {
  engine::Node& popup = Popup(screen, "popupPairWin");
  engine::Node& dialog = look::Dialog(popup, "dialogPairWin", {kDialogWidth, 1160}).node();
  look::Ribbon(dialog, "txtTitlePairWin", "ALL PAIRS MATCHED", kit::kPurple);
  Trophy(dialog, "emoji:1f46f", 260);
  look::Body(dialog, "txtPairsFound", "Every twin found its match. Sharp eyes!", {{0.5f, 1}, {0, -410}, {820, 130}});
  Bind(look::IconTextButton(dialog, "NextLeveWinPairMode", kGoOn, "Next Level", {{0.5f, 1}, {0, -580}, kWideButton}),
       ui, &UIManager::NextLeveWinPairMode);
  HomeButton(dialog, "ButtonHomeOnWinPairMode", ui, &UIManager::ButtonHomeOnWinPairMode);
  Bind(look::IconTextButton(dialog, "ButtonTimeOnWinPairMode", "emoji:23f1", "Time Mode",
                            {{0.5f, 0}, {90, 50}, {520, 150}}, kit::kOrange),
       ui, &UIManager::ButtonTimeOnWinPairMode);
  refs.popupPairWin = popup;
}

// Unlike the win popups, this one hands over its title, picture, button label and badge as well,
// so all four can be changed after building.
void BuildPopupTimeLost(LevelEndPopups::Refs& refs, UIManager& ui, engine::Node& screen) {
  engine::Node& popup = Popup(screen, "popupTimeLost");
  engine::Node& dialog = look::Dialog(popup, "dialogTimeLost", {kDialogWidth, 1160}).node();
  refs.txtTittlePopupTimeLost = look::Ribbon(dialog, "txtTittlePopupTimeLost", "Time out", kit::kRed);
  refs.imtImagePopupTimeLost =
      look::Framed(dialog, "imtImagePopupTimeLost", "emoji:23f0", {{0.5f, 1}, {0, -120}, {560, 380}});
  look::Body(dialog, "txtMoreTime", "The clock ran out! Add some time and keep searching?",
             {{0.5f, 1}, {0, -530}, {820, 130}});
  engine::Button& add = Bind(look::IconTextButton(dialog, "ActiveAddTimeBooster", "emoji:23f3", "+100 sec",
                                                  {{0.5f, 1}, {0, -700}, {640, 170}}, kit::kGreen, 60),
                             ui, &UIManager::ActiveAddTimeBooster);
  // IconTextButton finds the label under the same name to make room for the emoji, so the renaming
  // has to wait until the button is built. After it, a search of this button for "Label" no longer
  // finds this text.
  engine::Node* label = add.node().Find("Label");
  label->name = "txtAddTimeBooster";
  refs.txtAddTimeBooster = label->GetComponent<engine::Text>();
  // The badge is a child of the button and anchored to its upper right corner, so it moves, shows
  // and hides with the button.
  refs.txtHourCount = kit::Badge(add.node(), "txtHourCount", "0", {{1, 1}, {24, 24}, {96, 96}});
  Bind(kit::TextButton(dialog, "ButtonMissout", "Give Up", {{0.5f, 0}, {0, 60}, {480, 140}}, kit::kRed),
       ui, &UIManager::ButtonMissout);
  refs.popupTimeLost = popup;
}

// Needs no UIManager, because the PanelNewArea component on the outer node owns the picture and
// the button. The ref takes that component, not the node as the other popups do.
void BuildPanelNewArea(LevelEndPopups::Refs& refs, engine::Node& screen) {
  engine::Node& panel = Popup(screen, "panelNewArea");
  auto& area = panel.AddComponent<PanelNewArea>();
  engine::Node& dialog = look::Dialog(panel, "dialogNewArea", {kDialogWidth, 1080}).node();
  look::Ribbon(dialog, "txtTitleNewArea", "NEW AREA UNLOCKED!", kit::kOrange);
  area.imgNewArea = look::Framed(dialog, "imgNewArea", "emoji:1f5fa", {{0.5f, 1}, {0, -120}, {720, 480}});
  look::Body(dialog, "txtNewArea", "A new part of the map is open. More items are hiding there!",
             {{0.5f, 1}, {0, -630}, {820, 130}});
  // Its action is the one the latest showing gave it.
  area.btUnlockNewArea =
      look::IconTextButton(dialog, "btUnlockNewArea", "emoji:1f9ed", "Explore", {{0.5f, 0}, {0, 60}, kWideButton});
  refs.panelNewArea = area;
}

// ---- Template popups ----

// A template copy's root is its own veil, filling the in-game screen.
void Veil(engine::Node& root) {
  // The rectangle comes first because the dialog is anchored inside it. Unlike Popup, this works
  // on a root that already exists and leaves it active.
  root.AddComponent<engine::RectTransform>().Stretch();
  root.AddComponent<engine::Image>().color = look::kDim;
}

// The three win titles are stored on the component as data, and the ribbon starts with a general
// one. Title and picture are kept as refs, so one template serves all three kinds of challenge.
void FillPopupWinSpecial(engine::Node& root) {
  Veil(root);
  auto& popup = root.AddComponent<PopupWinSpecial>();
  popup.balloonWin = "Balloons Popped!";
  popup.thiefWin = "Thieves Caught!";
  popup.bendyWin = "Bendies Found!";
  engine::Node& dialog = look::Dialog(root, "dialogWinSpecial", {kDialogWidth, 1080}).node();
  popup.txtTittle = look::Ribbon(dialog, "txtTittle", "Challenge Complete!", kit::kGreen);
  popup.imgWinPop = look::Framed(dialog, "imgWinPop", "emoji:1f3c6", {{0.5f, 1}, {0, -130}, {720, 480}});
  kit::Icon(dialog, "imgStarLeft", "emoji:2b50", {{0.5f, 1}, {-330, -560}, {120, 120}});
  kit::Icon(dialog, "imgStarRight", "emoji:2b50", {{0.5f, 1}, {330, -560}, {120, 120}});
  look::Body(dialog, "txtWinSpecial", "You did it!", {{0.5f, 1}, {0, -650}, {820, 100}}, 60);
  // The target is the component on this same root, so the button works without the UIManager and
  // its listener falls silent when the popup is gone.
  Bind(look::IconTextButton(dialog, "GoHome", "emoji:1f3e0", "Home", {{0.5f, 0}, {0, 60}, kWideButton}), popup,
       &PopupWinSpecial::GoHome);
}

// The two buttons are handed to the component without any listener, so until it binds them a press
// on either does nothing.
void FillPopupHomeSpecial(engine::Node& root) {
  Veil(root);
  auto& popup = root.AddComponent<PopupHomeSpecial>();
  engine::Node& dialog = look::Dialog(root, "dialogHomeSpecial", {kDialogWidth, 860}).node();
  look::Ribbon(dialog, "txtTitleHome", "Leave the Level?", kit::kOrange);
  kit::Icon(dialog, "imgPaused", "emoji:23f8", {{0.5f, 1}, {0, -120}, {220, 220}});
  look::Body(dialog, "txtLeave", "The clock is paused. If you leave now, this try is over.",
             {{0.5f, 1}, {0, -370}, {820, 150}});
  // Bound when the popup shows.
  popup.btNo = kit::TextButton(dialog, "btNo", "Stay", {{0.5f, 0}, {-kHalfX, 60}, kHalfButton}, kit::kGreen);
  popup.btYes = kit::TextButton(dialog, "btYes", "Leave", {{0.5f, 0}, {kHalfX, 60}, kHalfButton}, kit::kRed);
}

// Holds a title and a description for each of the three kinds, and one text, picture and button to
// show them with. The description is built empty, so a copy that is not set up shows a blank space
// under the picture.
void FillPopupTutSpecial(engine::Node& root) {
  Veil(root);
  auto& popup = root.AddComponent<PopupTutSpecial>();
  popup.tittleBallon = "Balloon Pop";
  popup.descBalloon = "Balloons are tucked all over the scene. Pop every one before the time runs out!";
  popup.tittleThief = "Thief Hunt";
  popup.descThief = "Sneaky thieves are hiding in the crowd. Catch them all before the clock stops!";
  popup.tittleBendy = "Bendy Hunt";
  popup.descBendy = "Bendy figures blend into the scenery. Spot every one of them before time is up!";
  engine::Node& dialog = look::Dialog(root, "dialogTutSpecial", {kDialogWidth, 1200}).node();
  popup.txtTittle = look::Ribbon(dialog, "txtTittle", "Special Map", kit::kPurple);
  popup.imgPop = look::Framed(dialog, "imgPop", "emoji:1f50e", {{0.5f, 1}, {0, -130}, {720, 480}});
  popup.txtDESC = look::Body(dialog, "txtDESC", "", {{0.5f, 1}, {0, -640}, {820, 220}});
  // Bound when the popup is set up.
  popup.btStart = look::IconTextButton(dialog, "btStart", kGoOn, "Start!", {{0.5f, 0}, {0, 60}, kWideButton});
}

}  // namespace

// Each builder adds its popup as a new child of the screen, so this order is also their order on
// it, the later ones above the earlier. Run it once per screen: a second run would add a second
// set of nodes and extend the list of classic titles.
void BuildLevelEndPanels(LevelEndPopups::Refs& refs, UIManager& ui, engine::Node& screen) {
  BuildPopupWin(refs, ui, screen);
  BuildClassicPanels(refs, ui, screen);
  BuildPopupTime(refs, ui, screen);
  BuildPopupPairWin(refs, ui, screen);
  BuildPopupTimeLost(refs, ui, screen);
  BuildPanelNewArea(refs, screen);
}

// The strings are the keys the popups are asked for by, so they must stay equal to the names set
// in GameConfig. Each function expects a bare root and adds the rectangle, veil and component
// itself.
void RegisterPopupTemplates(engine::Templates& templates) {
  templates.Register("PopupWinSpecial", FillPopupWinSpecial);
  templates.Register("PopupHomeSpecial", FillPopupHomeSpecial);
  templates.Register("PopupTutSpecial", FillPopupTutSpecial);
}
