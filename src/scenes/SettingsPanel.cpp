// The settings panel as the scene editor would have authored it: a dialog with three
// switch rows, the comfort and rating buttons and the two links, the consent button in the
// corner opposite the close button, and the debug date controls when the build is a test build.
// Nodes carry the names the panel knows them by; a button known only by its command is
// named after the command. The comfort page is a second dialog over it, with a row per
// switch and per stepper.
#include "scenes/SettingsPanel.h"

#include <string>

#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "play/GameContent.h"
#include "records/AppConfig.h"
#include "scenes/PopupLook.h"
#include "scenes/SceneBinding.h"
#include "screens/PanelComfort.h"
#include "screens/PanelSetting.h"
#include "state/GameManager.h"

namespace {

namespace kit = engine::kit;
using engine::Vec2;

// Builds two dialogs out of kit boxes, labels and buttons and wires them to the components that
// run them. BuildSettingsPanel creates the overlay root and its PanelSetting first, hands the
// component its controls as each row is made, calls SetupPanelSetting once they are in place, and
// hides the root. Only then does it build the comfort page, which takes over the switch pictures
// already stored in the panel. Both pages share the same row helpers: a caption row comes first,
// then a switch or a stepper goes at its right end. Rows are placed by their distance down from
// the dialog's top edge.
constexpr float kDialogWidth = 920;
constexpr float kRowWidth = 820;
constexpr float kRowHeight = 160;
constexpr float kRowGap = 24;
constexpr float kFirstRow = 140;  // below the ribbon
constexpr float kCheatHeight = 600;
constexpr Vec2 kSwitch{220, 104};
// Smaller than the switch's height of 104 by 20 units, and Mark also insets the knob 10 units from
// the end of the track. The word's width is worked out from this value too.
constexpr float kKnob = 84;
constexpr engine::Color kSwitchOff{0.66f, 0.63f, 0.6f, 1};
constexpr engine::Color kCheatPanel{0.2f, 0.25f, 0.42f, 1};

// Rows repeat every 184 units: index 0 starts at 140, 1 at 324 and 2 at 508. An index one past the
// last row gives the first free position below the rows.
float RowTop(int index) { return kFirstRow + static_cast<float>(index) * (kRowHeight + kRowGap); }

// A spot hung from the top edge of its parent, `top` units down.
kit::Spot FromTop(float x, float top, Vec2 size) { return {{0.5f, 1}, {x, -top}, size}; }

// One half of a switch: the knob at one end, the word at the other.
engine::Node& Mark(engine::Node& button, std::string name, bool on) {
  // The empty spot is only a start: Stretch makes the mark fill the button, so the knob and the
  // word below are anchored to the ends of the switch itself.
  engine::RectTransform& rect = kit::Box(button, std::move(name), {});
  rect.Stretch();
  engine::Node& mark = rect.node();
  // Horizontal anchor of the knob, 1 for the right end and 0 for the left; the word takes 1 -
  // side. The offsets change sign with it so that both point inward: for ON the knob sits 10 in
  // from the right and the word 22 in from the left. The word gets 220 - 84 - 30 = 106 units,
  // which keeps it clear of the knob.
  const float side = on ? 1.f : 0.f;
  engine::Node& knob = kit::Box(mark, "knob", {{side, 0.5f}, {on ? -10.f : 10.f, 2}, {kKnob, kKnob}}).node();
  kit::AddShadow(knob, 4, true);
  kit::Dress(knob.AddComponent<engine::Image>(), kit::Piece::Round, kit::kWhite).raycastTarget = false;
  engine::Text& word = kit::Label(mark, "txtState", on ? "ON" : "OFF",
                                  {{1 - side, 0.5f}, {on ? 22.f : -22.f, 4}, {kSwitch.x - kKnob - 30, 70}}, 40, kit::kWhite);
  word.shadow = true;
  word.shadowColor = {0, 0, 0, 0.25f};
  word.wrap = false;
  return mark;
}

// What SwitchRow hands back so that the caller can store and bind the pieces. The pointers are
// borrowed from the node tree, which owns the objects. They start null, and SwitchRow sets all
// four before it returns.
struct SwitchParts {
  engine::Button* button = nullptr;
  engine::Image* picture = nullptr;
  engine::Node* onMark = nullptr;
  engine::Node* offMark = nullptr;
};

// How a row of a settings page is laid out: its height and its caption's size and width.
struct RowLook {
  float height = kRowHeight;
  // Side of the square emoji disc. The icon's size and the caption's left edge both follow from
  // it, so a larger disc pushes the caption toward the control.
  float badge = 124;
  float captionSize = 56;
  float captionWidth = 380;
  float captionHeight = 90;
};

// A row of a settings page: an emoji disc and a caption, with room at the right end for
// its control.
engine::Node& CaptionRow(engine::Node& dialog, float top, const std::string& name, const std::string& caption,
                         std::string_view emoji, engine::Color disc, const RowLook& look = {}) {
  engine::Node& row = kit::Box(dialog, "row" + name, FromTop(0, top, {kRowWidth, look.height})).node();
  kit::Dress(row.AddComponent<engine::Image>(), kit::Piece::Card, kit::kWhite).raycastTarget = false;

  engine::Node& badge = kit::Box(row, "imgIcon", {{0, 0.5f}, {20, 4}, {look.badge, look.badge}}).node();
  kit::AddShadow(badge, 6, true);
  kit::Dress(badge.AddComponent<engine::Image>(), kit::Piece::Round, disc).preserveAspect = true;
  const float icon = look.badge * 0.58f;
  kit::Icon(badge, "Icon", emoji, {{0.5f, 0.5f}, {0, 6}, {icon, icon}});
  // Left margin, disc, then a gap of 26. With the default look that is 170, and a caption 380 wide
  // ends at 550, short of the switch, which starts at 820 - 26 - 220 = 574. Check this sum when
  // changing a width in RowLook.
  const float captionX = 20 + look.badge + 26;
  engine::Text& label = kit::Label(row, "txt" + name, caption,
                                   {{0, 0.5f}, {captionX, 2}, {look.captionWidth, look.captionHeight}}, look.captionSize);
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.wrap = false;
  return row;
}

// A row of a settings page with a switch at its right end.
SwitchParts SwitchRow(engine::Node& dialog, float top, const std::string& caption, std::string_view emoji,
                      engine::Color disc, const std::string& buttonName, const std::string& pictureName,
                      const std::string& onName, const std::string& offName, const RowLook& look = {},
                      const std::string& rowName = {}) {
  // The caption doubles as the suffix of the node names unless rowName is given. The comfort page
  // gives one because its captions are display text with spaces, such as "Find on release".
  engine::Node& row = CaptionRow(dialog, top, rowName.empty() ? caption : rowName, caption, emoji, disc, look);

  engine::Node& button = kit::Box(row, buttonName, {{1, 0.5f}, {-26, 0}, kSwitch}).node();
  SwitchParts parts;
  engine::RectTransform& track = kit::Box(button, pictureName, {});
  track.Stretch();
  engine::Image& picture = kit::Dress(track.node().AddComponent<engine::Image>(), kit::Piece::Badge, kit::kGreen);
  picture.raycastTarget = false;
  parts.picture = &picture;
  // Both marks are built at full size, one over the other, and neither is hidden here. Showing the
  // right one is left to the component that receives them.
  parts.onMark = &Mark(button, onName, true);
  parts.offMark = &Mark(button, offName, false);
  parts.button = &button.AddComponent<engine::Button>();
  return parts;
}

// One column of the debug date: a caption, + above the value, − below it.
engine::Text& Stepper(engine::Node& parent, PanelSetting& panel, float x, const std::string& caption,
                      const std::string& valueName, PanelSetting::Field field, float valueWidth) {
  // The column's 330 units are filled from the top: caption 0 to 44, plus button 48 to 144, value
  // card 148 to 228, minus button 234 to 330. Changing one height means moving everything below
  // it.
  engine::Node& column = kit::Box(parent, "step" + caption, {{0.5f, 1}, {x, -90}, {valueWidth, 330}}).node();
  kit::Label(column, "txtCaption", caption, FromTop(0, 0, {valueWidth + 20, 44}), 34, kit::kWhite).wrap = false;
  // The listeners hold the panel weakly, so a press that arrives after the panel is gone does
  // nothing.
  const engine::Weak<PanelSetting> target(panel);
  // Makes one listener per direction. Everything is captured by value because the buttons keep the
  // listeners long after this function has returned.
  auto step = [target, field](int by) {
    return [target, field, by] {
      if (target) target->StepCheatField(field, by);
    };
  };
  kit::IconButton(column, "btUp" + caption, "emoji:2795", FromTop(0, 48, {96, 96}), kit::kGreen).AddListener(step(1));
  engine::Node& card = kit::Box(column, "card" + caption, FromTop(0, 148, {valueWidth, 80})).node();
  kit::Dress(card.AddComponent<engine::Image>(), kit::Piece::Card, kit::kCream).raycastTarget = false;
  // Starts empty. The caller stores the returned label in the panel, which is how a value gets
  // written into it later.
  engine::Text& value = kit::Label(card, valueName, "", {{0.5f, 0.5f}, {0, 2}, {valueWidth - 16, 70}}, 46);
  value.wrap = false;
  kit::IconButton(column, "btDown" + caption, "emoji:2796", FromTop(0, 234, {96, 96}), kit::kRed).AddListener(step(-1));
  return value;
}

// Builds the debug date box and gives the panel its five value labels. From the top of the 600
// units, the title ends at 82, the columns run from 90 to 420, and the button, anchored to the
// bottom edge, starts at 460.
void BuildCheat(engine::Node& dialog, PanelSetting& panel, float top) {
  engine::Image& box = kit::Panel(dialog, "objCheat", FromTop(0, top, {kRowWidth, kCheatHeight}), kCheatPanel);
  box.raycastTarget = false;
  engine::Node& cheat = box.node();
  kit::Label(cheat, "txtCheatTitle", "Debug clock", FromTop(0, 22, {700, 60}), 44, kit::kGold).wrap = false;
  const float w = 136, gap = 22;
  // Centres five columns on the middle one: i - 2 runs from -2 to 2, so x is -316, -158, 0, 158
  // and 316. The outer edges reach 384 from the centre, inside the box's half width of 410. A
  // sixth column would need a different centre and narrower columns.
  auto x = [&](int i) { return (i - 2) * (w + gap); };
  panel.inputYear = Stepper(cheat, panel, x(0), "Year", "inputYear", PanelSetting::Field::Year, w);
  panel.inputMonth = Stepper(cheat, panel, x(1), "Month", "inputMonth", PanelSetting::Field::Month, w);
  panel.inputDay = Stepper(cheat, panel, x(2), "Day", "inputDay", PanelSetting::Field::Day, w);
  panel.inputHour = Stepper(cheat, panel, x(3), "Hour", "inputHour", PanelSetting::Field::Hour, w);
  panel.inputMinute = Stepper(cheat, panel, x(4), "Min", "inputMinute", PanelSetting::Field::Minute, w);
  Bind(look::IconTextButton(cheat, "Btn_CheatTime", "emoji:23f0", "Set Clock", {{0.5f, 0}, {0, 28}, {520, 112}},
                            kit::kOrange, 46),
       panel, &PanelSetting::Btn_CheatTime);
  // The box starts hidden in each build; the panel gets the node so that it can be switched on
  // later.
  cheat.SetActive(false);
  panel.objCheat = cheat;
}

// A settings page's dialog (dialogNAME) under its ribbon (txtTitleNAME).
engine::Node& PageDialog(engine::Node& root, const std::string& name, const std::string& title, float height) {
  engine::Node& dialog = look::Dialog(root, "dialog" + name, {kDialogWidth, height}).node();
  engine::Text& text = look::Ribbon(dialog, "txtTitle" + name, title, kit::kBlue);
  // A shorter ribbon leaves the corners to the close and consent buttons.
  if (auto* ribbon = text.node().parent()->GetComponent<engine::RectTransform>()) ribbon->sizeDelta.x = 600;
  // The title's own box shrinks with the ribbon and stays 60 units narrower, so that the text
  // keeps off the ribbon's ends.
  text.node().GetComponent<engine::RectTransform>()->sizeDelta.x = 540;
  return dialog;
}

constexpr float kComfortRow = 132;
constexpr float kComfortGap = 14;
// Values follow the field order of RowLook: height, badge, caption size, caption width, caption
// height. Reordering those fields would silently change both looks.
constexpr RowLook kComfortLook{kComfortRow, 104, 46, 400, 80};
// A stepper's three controls leave its caption less room.
constexpr RowLook kStepperLook{kComfortRow, 104, 44, 300, 80};

// Tighter than RowTop, since this page holds more rows: they repeat every 146 units, so index 0 is
// at 140 and index 5 at 870.
float ComfortRowTop(int index) { return kFirstRow + static_cast<float>(index) * (kComfortRow + kComfortGap); }

// One line of the switch table. The enumerator picks the slot in the page and is passed to Toggle,
// while the caption is only what the player reads.
struct ComfortSwitchLook {
  PanelComfort::Switch which;
  const char* caption;
  const char* name;  // of its nodes: btName, imgName, imgNameOn, imgNameOff
  const char* emoji;
  engine::Color disc;
};

struct ComfortStepperLook {
  PanelComfort::Stepper which;
  const char* caption;
  const char* name;  // btNameDown, txtNameValue, btNameUp
  const char* emoji;
  engine::Color disc;
};

// Table order is the order on screen. The slot in the page comes from the enumerator, so lines can
// be moved without mixing up the switches. A new line also needs kSwitchCount to cover it, because
// both the slots and the dialog's height depend on the counts.
constexpr ComfortSwitchLook kComfortSwitches[] = {
    {PanelComfort::Switch::FindOnRelease, "Find on release", "FindOnRelease", "emoji:1f446", kit::kBlue},
    {PanelComfort::Switch::LeftHanded, "Left-handed", "LeftHanded", "emoji:1f91a", kit::kOrange},
    {PanelComfort::Switch::ShapeMarks, "Shape marks", "ShapeMarks", "emoji:2714", kit::kGreen},
    {PanelComfort::Switch::ReducedMotion, "Reduced motion", "ReducedMotion", "emoji:1f422", kit::kPurple},
    {PanelComfort::Switch::LargerText, "Larger text", "LargerText", "emoji:1f520", kit::kRed},
};

constexpr ComfortStepperLook kComfortSteppers[] = {
    {PanelComfort::Stepper::PanSensitivity, "Drag speed", "PanSensitivity", "emoji:1f5fa", kit::kBlue},
    {PanelComfort::Stepper::PinchSensitivity, "Pinch speed", "PinchSensitivity", "emoji:1f90f", kit::kOrange},
    {PanelComfort::Stepper::ZoomOutCap, "Zoom-out cap", "ZoomOutCap", "emoji:1f52d", kit::kGreen},
};

// Adds a caption row and fills its right end from the edge inward: plus button, value card, minus
// button. The index continues the numbering of the switch rows above.
void ComfortStepperRow(engine::Node& dialog, PanelComfort& page, int index, const ComfortStepperLook& look) {
  engine::Node& row = CaptionRow(dialog, ComfortRowTop(index), look.name, look.caption, look.emoji, look.disc, kStepperLook);
  const std::string name = look.name;
  const engine::Weak<PanelComfort> target(page);
  const PanelComfort::Stepper which = look.which;
  auto step = [target, which](int by) {
    return [target, which, by] {
      if (target) target->Step(which, by);
    };
  };
  // Spots anchored at the right edge place their right edges.
  constexpr float kButton = 96, kValue = 130, kGap = 8, kEdge = 20;
  kit::IconButton(row, "bt" + name + "Up", "emoji:2795", {{1, 0.5f}, {-kEdge, 0}, {kButton, kButton}}, kit::kGreen)
      .AddListener(step(1));
  // Right edge of the value card, -20 - 96 - 8 = -124. The card then reaches -254, and the minus
  // button runs from -262 to -358, which is 462 from the row's left edge. The caption starts at
  // 150 and is 300 wide, so it ends at 450, just before that button.
  const float valueRight = -kEdge - kButton - kGap;
  engine::Node& card = kit::Box(row, "card" + name, {{1, 0.5f}, {valueRight, 0}, {kValue, 84}}).node();
  kit::Dress(card.AddComponent<engine::Image>(), kit::Piece::Card, kit::kCream).raycastTarget = false;
  engine::Text& value = kit::Label(card, "txt" + name + "Value", "", {{0.5f, 0.5f}, {0, 2}, {kValue - 12, 72}}, 42);
  value.wrap = false;
  // Indexed by the enumerator, not by the row, so the page finds the label wherever the row is
  // shown. It must be filled before the page's Refresh.
  page.values[static_cast<std::size_t>(which)] = value;
  kit::IconButton(row, "bt" + name + "Down", "emoji:2796", {{1, 0.5f}, {valueRight - kValue - kGap, 0}, {kButton, kButton}},
                  kit::kRed)
      .AddListener(step(-1));
}

// The comfort page, over the settings panel: its switches, then its steppers.
PanelComfort& BuildComfortPage(engine::Node& screen, const PanelSetting& settings) {
  // The root hangs from the screen beside the settings overlay, not inside it, so hiding one does
  // not hide the other.
  engine::Node& root = look::Overlay(screen, "PanelComfort");
  PanelComfort& page = root.AddComponent<PanelComfort>();
  // Taken from the settings panel, which must have had its pictures set before this function is
  // called.
  page.sprOn = settings.sprOn;
  page.sprOff = settings.sprOff;
  constexpr int kRows = PanelComfort::kSwitchCount + PanelComfort::kStepperCount;
  // The row position after the last one, plus 40. With five switches and three steppers that is
  // 140 + 8 * 146 + 40 = 1348.
  const float height = ComfortRowTop(kRows) + 40;
  engine::Node& dialog = PageDialog(root, "Comfort", "Comfort", height);
  Bind(kit::IconButton(dialog, "btCloseComfort", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed), page,
       &PanelComfort::Hide);

  // Shared by both loops, so the steppers start on the row right after the last switch.
  int index = 0;
  for (const ComfortSwitchLook& look : kComfortSwitches) {
    const std::string name = look.name;
    const SwitchParts parts = SwitchRow(dialog, ComfortRowTop(index++), look.caption, look.emoji, look.disc, "bt" + name,
                                        "img" + name, "img" + name + "On", "img" + name + "Off", kComfortLook, name);
    PanelComfort::SwitchRefs& refs = page.switches[static_cast<std::size_t>(look.which)];
    refs.picture = *parts.picture;
    refs.onMark = *parts.onMark;
    refs.offMark = *parts.offMark;
    const engine::Weak<PanelComfort> target(page);
    const PanelComfort::Switch which = look.which;
    parts.button->AddListener([target, which] {
      if (target) target->Toggle(which);
    });
  }
  for (const ComfortStepperLook& look : kComfortSteppers) ComfortStepperRow(dialog, page, index++, look);
  // Comes after both loops because the switch references and value labels have to be in place, and
  // before the page is hidden.
  page.Refresh();
  root.SetActive(false);
  return page;
}

}  // namespace

// Builds the whole panel under the given screen and returns it hidden. The component lives on a
// node in that tree, so the reference is good only as long as the node is.
PanelSetting& BuildSettingsPanel(engine::Node& screen) {
  engine::Node& root = look::Overlay(screen, "PanelSetting");
  PanelSetting& panel = root.AddComponent<PanelSetting>();
  const AppConfig& config = GameContent::Current().appConfig();
  panel.makerHost = config.makerHost;
  panel.packageId = config.packageId;
  panel.sprOn = kit::LookOf(kit::Piece::Badge, kit::kGreen).picture;
  // The same badge piece in grey, so a switch keeps its shape and changes only its colour when the
  // pictures are swapped.
  panel.sprOff = kit::LookOf(kit::Piece::Badge, kSwitchOff).picture;

  // Test builds make room for the debug date under the links.
  const bool withCheat = GameManager::Exists() && GameManager::instance->isTest;
  // 140 + 3 * 184 + 16 = 708. The 3 is the number of switch rows below, so adding a row means
  // raising it. Two rows of links follow, 708 to 858 and 878 to 1008, and the 330 added next
  // leaves 30 units under them.
  const float linksTop = kFirstRow + 3 * (kRowHeight + kRowGap) + 16;
  const float cheatTop = linksTop + 330;
  // 1682 units with the debug date and 1038 without.
  const float height = withCheat ? cheatTop + kCheatHeight + 44 : linksTop + 330;
  engine::Node& dialog = PageDialog(root, "Setting", "Settings", height);

  Bind(kit::IconButton(dialog, "btCloseSetting", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed), panel,
       &PanelSetting::Hide);
  // Mirrors the close button: anchored to the top left corner and pushed 30 units out past it. It
  // starts hidden, and the panel holds it so that it can be shown later.
  engine::Button& consent = kit::IconButton(dialog, "btReConsen", "emoji:1f6e1", {{0, 1}, {-30, 30}, {124, 124}}, kit::kPurple);
  consent.node().SetActive(false);
  panel.btReConsen = consent;

  const SwitchParts music = SwitchRow(dialog, RowTop(0), "Music", "emoji:1f3b5", kit::kPurple, "buttonMusic", "imgMusic",
                                      "imgMuicON", "imgMusicOFF");
  Bind(*music.button, panel, &PanelSetting::OnButtonMusic);
  panel.buttonMusic = *music.button;
  panel.imgMusic = *music.picture;
  panel.imgMuicON = *music.onMark;
  panel.imgMusicOFF = *music.offMark;

  const SwitchParts sound = SwitchRow(dialog, RowTop(1), "Sound", "emoji:1f50a", kit::kOrange, "buttonSound", "imgSound",
                                      "imgSoundON", "imgSoundOFF");
  Bind(*sound.button, panel, &PanelSetting::OnButtonSound);
  panel.buttonSound = *sound.button;
  panel.imgSound = *sound.picture;
  panel.imgSoundON = *sound.onMark;
  panel.imgSoundOFF = *sound.offMark;

  const SwitchParts vib = SwitchRow(dialog, RowTop(2), "Vibration", "emoji:1f4f3", kit::kGreen, "buttonVib", "imgVibration",
                                    "imgVibOn", "imgVibOff");
  Bind(*vib.button, panel, &PanelSetting::OnButtonVib);
  panel.buttonVib = *vib.button;
  panel.imgVibration = *vib.picture;
  panel.imgVibOn = *vib.onMark;
  panel.imgVibOff = *vib.offMark;

  Bind(look::IconTextButton(dialog, "OnButtonComfort", "emoji:1f6cb", "Comfort", FromTop(-210, linksTop, {400, 150}),
                            kit::kPurple),
       panel, &PanelSetting::OnButtonComfort);
  Bind(look::IconTextButton(dialog, "OnButtonRate", "emoji:2b50", "Rate Us", FromTop(210, linksTop, {400, 150})), panel,
       &PanelSetting::OnButtonRate);
  Bind(look::IconTextButton(dialog, "OnButtonPrivacy", "emoji:1f512", "Privacy", FromTop(-210, linksTop + 170, {400, 130}),
                            kit::kBlue, 46),
       panel, &PanelSetting::OnButtonPrivacy);
  Bind(look::IconTextButton(dialog, "OnButtonTerm", "emoji:1f4dc", "Terms", FromTop(210, linksTop + 170, {400, 130}),
                            kit::kBlue, 46),
       panel, &PanelSetting::OnButtonTerm);

  // Built even when the dialog has no room for it, so the panel's date fields are filled in each
  // build; the box itself stays inactive here.
  BuildCheat(dialog, panel, cheatTop);
  // Runs after the switch, consent and date references have been assigned, and before the root is
  // hidden. Keep new controls above this call if the setup is to see them.
  panel.SetupPanelSetting();
  root.SetActive(false);
  // Last, because the page copies sprOn and sprOff from the panel.
  panel.panelComfort = BuildComfortPage(screen, panel);
  return panel;
}
