/*
 * Builds the home screen in code: a backdrop, four sliding panels of maps and daily content, a top
 * bar, a bottom bar and the popups. BuildHomeScene creates the UIHomeManager early and passes it
 * to the helpers, which store their lists, tabs and buttons in it and bind taps to its commands.
 * Pair and time cards are made here, while the classic, special and hard lists get empty
 * containers and the manager gets the card factories. The game manager may be absent; the helpers
 * then fall back to zero values and leave the authored lists empty.
 */
#include "scenes/HomeScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "scenes/DailyPanels.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScaling.h"
#include "scenes/PopupLook.h"
#include "scenes/SaveNoticeView.h"
#include "scenes/SettingsPanel.h"
#include "screens/ButtonGameMode.h"
#include "screens/ButtonLevelMap.h"
#include "screens/PanelHome.h"
#include "screens/PanelSetting.h"
#include "screens/UIGameScaleIpad.h"
#include "screens/UIHomeManager.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace kit = engine::kit;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kTopBarHeight = 200;
constexpr float kTopBarGap = 24;
constexpr float kPanelBarHeight = 220;
constexpr float kTabRowHeight = 150;
// The scale applies to a whole tab row. A tab 555 wide shows at 333, and the classic row's spacing
// of 585 shows at 351.
constexpr float kTabScale = 0.6f;  // the tabs are authored at 555 × 138 and drawn smaller
constexpr Vec2 kCardSize{500, 480};
constexpr Vec2 kThumbSize{452, 271};
constexpr Color kSky{0.42f, 0.68f, 0.9f, 1};
constexpr Color kGrass{0.55f, 0.8f, 0.45f, 1};
constexpr Color kHardCard{0.3f, 0.33f, 0.5f, 1};
constexpr Color kNoneTab{0.55f, 0.62f, 0.74f, 1};

// Keeps just the picture of the kit's look, so a node can change faces without its other Image
// settings being touched.
engine::Picture Face(kit::Piece piece, Color color) { return kit::LookOf(piece, color).picture; }

engine::Text& WhiteLabel(engine::Node& parent, std::string name, std::string text, const kit::Spot& spot, float size) {
  engine::Text& t = kit::Label(parent, std::move(name), std::move(text), spot, size, kit::kWhite);
  t.shadow = true;
  t.shadowColor = {0, 0, 0, 0.4f};
  t.shadowOffset = {0, -3};
  return t;
}

// The level card template.
ButtonLevelMap& MakeCard(engine::Node& container) {
  // Serves two callers: AuthoredList makes its cards here, and BuildHomeScene hands the function
  // to the manager as itemLevel. The texts are placeholders until Setup is given a map's data. The
  // pivot at the top centre makes a card hang down from its anchor, so its y position is that of
  // its top edge.
  engine::RectTransform& rect = kit::Box(container, "ButtonLevelMap", {{0.27f, 1}, {0, 0}, kCardSize});
  rect.pivot = {0.5f, 1};
  engine::Node& card = rect.node();
  kit::AddShadow(card, 14);
  auto& map = card.AddComponent<ButtonLevelMap>();
  // One face per kind of map, all of the same shape and differing in colour, so swapping one for
  // another leaves the layout alone.
  map.spriteClassic = Face(kit::Piece::Card, kit::kOrange);
  map.spritePair = Face(kit::Piece::Card, kit::kBlue);
  map.spriteTime = Face(kit::Piece::Card, kit::kGreen);
  map.spriteSpecial = Face(kit::Piece::Card, kit::kPurple);
  map.spriteHard = Face(kit::Piece::Card, kHardCard);
  map.spriteNone = Face(kit::Piece::Card, kNoneTab);
  map.imgBg1 = kit::Dress(card.AddComponent<engine::Image>(), kit::Piece::Card, kit::kOrange);
  map.thisBut = card.AddComponent<engine::Button>();

  // The frame round the thumbnail: the card's own look, darkened.
  engine::Image& frame = kit::Dress(kit::Box(card, "imgBg2", {{0.5f, 1}, {0, -14}, {kThumbSize.x + 20, kThumbSize.y + 20}})
                                        .node()
                                        .AddComponent<engine::Image>(),
                                    kit::Piece::Card, kit::kOrange);
  frame.color = {0.72f, 0.72f, 0.72f, 1};
  // The frame, picture and mask ignore touches, so a tap on the thumbnail reaches the card's own
  // button beneath them.
  frame.raycastTarget = false;
  map.imgBg2 = frame;

  // The picture and the lock mask share this spot, so the mask covers the thumbnail exactly. The
  // spot starts 10 below the frame's top, and the frame is 20 larger each way, which leaves a
  // border of 10 all round.
  const kit::Spot thumb{{0.5f, 1}, {0, -24}, kThumbSize};
  engine::Image& picture = kit::Box(card, "lvImage", thumb).node().AddComponent<engine::Image>();
  picture.preserveAspect = true;  // the catalogue's picture until the map's own is drawn
  picture.raycastTarget = false;
  map.lvImage = picture;
  engine::Image& mask = kit::Box(card, "imgMaskLock", thumb).node().AddComponent<engine::Image>();
  mask.color = {0.12f, 0.15f, 0.28f, 0.9f};
  mask.raycastTarget = false;
  map.imgMaskLock = mask.node();
  map.imgIMGLock = kit::Icon(card, "imgIMGLock", "emoji:1f512", {{0.5f, 1}, {0, -84}, {150, 150}}).node();

  engine::Text& name = WhiteLabel(card, "txtlvName", "", {{0.5f, 0}, {0, 108}, {470, 70}}, 48);
  name.wrap = false;
  map.txtlvName = name;

  engine::Text& levelBadge = kit::Badge(card, "bannerLevel", "", {{0.5f, 0}, {0, 22}, {300, 80}}, kit::kGreen);
  levelBadge.text.clear();
  map.bannerLevel = levelBadge.node();
  engine::Text& index = WhiteLabel(levelBadge.node(), "txtlvIndex", "Level 1", {{0.5f, 0.5f}, {0, 2}, {280, 70}}, 42);
  index.wrap = false;
  map.txtlvIndex = index;
  map.imgICONLock = kit::Icon(card, "imgICONLock", "emoji:1f510", {{0.5f, 0}, {0, 22}, {84, 84}}).node();

  engine::Text& stateBadge = kit::Badge(card, "bannerState", "", {{0.5f, 0}, {0, 22}, {320, 80}}, kit::kRed);
  stateBadge.text.clear();
  map.bannerState = stateBadge.node();
  engine::Text& state = WhiteLabel(stateBadge.node(), "txtState", "Try Again", {{0.5f, 0.5f}, {0, 2}, {300, 70}}, 40);
  state.wrap = false;
  map.txtState = state;
  engine::Node& clear = kit::Box(stateBadge.node(), "imgStateClear", {{0.5f, 0.5f}, {0, 0}, {300, 80}}).node();
  kit::Icon(clear, "imgClear", "emoji:2705", {{0, 0.5f}, {30, 0}, {56, 56}});
  WhiteLabel(clear, "txtClear", "Cleared", {{0.5f, 0.5f}, {24, 2}, {200, 70}}, 40).wrap = false;
  map.imgStateClear = clear;
  // The level badge, the state badge and the small lock share the same place at the card's bottom
  // edge. The template therefore starts with only the level badge showing, and with the
  // thumbnail's mask and big lock hidden.
  map.bannerState->SetActive(false);
  map.imgICONLock->SetActive(false);
  map.imgIMGLock->SetActive(false);
  map.imgMaskLock->SetActive(false);
  return map;
}

// Matches a level card in size and pivot so that it can stand in a list as one more item. It
// starts in the right column, but AuthoredList moves it to whichever column comes next.
engine::Node& MakeComingSoon(engine::Node& container) {
  engine::RectTransform& rect = kit::Box(container, "itemComingSoon", {{0.73f, 1}, {0, 0}, kCardSize});
  rect.pivot = {0.5f, 1};
  engine::Node& card = rect.node();
  engine::Image& face = kit::Dress(card.AddComponent<engine::Image>(), kit::Piece::Card, kit::kCream);
  face.color = {1, 1, 1, 0.8f};
  kit::Icon(card, "imgComingSoon", "emoji:1f5fa", {{0.5f, 1}, {0, -70}, {190, 190}});
  kit::Label(card, "txtComingSoon", "More maps\ncoming soon", {{0.5f, 0}, {0, 60}, {440, 150}}, 48);
  return card;
}

// A vertical list filling its panel below the tab row; `container` is its content.
engine::ScrollView& MakeList(engine::Node& panel, std::string name, std::string container, engine::RectTransform*& content) {
  engine::RectTransform& view = kit::Box(panel, std::move(name), {});
  // The list begins 160 below the panel's top. The tab row's lower edge is at 136, so 24 units
  // stay free between them.
  view.Stretch(0, 0, 0, kTabRowHeight + 10);
  auto& scroll = view.node().AddComponent<engine::ScrollView>();
  scroll.horizontal = false;
  scroll.vertical = true;
  // The content hangs from the top edge with no height at first. Whoever adds the cards must also
  // set its height, as AuthoredList does, or there is nothing to scroll through.
  engine::RectTransform& c = kit::Box(view.node(), std::move(container), {{0.5f, 1}, {0, 0}, {1080, 0}});
  c.pivot = {0.5f, 1};
  scroll.content = c;
  content = &c;
  return scroll;
}

// A tab of the row: authored at its full size in a row drawn smaller.
engine::Button& MakeTab(engine::Node& row, std::string name, std::string label, float x, GameMode mode,
                        const engine::Picture& face) {
  engine::Button& tab = kit::TextButton(row, std::move(name), std::move(label), {{0.5f, 0}, {x, 0}, UIHomeManager::kTabSize},
                                        kNoneTab, 64);
  auto* rect = tab.node().GetComponent<engine::RectTransform>();
  // With the pivot on the bottom edge, a change in a tab's height moves its top and leaves its
  // foot on the row.
  rect->pivot = {0.5f, 0};
  tab.node().GetComponent<engine::Image>()->picture = face;
  tab.node().AddComponent<ButtonGameMode>().gameMode = mode;
  return tab;
}

engine::Node& TabRow(engine::Node& panel) {
  // The width is divided by the scale so that the shrunken row still spans 1080: 1080 / 0.6 is
  // 1800, and 1800 × 0.6 is 1080 again.
  engine::RectTransform& row = kit::Box(panel, "tabs", {{0.5f, 1}, {0, -(kTabRowHeight - 14)}, {1080 / kTabScale, 180}});
  row.pivot = {0.5f, 0};
  row.node().localScale = {kTabScale, kTabScale, 1};
  return row.node();
}

engine::Node& MakePanel(engine::Node& area, std::string name, int32_t index, UIHomeManager& home) {
  engine::RectTransform& rect = kit::Box(area, std::move(name), {});
  rect.Stretch();
  auto& panel = rect.node().AddComponent<PanelHome>();
  panel.index = index;
  // Panels are stored by index, not in the order they are made. The calls come as 2, 3, 1, 4, so
  // the vector grows to 3, then 4, holds 1 without growing, and ends at 5. Slot 0 is never filled,
  // so loops over the panels must test each entry.
  if (home.panels.size() <= static_cast<std::size_t>(index)) home.panels.resize(static_cast<std::size_t>(index) + 1);
  home.panels[static_cast<std::size_t>(index)] = panel;
  return rect.node();
}

// Binds a button to the home's commands, in order, after the click sound.
template <class F>
void Bind(engine::Button& button, UIHomeManager& home, F command) {
  // The listener lives inside the button, so it holds both targets weakly. A tap does nothing if
  // either is gone, and the button does not keep itself or the manager alive.
  const engine::Weak<UIHomeManager> target(home);
  const engine::Weak<engine::Button> self(button);
  button.AddListener([target, self, command] {
    if (!target || !self) return;
    target->OnAHomeButtonClick();
    command(*target, *self);
  });
}

// Cards that come with the scene: the pair and time lists.
void AuthoredList(engine::RectTransform& container, const std::vector<LevelMapData>& entries, const std::string& prefix) {
  const int32_t n = static_cast<int32_t>(entries.size());
  auto place = [](engine::Node& card, int32_t i) {
    auto* rect = card.GetComponent<engine::RectTransform>();
    const float side = i % 2 == 0 ? 0.27f : 0.73f;
    rect->anchorMin = rect->anchorMax = {side, 1};
    // Each item sits half a row lower than the one before, in the other column, which staggers the
    // two columns. Item 0 is on the left at 30 down, item 1 on the right half a row further, and
    // item 2 on the left a full row below item 0.
    rect->anchoredPosition = {0, -(30 + static_cast<float>(i) * UIHomeManager::kClassicRowHeight / 2)};
  };
  for (int32_t i = 0; i < n; ++i) {
    ButtonLevelMap& card = MakeCard(container.node());
    card.node().name = prefix + std::to_string(i);
    card.Setup(entries[static_cast<std::size_t>(i)], i, false);
    place(card.node(), i);
  }
  // The closing card is placed as item n, so it follows the last map in the same zigzag. With no
  // entries it is item 0, in the left column.
  place(MakeComingSoon(container.node()), n);
  // Integer division gives the rows needed for n maps plus the closing card: 4 or 5 maps need 3
  // rows, and an empty list still gets 1.
  container.sizeDelta = {container.sizeDelta.x, static_cast<float>(n / 2 + 1) * UIHomeManager::kClassicRowHeight};
}

void BuildLevelsPanel(engine::Node& area, UIHomeManager& home, const GameManager* gm) {
  engine::Node& panel = MakePanel(area, "panelLevels", 2, home);
  engine::Node& row = TabRow(panel);
  struct TabDef {
    const char* name;
    const char* label;
    GameMode mode;
    void (UIHomeManager::*show)();
  };
  const TabDef tabs[] = {{"ButtonClassic", "Classic", GameMode::CLASSIC, &UIHomeManager::ButtonClassic},
                         {"ButtonPair", "Pairs", GameMode::PAIR, &UIHomeManager::ButtonPair},
                         {"ButtonTime", "Time", GameMode::TIME, &UIHomeManager::ButtonTime}};
  for (int i = 0; i < 3; ++i) {
    engine::Button& tab = MakeTab(row, tabs[i].name, tabs[i].label, (i - 1) * 585.f, tabs[i].mode,
                                  i == 0 ? home.gameModeClassic : home.gameModeNone);
    // The member pointer is copied into the listener because the tabs array is gone once this
    // function returns. The tapped button is reported first, then its list is shown.
    Bind(tab, home, [show = tabs[i].show](UIHomeManager& h, engine::Button& bt) {
      h.OnButtonGameMode(bt);
      (h.*show)();
    });
    home.buttonGameModes.emplace_back(tab);
  }

  engine::RectTransform* content = nullptr;
  home.scrollLevelClassic = MakeList(panel, "scrollLevelClassic", "levelContainerClassic", content);
  // The next MakeList call overwrites content, so the container has to be taken, or filled, before
  // the following list is made.
  home.levelContainerClassic = *content;
  home.scrollLevelPair = MakeList(panel, "scrollLevelPair", "levelContainerPair", content);
  if (gm) AuthoredList(*content, gm->pairLevelData.allMap, "levelPair");
  home.scrollLevelTime = MakeList(panel, "scrollLevelTime", "levelContainerTime", content);
  if (gm) AuthoredList(*content, gm->timeLevelData.allMap, "levelTime");
}

void BuildSpecialPanel(engine::Node& area, UIHomeManager& home) {
  engine::Node& panel = MakePanel(area, "panelSpecial", 3, home);
  engine::Node& row = TabRow(panel);
  engine::Button& special = MakeTab(row, "ButtonSpecial", "Special", -300, GameMode::SPECIAL, home.gameModeSpecial);
  Bind(special, home, [](UIHomeManager& h, engine::Button& bt) {
    h.OnButtonSpecial(bt);
    h.ButtonSpecial();
  });
  engine::Button& hard = MakeTab(row, "ButtonHard", "Dark", 300, GameMode::DARK, home.gameModeNone);
  Bind(hard, home, [](UIHomeManager& h, engine::Button& bt) {
    h.OnButtonSpecial(bt);
    h.ButtonHard();
  });
  // The order here matches the tabs from left to right, Special and then Dark.
  home.buttonSpecials = {special, hard};

  engine::RectTransform* content = nullptr;
  home.scrollLevelSpecial = MakeList(panel, "scrollLevelSpecial", "levelContainerSpecial", content);
  home.levelContainerSpecial = *content;
  home.scrollLevelHard = MakeList(panel, "scrollLevelHard", "levelContainerHard", content);
  home.levelContainerHard = *content;
  // The special list is the one to see first, in step with its tab, which alone in this row starts
  // with its own colour.
  home.scrollLevelHard->node().SetActive(false);
}

void BuildTopBar(engine::Node& root, UIHomeManager& home, const GameManager* gm) {
  engine::Image& bar = kit::Panel(root, "panelTop", {});
  auto* rect = bar.node().GetComponent<engine::RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {0, -kTopBarGap};
  // The bar is stretched between the side anchors, so a width of -40 means 20 free units at each
  // side.
  rect->sizeDelta = {-40, kTopBarHeight};
  // Left of the middle: the daily and settings buttons share the right.
  kit::Label(bar.node(), "txtTitle", "Spyglass", {{0.5f, 0.5f}, {-70, 4}, {460, 110}}, 84, kit::kInk).wrap = false;

  // How far the player has come along the classic maps.
  const int32_t total = gm ? static_cast<int32_t>(gm->classicLevelData.allMap.size()) : 0;
  // The stored count plus one, held between 0 and the number of maps. With 100 maps, a stored 4
  // shows 5/100 and a stored 100 stays at 100/100; without a game manager it reads 0/0. The inner
  // max keeps the upper bound from falling below the lower one, which std::clamp requires.
  const int32_t open =
      std::clamp(GameHelper::SaturatingAdd(engine::Prefs().GetInt(MyConst::KEY_LEVEL_COUNT, 0), 1), 0, std::max(total, 0));
  engine::Node& progress = kit::Box(bar.node(), "objMapsOpen", {{0, 0.5f}, {30, 0}, {250, 110}}).node();
  progress.GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  kit::Icon(progress, "imgMapsOpen", "emoji:1f5fa", {{0, 0.5f}, {10, 0}, {86, 86}});
  kit::Label(progress, "txtMapsOpen", std::to_string(open) + "/" + std::to_string(total), {{1, 0.5f}, {-10, 2}, {130, 80}},
             48)
      .wrap = false;

  engine::Button& settings = kit::IconButton(bar.node(), "Show", "emoji:2699", {{1, 0.5f}, {-90, 0}, {150, 150}}, kit::kBlue);
  const engine::Weak<UIHomeManager> target(home);
  settings.AddListener([target] {
    if (!target) return;
    target->OnAHomeButtonClick();
    // BuildHomeScene sets panelSetting only after this bar is built, so it must be looked up at
    // the tap and not captured here.
    if (target->panelSetting) target->panelSetting->Show();
  });
}

// The banner's strip along the bottom edge (the room the play screen leaves for it too).
float BannerRoom(const GameManager* gm) {
  const float delta = gm ? gm->delta : 0;
  // Negative lifts count as 0. Both the bottom bar and the panel area use this value, so they
  // shift together and the panels keep clear of the bar.
  return std::max(0.f, UIGameScaleIpad::BottomLift(GameManager::isIpad(engine::Screen::width(), engine::Screen::height()), delta));
}

// The bar stands on the banner once the screen's start has lifted it by a third of delta.
void BuildPanelBar(engine::Node& root, UIHomeManager& home, const GameManager* gm) {
  engine::RectTransform& rect = kit::Box(root, "panelBot", {});
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, kPanelBarHeight};
  // The 0.3 × delta is an allowance for the move that UIScaleIpad makes at the start, so that the
  // bar ends at BannerRoom. The panel area is measured from that final place, so a change to one
  // share needs the same change in the other.
  rect.anchoredPosition = {0, BannerRoom(gm) + 0.3f * (gm ? gm->delta : 0)};
  engine::Node& bar = rect.node();
  engine::Image& back = kit::Dress(kit::Box(bar, "imgBarBack", {}).node().AddComponent<engine::Image>(), kit::Piece::Panel, kit::kNavy);
  // The backing reaches 30 past each side and 60 below the bar. It takes touches, so a tap between
  // two buttons does not fall through to a list behind.
  back.node().GetComponent<engine::RectTransform>()->Stretch(-30, -60, -30, 0);
  back.raycastTarget = true;

  struct BarButton {
    int32_t panel;
    const char* icon;
    const char* label;
    float x;
  };
  // Buttons are stored under their panel's index, so slot 0 stays empty here just as it does in
  // the manager's panels.
  home.buttonPanels.resize(5);
  for (const BarButton b : {BarButton{1, "emoji:1f3c3", "Hunt", -390}, BarButton{2, "emoji:1f5fa", "Maps", -130},
                            BarButton{3, "emoji:2b50", "Special", 130}, BarButton{4, "emoji:1f4c5", "Daily", 390}}) {
    engine::Button& button = look::IconTextButton(bar, "OnClickChangePanel" + std::to_string(b.panel), b.icon, b.label,
                                                  {{0.5f, 0.5f}, {b.x, 6}, {250, 150}}, kit::kBlue, 36);
    button.node().GetComponent<engine::Image>()->picture = home.spriteDeselect;
    Bind(button, home, [panel = b.panel](UIHomeManager& h, engine::Button&) { h.OnClickChangePanel(panel); });
    home.buttonPanels[static_cast<std::size_t>(b.panel)] = button;
  }
  AttachHomeScaling(bar);
}

void BuildLoadingCover(engine::Node& root, UIHomeManager& home) {
  engine::Node& cover = look::Overlay(root, "panelLoad", {0.1f, 0.14f, 0.3f, 0.96f});
  kit::Icon(cover, "imgLoading", "emoji:1f50e", {{0.5f, 0.5f}, {0, 120}, {220, 220}});
  WhiteLabel(cover, "txtLoading", "Loading…", {{0.5f, 0.5f}, {0, -60}, {700, 110}}, 72).wrap = false;
  // Built hidden and handed to the manager, which can then show it through panelLoad.
  cover.SetActive(false);
  home.panelLoad = cover;
}

// After a map that could not be opened: said once, and the home screen stays.
void BuildMapRefusedNote(engine::Node& root) {
  engine::Node& popup = look::Overlay(root, "panelMapRefused");
  engine::Image& dialog = look::Dialog(popup, "dialog", {900, 620});
  look::Ribbon(dialog.node(), "txtTitle", "Sorry!", kit::kRed);
  look::Body(dialog.node(), "txtBody", "This map could not be opened. Your progress is safe.", {{0.5f, 0.5f}, {0, 30}, {780, 220}});
  engine::Button& ok = kit::TextButton(dialog.node(), "btContinue", "OK", {{0.5f, 0}, {0, 60}, {400, 140}}, kit::kGreen);
  // The popup is left active, so it is on screen as soon as the scene opens. OK hides the node
  // without destroying it.
  const engine::Weak<engine::Node> note(popup);
  ok.AddListener([note] {
    if (note) note->SetActive(false);
  });
}

}  // namespace

void BuildHomeScene(engine::Scene& scene) {
  engine::Node& root = scene.CreateRoot("Home");
  root.AddComponent<engine::UiCanvas>();
  const GameManager* gm = GameManager::Exists() ? GameManager::instance.get() : nullptr;

  engine::RectTransform& backdrop = kit::Box(root, "imgBackground", {});
  backdrop.Stretch();
  backdrop.node().AddComponent<engine::Image>().color = kSky;
  engine::RectTransform& hills = kit::Box(backdrop.node(), "imgHills", {});
  hills.Stretch(0, 0, 0, 0);
  // Lowering the top anchor after the full stretch leaves the ground on the lower 45% of the
  // backdrop.
  hills.anchorMax = {1, 0.45f};
  engine::Image& ground = hills.node().AddComponent<engine::Image>();
  ground.color = kGrass;
  ground.raycastTarget = false;

  auto& home = root.AddComponent<UIHomeManager>();
  // The faces must be set before any panel or bar is built, because the tabs and bar buttons take
  // their first picture from these fields.
  home.spriteSelected = Face(kit::Piece::Button, kit::kOrange);
  home.spriteDeselect = Face(kit::Piece::Button, kit::kBlue);
  home.gameModeClassic = Face(kit::Piece::Button, kit::kOrange);
  home.gameModePair = Face(kit::Piece::Button, kit::kBlue);
  home.gameModeTime = Face(kit::Piece::Button, kit::kGreen);
  home.gameModeSpecial = Face(kit::Piece::Button, kit::kPurple);
  home.gameModeHard = Face(kit::Piece::Button, kHardCard);
  home.gameModeNone = Face(kit::Piece::Button, kNoneTab);
  home.itemLevel = MakeCard;
  home.itemComingSoon = MakeComingSoon;

  engine::RectTransform& area = kit::Box(root, "panels", {});
  // The insets keep the panels between the bars: 200 + 24 + 16 = 240 at the top, and 220 + 10 plus
  // the banner's room at the bottom. The save notice below is given the same 240.
  area.Stretch(0, kPanelBarHeight + 10 + BannerRoom(gm), 0, kTopBarHeight + kTopBarGap + 16);
  BuildLevelsPanel(area.node(), home, gm);
  BuildSpecialPanel(area.node(), home);
  BuildEventPanel(MakePanel(area.node(), "panelEvent", 1, home), root);
  BuildCalendarPanel(MakePanel(area.node(), "panelDaily", 4, home), root);
  // Panels wait a screen's width (and a gap) to either side of the one showing.
  const float width = static_cast<float>(engine::Screen::width()) /
                      engine::UiCanvas::ScaleFor(engine::Screen::width(), engine::Screen::height());
  // Dividing by the canvas scale turns pixels into layout units. A screen 2160 pixels wide at a
  // scale of 2 is 1080 units, so the waiting panels stand at -1140 and 1140.
  home.postOrigin = {0, 0, 0};
  home.postLeft = {-(width + 60), 0, 0};
  home.postRight = {width + 60, 0, 0};
  // Panel 2, the maps, starts in the middle, with panel 1 to its left and panels 3 and 4 both to
  // its right. The test skips the empty slot 0.
  for (const auto& panel : home.panels)
    if (panel) panel->node().localPosition = panel->index == 2 ? home.postOrigin : panel->index < 2 ? home.postLeft : home.postRight;

  BuildTopBar(root, home, gm);
  BuildPanelBar(root, home, gm);
  // Finds the bar by the name BuildTopBar gave it, so that call must come first. If the names stop
  // matching, the daily reward is left out without any error.
  if (engine::Node* top = root.Find("panelTop")) BuildDailyReward(root, *top);
  BuildLoadingCover(root, home);
  home.panelSetting = BuildSettingsPanel(root);
  if (LastMapRefused()) BuildMapRefusedNote(root);
  BuildSaveNotice(root, kTopBarHeight + kTopBarGap + 16);
}
