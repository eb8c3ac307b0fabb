#include "scenes/InGameScreen.h"

#include <string>

#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "play/GameContent.h"
#include "play/ItemFoundPopup.h"
#include "play/PanelTime.h"
#include "play/ScrollControl.h"
#include "play/UIQuickProgress.h"
#include "records/ContentLibrary.h"
#include "scenes/AdvertPanels.h"
#include "scenes/DailyPanels.h"
#include "scenes/SaveNoticeView.h"
#include "scenes/SceneBinding.h"
#include "screens/ButtonChest.h"
#include "screens/CompleteToast.h"
#include "screens/ItemReward.h"
#include "screens/ManageShow.h"
#include "screens/PanelProgress.h"
#include "screens/UIGameScaleIpad.h"
#include "screens/PanelChest.h"
#include "screens/UIManager.h"
#include "screens/LeftHandedMirror.h"
#include "screens/ingame/Boosters.h"
#include "screens/ingame/Chests.h"
#include "screens/ingame/FoundFeedback.h"
#include "screens/ingame/HintLadder.h"
#include "screens/ingame/LevelEndPopups.h"
#include "screens/ingame/LookedTint.h"
#include "screens/ingame/MapAids.h"
#include "screens/ingame/MiniMap.h"
#include "screens/ingame/TopBar.h"
#include "screens/ingame/Tutorials.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"

namespace kit = engine::kit;
using engine::Vec2;

namespace {

constexpr float kTopBarHeight = 250;
constexpr float kBoosterSize = 160;
constexpr float kBottomPanelHeight = 340;  // the find list's strip
constexpr float kBottomHiddenShift = -345;  // leaves only the toggle above the screen's edge
constexpr engine::Color kDim{0, 0, 0, 0.55f};

// A node filling its parent.
engine::Node& Layer(engine::Node& parent, std::string name) {
  engine::RectTransform& rect = kit::Box(parent, std::move(name), {});
  rect.Stretch();
  return rect.node();
}

// A full-screen popup: a dim that takes every finger, and a panel in the middle.
engine::Node& Popup(engine::Node& parent, std::string name, Vec2 size, Vec2 offset = {0, 0}) {
  engine::Node& node = Layer(parent, std::move(name));
  node.AddComponent<engine::Image>().color = kDim;
  kit::Panel(node, "panel", {{0.5f, 0.5f}, offset, size});
  node.SetActive(false);
  return node;
}
engine::Node& PanelOf(engine::Node& popup) { return *popup.Find("panel"); }

engine::Text& Title(engine::Node& panel, std::string name, std::string text, float fromTop, float width) {
  return kit::Label(panel, std::move(name), std::move(text), {{0.5f, 1}, {0, -fromTop}, {width, 84}}, 64);
}

engine::Text& Body(engine::Node& panel, std::string name, std::string text, Vec2 at, Vec2 size) {
  engine::Text& t = kit::Label(panel, std::move(name), std::move(text), {{0.5f, 0}, at, size}, 44);
  t.color = {kit::kInk.r, kit::kInk.g, kit::kInk.b, 0.85f};
  return t;
}

GameConfig* SceneConfig(const engine::Scene& scene) {
  for (const auto& root : scene.roots())
    if (auto* config = root->GetComponent<GameConfig>()) return config;
  return nullptr;
}

// The chest being filled, its fill and its label; it opens the chest panel when full.
ButtonChest& BuildChestButton(engine::Node& bar) {
  engine::Button& button = kit::IconButton(bar, "btChest", "emoji:1f9f0", {{1, 0.5f}, {-22, 14}, {150, 150}}, kit::kPurple);
  auto& chest = button.node().AddComponent<ButtonChest>();
  if (engine::Node* icon = button.node().Find("Icon")) {
    icon->name = "imgChest";
    chest.imgChest = icon->GetComponent<engine::Image>();
  }
  engine::Image& fill = kit::ProgressBar(button.node(), "imgTextProgressContainer", {{0.5f, 0}, {0, -46}, {190, 64}}, kit::kOrange);
  fill.node().name = "imgProgress";
  fill.fillAmount = 0;
  chest.imgProgress = fill;
  chest.imgTextProgressContainer = fill.node().parent()->GetComponent<engine::Image>();
  chest.colorNormal = {1, 1, 1, 0.9f};
  chest.colorOpen = {1, 0.78f, 0.3f, 1};
  engine::Text& label =
      kit::Label(*fill.node().parent(), "txtChestProgress", "", {{0.5f, 0.5f}, {0, 2}, {180, 56}}, 34, kit::kWhite);
  label.wrap = false;
  label.shadow = true;
  label.shadowColor = {0.1f, 0.05f, 0.2f, 0.7f};
  label.shadowOffset = {0, -3};
  chest.txtChestProgress = label;
  return chest;
}

void BuildTopBar(engine::Node& root, UIManager& ui, TopBar::Refs& refs, Tutorials::Refs& tutorials, Chests::Refs& chests) {
  engine::Node& top = Layer(root, "cvTop");
  tutorials.cvTop = top.AddComponent<engine::FadeGroup>();

  engine::Node& bar = kit::Panel(top, "topBar", {}).node();
  auto* rect = bar.GetComponent<engine::RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {0, -24};
  rect->sizeDelta = {-40, kTopBarHeight};

  engine::Button& home = kit::IconButton(bar, "OnButtonHome", "emoji:1f3e0", {{0, 0.5f}, {22, 0}, {150, 150}}, kit::kOrange);
  Bind(home, ui, {&UIManager::OnButtonHome});
  ui.refs.specItemTarget = home.node();
  ButtonChest& chest = BuildChestButton(bar);
  refs.btChest = chest.node();
  chests.btChest = chest;

  engine::Text& name = kit::Label(bar, "txtMapName", "", {{0.5f, 1}, {0, -12}, {640, 76}}, 56);
  name.wrap = false;
  refs.txtMapName = name;

  engine::Node& progress = kit::Box(bar, "panelProgress", {{0.5f, 0}, {0, 22}, {640, 128}}).node();
  auto& panel = progress.AddComponent<PanelProgress>();
  // The quick progress copies the first label under the panel: the count comes before the title.
  engine::Image& fill = kit::ProgressBar(progress, "progressTrack", {{0.5f, 0}, {28, 0}, {560, 64}}, kit::kGreen);
  fill.node().name = "imgProgress";
  fill.fillAmount = 0;
  panel.imgProgress = fill;
  engine::Text& count =
      kit::Label(*fill.node().parent(), "txtProgress", "", {{0.5f, 0.5f}, {0, 2}, {520, 60}}, 40, kit::kWhite);
  count.shadow = true;
  count.shadowColor = {0.05f, 0.2f, 0.05f, 0.7f};
  count.shadowOffset = {0, -3};
  panel.txtProgress = count;
  kit::Icon(progress, "imgStar", "emoji:2b50", {{0, 0}, {4, -16}, {96, 96}});
  refs.textProgressMap =
      kit::Label(progress, "textProgressMap", "Unlock the next area", {{0.5f, 1}, {28, 0}, {560, 48}}, 34);
  refs.panelProgress = panel;
}

engine::Text& CountBadge(engine::Button& button, std::string name, std::string text) {
  return kit::Badge(button.node(), std::move(name), std::move(text), {{1, 1}, {10, 8}, {76, 76}});
}

// The boosters stand on their own: their tutorials switch them apart from the two halves.
void BuildBoosters(engine::Node& root, UIManager& ui, Boosters::Refs& refs) {
  engine::Node& column = Layer(root, "panelBoosters");
  column.AddComponent<engine::FadeGroup>();
  auto spot = [](float fromTop) { return kit::Spot{{1, 1}, {-28, -fromTop}, {kBoosterSize, kBoosterSize}}; };

  engine::Button& hint = kit::IconButton(column, "btHint", "emoji:1f4a1", spot(310), kit::kOrange);
  Bind(hint, ui, {&UIManager::Hint});
  refs.btHint = hint;
  refs.txtHintCount = CountBadge(hint, "txtHintCount", "1");

  engine::Button& compass = kit::IconButton(column, "btCompass", "emoji:1f9ed", spot(500), kit::kBlue);
  Bind(compass, ui, {&UIManager::CompassActive});
  refs.btCompass = compass;
  // Over the compass's face while it runs, under its count; a button of its own, so the
  // compass takes no press meanwhile.
  engine::RectTransform& cover = kit::Box(compass.node(), "btCompasCd", {});
  cover.Stretch();
  engine::Node& countdown = cover.node();
  engine::Image& face = kit::Dress(countdown.AddComponent<engine::Image>(), kit::Piece::Round, kit::kNavy);
  face.preserveAspect = true;
  auto& blocker = countdown.AddComponent<engine::Button>();
  blocker.interactable = false;
  blocker.disabledTint = {1, 1, 1, 1};  // it is a display, not a dimmed button
  kit::Icon(countdown, "imgCompassCd", "emoji:1f9ed", {{0.5f, 0.5f}, {0, 8}, {92, 92}}).color = {1, 1, 1, 0.35f};
  engine::Text& seconds = kit::Label(countdown, "txtCountDown", "10", {{0.5f, 0.5f}, {0, 6}, {140, 80}}, 60, kit::kWhite);
  seconds.shadow = true;
  countdown.SetActive(false);
  refs.btCompasCd = countdown;
  refs.txtCountDown = seconds;
  refs.txtCompassCount = CountBadge(compass, "txtCompassCount", "+");

  engine::Button& highlight = kit::IconButton(column, "btHighlight", "emoji:1f526", spot(690), kit::kGreen);
  Bind(highlight, ui, {&UIManager::BtnHighlightActive});
  refs.btHighlight = highlight;
  refs.objHighlightAds =
      kit::Badge(highlight.node(), "objHighlightAds", "AD", {{1, 1}, {12, 8}, {92, 64}}, kit::kPurple).node();
  // Built for the right hand; a left-handed player has the column at the left edge.
  column.AddComponent<LeftHandedMirror>();
}

// The clock of timed maps, under the top bar and part of the top half: the plain time of TIME
// maps, or the special panel's bar that empties as the time goes. It never takes a finger, so
// the map under it can still be tapped.
PanelTime& BuildTimePanel(engine::Node& top) {
  engine::Node& holder = Layer(top, "PanelTime");
  auto& timer = holder.AddComponent<PanelTime>();
  engine::Node& panel = kit::Box(holder, "panelTime", {{0.5f, 1}, {0, -kTopBarHeight - 44}, {620, 120}}).node();
  timer.refs.panel = panel;

  engine::Image& plain = kit::Panel(panel, "timeDisplay", {{0.5f, 0.5f}, {}, {340, 112}}, kit::kNavy);
  plain.raycastTarget = false;
  kit::Icon(plain.node(), "imgClock", "emoji:23f1", {{0, 0.5f}, {20, 0}, {84, 84}}).raycastTarget = false;
  engine::Text& time = kit::Label(plain.node(), "txtTime", "00:00", {{0, 0.5f}, {112, 2}, {210, 90}}, 64, kit::kWhite);
  time.wrap = false;
  timer.refs.timeDisplay = plain.node();
  timer.refs.txtTime = time;

  engine::Image& special = kit::Panel(panel, "panelSpecial", {{0.5f, 0.5f}, {}, {620, 112}}, kit::kNavy);
  special.raycastTarget = false;
  kit::Icon(special.node(), "imgAlarm", "emoji:23f0", {{0, 0.5f}, {18, 0}, {84, 84}}).raycastTarget = false;
  engine::Image& fill = kit::ProgressBar(special.node(), "timeTrack", {{0, 0.5f}, {116, 0}, {480, 64}}, kit::kOrange);
  fill.node().name = "imgTimeRemain";
  fill.raycastTarget = false;
  if (auto* track = fill.node().parent()->GetComponent<engine::Image>()) track->raycastTarget = false;
  engine::Text& left =
      kit::Label(*fill.node().parent(), "txtTimeSpecial", "00:00", {{0.5f, 0.5f}, {0, 2}, {440, 60}}, 44, kit::kWhite);
  left.shadow = true;
  left.wrap = false;
  special.node().SetActive(false);
  panel.SetActive(false);
  timer.refs.panelSpecial = special.node();
  timer.refs.txtTimeSpecial = left;
  timer.refs.imgTimeRemain = fill;
  return timer;
}

// The sliding bottom panel with the find list, and the found popup and quick progress the
// find list places beside it.
InGameScreen BuildBottom(engine::Node& root, UIManager& ui, const TopBar::Refs& top, FoundFeedback::Refs& found,
                         Tutorials::Refs& tutorials) {
  engine::Node& bot = Layer(root, "cvBot");
  tutorials.cvBot = bot.AddComponent<engine::FadeGroup>();
  engine::Node& shown = bot.AddChild("originPost");
  engine::Node& hidden = bot.AddChild("hiddenPost");
  hidden.localPosition = {0, kBottomHiddenShift, 0};
  ui.refs.originPost = shown;
  ui.refs.hiddenPost = hidden;

  engine::RectTransform& rect = kit::Box(bot, "panelBot", {});
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, kBottomPanelHeight};
  engine::Node& panel = rect.node();
  panel.localPosition = hidden.localPosition;  // it slides in once the level has started
  ui.refs.panelBot = panel;

  InGameScreen screen;
  screen.findList = BuildFindListUi(panel, root);

  // A tab on the strip's top edge, left of the quick progress, so both show when it is down.
  engine::Button& toggle = kit::IconButton(panel, "btHideBot", "emoji:1f53d", {{0, 1}, {28, 0}, {116, 116}}, kit::kNavy);
  auto* tab = toggle.node().GetComponent<engine::RectTransform>();
  tab->pivot = {0, 0};
  tab->anchoredPosition = {28, 10};
  ui.refs.btHideBot = toggle;
  if (ScrollControl* scroll = screen.findList.scroll) scroll->nameLeftMargin = tab->anchoredPosition.x + tab->sizeDelta.x + 12;

  if (UIQuickProgress* quick = screen.findList.quick) {
    quick->panelProgress = top.panelProgress ? &top.panelProgress->node() : nullptr;
    ui.refs.uiQuickProgress = quick;
  }
  if (ItemFoundPopup* popup = screen.findList.popup) {
    found.objSpawn = popup->node();
    // Hung from the middle of its lower edge, above the tap; the next tap goes through it
    // to the map, which is what hides it.
    popup->node().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0};
    popup->node().AddComponent<engine::FadeGroup>().Set(1, false, false);
    // Drawn first of the screen: over the map, under the bars and every dialog, which a
    // find just before a win or an area's opening would otherwise hide.
    popup->node().SetSiblingIndex(0);
    // With shape marks, a tick on the popup's corner says "found" without its colours.
    engine::Image& tick = kit::Icon(popup->node(), "imgFoundTick", "emoji:2705", {{1, 1}, {18, 18}, {96, 96}});
    kit::AddShadow(tick.node(), 4, true);
    tick.node().SetActive(false);
    found.imgFoundTick = tick.node();
  }
  return screen;
}

// The tint of the parts never looked at, under everything else of the screen; the
// mini-map and the button of the map aids' menu, in the top corner away from the boosters.
MapAids& BuildMapAids(engine::Node& root) {
  auto& aids = root.AddComponent<MapAids>();
  engine::Node& tint = Layer(root, "LookedTint");
  aids.refs.tint = tint.AddComponent<LookedTint>();
  tint.SetSiblingIndex(0);
  tint.SetActive(false);

  const MiniMapPlaces places = PlaceMiniMap(false);
  engine::Image& frame = kit::Panel(root, "MiniMap", places.miniMap, kit::kNavy);
  engine::RectTransform& view = kit::Box(frame.node(), "miniMapView", {});
  view.Stretch(MiniMap::kFramePadding, MiniMap::kFramePadding, MiniMap::kFramePadding, MiniMap::kFramePadding);
  aids.refs.miniMapFrame = frame.node();
  aids.refs.miniMap = view.node().AddComponent<MiniMap>();

  engine::Button& more = kit::TextButton(root, "btMore", "...", places.menuButton, kit::kNavy, 52);
  Bind(more, aids, &MapAids::ShowMenu);
  aids.refs.btMore = more.node();
  return aids;
}

// The map aids' short menu, dropping from its button: a tap beside the list closes it.
void BuildMapAidsMenu(engine::Node& root, MapAids& aids) {
  engine::Node& menu = Layer(root, "panelMore");
  menu.AddComponent<engine::Image>().color = {0, 0, 0, 0.2f};
  Bind(menu.AddComponent<engine::Button>(), aids, &MapAids::HideMenu);
  engine::Image& list = kit::Panel(menu, "listMore", PlaceMiniMap(false).menuList);
  aids.refs.listMore = list.node();
  auto row = [&](const char* name, float fromTop, void (MapAids::*command)(), engine::Weak<engine::Text>& label) {
    engine::Button& b = kit::TextButton(list.node(), name, "", {{0.5f, 1}, {0, -fromTop}, {540, 100}}, kit::kBlue, 44);
    Bind(b, aids, command);
    if (engine::Node* text = b.node().Find("Label")) label = text->GetComponent<engine::Text>();
  };
  row("btLookedTint", 24, &MapAids::SwitchLookedTint, aids.refs.txtLookedTint);
  row("btMiniMap", 136, &MapAids::SwitchMiniMap, aids.refs.txtMiniMap);
  row("btMiniMapDots", 248, &MapAids::SwitchMiniMapDots, aids.refs.txtMiniMapDots);
  menu.SetActive(false);
  aids.refs.panelMore = menu;
}

// The hint ladder's words, above the find list and its tab (raised on tablets); they take no finger.
void BuildHintLadder(engine::Node& root, Boosters::Refs& boosters) {
  auto& ladder = root.AddComponent<HintLadder>();
  ladder.refs.btHint = boosters.btHint;
  engine::Image& panel = kit::Panel(root, "panelHintLadder", {{0.5f, 0}, {0, 660}, {900, 150}}, kit::kNavy);
  panel.raycastTarget = false;
  engine::Text& text = kit::Label(panel.node(), "txtHintLadder", "", {{0.5f, 0.5f}, {0, 0}, {840, 130}}, 44, kit::kWhite);
  text.raycastTarget = false;
  panel.node().SetActive(false);
  ladder.refs.panelHintLadder = panel.node();
  ladder.refs.txtHintLadder = text;
  boosters.hintLadder = ladder;
}

void BuildMask(engine::Node& root, UIManager& ui) {
  engine::Node& mask = Layer(root, "panelMask");
  mask.AddComponent<engine::Image>().color = {0, 0, 0, 0.25f};
  // A tap anywhere lifts it, should nothing else do so.
  Bind(Layer(mask, "HidePanelMask").AddComponent<engine::Button>(), ui, {&UIManager::HidePanelMask});
  mask.SetActive(false);
  ui.refs.panelMask = mask;
}

void BuildNoInternet(engine::Node& root, UIManager& ui) {
  engine::Node& popup = Popup(root, "panelNoInternet", {860, 640});
  engine::Node& panel = PanelOf(popup);
  kit::Icon(panel, "imgNoInternet", "emoji:1f50c", {{0.5f, 1}, {0, -40}, {150, 150}});
  Title(panel, "txtTitle", "No Internet", 200, 760);
  Body(panel, "txtMessage", "Check your connection and try again.", {0, 210}, {760, 120});
  engine::Button& close = kit::TextButton(panel, "btCloseNoInternet", "OK", {{0.5f, 0}, {0, 50}, {420, 140}}, kit::kGreen);
  const engine::Weak<engine::Node> weak(popup);
  const engine::Weak<UIManager> target(ui);
  close.AddListener([weak, target] {
    if (weak) weak->SetActive(false);
    if (target) UIManager::ResumeCappingAds();
  });
  ui.refs.panelNoInternet = popup;
}

void BuildOffer(engine::Node& root, UIManager& ui, Boosters::Refs& refs) {
  engine::Node& popup = Popup(root, "panelIAPBooster", {900, 1000}, {0, 40});
  refs.panelIAPBooster = popup.AddComponent<engine::FadeGroup>();
  engine::Node& panel = PanelOf(popup);

  refs.txtBoosterOffersTitle.emplace_back(Title(panel, "txtBoosterOffersTitle", "Booster", 44, 700));

  // One face per booster behind the shared picture: its colour tells them apart.
  const kit::Spot disc{{0.5f, 1}, {0, -150}, {360, 360}};
  auto face = [&](const char* name, engine::Color base, engine::Weak<engine::Node>& slot) {
    engine::Node& node = kit::Box(panel, name, disc).node();
    kit::Dress(node.AddComponent<engine::Image>(), kit::Piece::Round, base).preserveAspect = true;
    kit::Icon(node, "imgSparkle", "emoji:2728", {{1, 1}, {-10, -10}, {96, 96}});
    node.SetActive(false);
    slot = node;
  };
  face("panelOfferHour", kit::kPurple, refs.panelOfferHour);
  face("panelOfferCompass", kit::kBlue, refs.panelOfferCompass);
  face("panelOfferMagnify", kit::kOrange, refs.panelOfferMagnify);
  refs.imgBoosterOffers.emplace_back(
      kit::Icon(panel, "imgBoosterOffers", "emoji:1f4a1", {{0.5f, 1}, {0, -215}, {230, 230}}));
  kit::Badge(panel, "txtOfferAmount", "+1", {{0.5f, 1}, {150, -440}, {112, 80}}, kit::kGreen);

  engine::Text& desc = Body(panel, "txtBoosterOffersDESC", "", {0, 250}, {780, 120});
  refs.txtBoosterOffersDESC.emplace_back(desc);

  engine::Button& free =
      kit::TextButton(panel, "ButtonOfferBoosterFreeAds", "Get it free", {{0.5f, 0}, {40, 70}, {600, 150}}, kit::kGreen);
  kit::Icon(free.node(), "imgAdvert", "emoji:1f3ac", {{0, 0.5f}, {34, 8}, {88, 88}});
  AttachRewardLook(free);
  Bind(free, ui, {&UIManager::ButtonOfferBoosterFreeAds});

  Bind(kit::IconButton(panel, "HidePanelIAPBooster", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed), ui,
       {&UIManager::HidePanelIAPBooster, &UIManager::CloseOfferBooster});
}

// A full chest's rewards, locked behind an advert above the lowest tier, claimed once or twice.
void BuildChestPanel(engine::Node& root, Chests::Refs& refs) {
  engine::Node& popup = Popup(root, "panelChest", {900, 1180});
  auto& panel = popup.AddComponent<PanelChest>();
  panel.cg = popup.AddComponent<engine::FadeGroup>();
  panel.rowTemplate = kRewardRowTemplate;
  engine::Node& face = PanelOf(popup);
  Title(face, "txtTitle", "Chest", 44, 760);
  engine::Node& rewards = kit::Box(face, "rewardContainer", {{0.5f, 1}, {0, -360}, {800, 260}}).node();
  panel.rewardContainer = rewards;
  panel.cgRewardContainer = rewards.AddComponent<engine::FadeGroup>();
  engine::Image& closed = kit::Icon(face, "imgChest", "emoji:1f9f0", {{0.5f, 1}, {0, -180}, {340, 340}});
  closed.node().SetActive(false);
  panel.imgChest = closed;

  engine::Button& unlock =
      kit::TextButton(face, "buttonOpenChest", "Unlock", {{0.5f, 0}, {40, 250}, {560, 150}}, kit::kPurple);
  kit::Icon(unlock.node(), "imgAdvert", "emoji:1f3ac", {{0, 0.5f}, {34, 8}, {88, 88}});
  AttachRewardLook(unlock);
  unlock.node().SetActive(false);
  panel.buttonOpenChest = unlock;
  panel.buttonNormalClaim =
      kit::TextButton(face, "buttonNormalClaim", "Claim", {{0.5f, 0}, {0, 250}, {560, 150}}, kit::kGreen);
  engine::Button& twice = kit::TextButton(face, "buttonX2Claim", "Claim x2", {{0.5f, 0}, {40, 70}, {560, 150}}, kit::kOrange);
  kit::Icon(twice.node(), "imgAdvert", "emoji:1f3ac", {{0, 0.5f}, {34, 8}, {88, 88}});
  AttachRewardLook(twice);
  panel.buttonX2Claim = twice;

  engine::Button& close = kit::IconButton(face, "ClosePanelChest", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed);
  const engine::Weak<PanelChest> target(panel);
  close.AddListener([target] {
    if (target) target->Close();
  });
  refs.panelChest = panel;
}

void BuildRewardRow(engine::Node& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = {220, 240};
  auto& row = root.AddComponent<ItemReward>();
  kit::Dress(root.AddComponent<engine::Image>(), kit::Piece::Round, kit::kBlue).preserveAspect = true;
  row.imgReward = kit::Icon(root, "imgReward", "emoji:1f4a1", {{0.5f, 0.5f}, {0, 14}, {140, 140}});
  row.txtReward = kit::Badge(root, "txtReward", "1", {{1, 0}, {-10, 10}, {96, 76}}, kit::kGreen);
}

void BuildSpecialItem(engine::Node& root, UIManager& ui) {
  engine::Node& popup = Popup(root, "specItemPopup", {840, 700});
  engine::Node& panel = PanelOf(popup);
  Title(panel, "txtTitle", "Special item!", 44, 740);
  kit::Icon(panel, "imgSpecItem", SeasonalItemPicture(), {{0.5f, 1}, {0, -150}, {200, 200}});
  Body(panel, "txtMessage", "You found an event item. Keep it for the event rewards!", {0, 210}, {740, 120});
  Bind(kit::TextButton(panel, "CloseSpecialItemPopUp", "Collect", {{0.5f, 0}, {0, 50}, {440, 140}}, kit::kGreen), ui,
       {&UIManager::CloseSpecialItemPopUp});
  ui.refs.specItemPopup = popup;
}

void AuthorConfig(GameConfig& config, engine::Node& root, engine::Node& rewardPicture,
                  const engine::Weak<engine::Text>& hourCount) {
  config.uiWrong = kWrongMarkTemplate;
  config.ToasText = kToastTemplate;
  config.itemReward = kRewardRowTemplate;
  config.uiContainer = root;
  config.imgBoosterReward = rewardPicture;
  // The extra-time display is the time-lost popup's count; it glows before it swells.
  if (hourCount) {
    engine::Node& display = hourCount->node();
    config.transBoosterTime = display;
    engine::Node& glow = kit::Icon(display, "fxBoosterTime", "emoji:2728", {{0.5f, 0.5f}, {0, 0}, {150, 150}}).node();
    glow.SetActive(false);
    config.fxBoosterTime = glow;
  }
}

void BuildWrongMark(engine::Node& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = {120, 120};
  // With shape marks the cross stands on a dark disc with a white rim, so its outline, not
  // only its red, tells it from a find.
  engine::Image& outline = kit::Dress(kit::Box(root, "outline", {{0.5f, 0.5f}, {0, 0}, {150, 150}}).node().AddComponent<engine::Image>(),
                                      kit::Piece::Round, kit::kWhite);
  outline.raycastTarget = false;
  engine::Image& disc = kit::Dress(kit::Box(outline.node(), "disc", {{0.5f, 0.5f}, {0, 0}, {128, 128}}).node().AddComponent<engine::Image>(),
                                   kit::Piece::Round, kit::kNavy);
  disc.raycastTarget = false;
  outline.node().SetActive(false);
  engine::Image& cross = kit::Icon(root, "cross", "emoji:274c", {{0.5f, 0.5f}, {0, 0}, {120, 120}});
  cross.raycastTarget = false;
}

void BuildToast(engine::Node& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = {620, 120};
  root.AddComponent<engine::FadeGroup>().Set(1, false, false);  // never in a finger's way
  kit::AddShadow(root, 8);
  kit::Dress(root.AddComponent<engine::Image>(), kit::Piece::Panel, kit::kNavy).raycastTarget = false;
  kit::Label(root, "txtToast", "Coming soon!", {{0.5f, 0.5f}, {0, 0}, {580, 100}}, 48, kit::kWhite);
  root.AddComponent<CompleteToast>();
}

engine::Weak<engine::RectTransform> RectOf(engine::Node* node) {
  return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

// The fit to the device's shape (the bottom strip and the tutorial's tip, with the reference
// rectangles of the content's scene settings), and the level-end popups taking the whole
// screen while they are up.
void FitScreenShape(InGameScreen& screen, const UIManager& ui, const LevelEndPopups::Refs& end,
                    const Tutorials::Refs& tutorials) {
  const SceneSettings& s = GameContent::Current().pack().settings;
  auto& fit = screen.root->AddComponent<UIGameScaleIpad>();
  fit.cutOutRec = RectOf(tutorials.step1 ? tutorials.step1->Find("tipStep1") : nullptr);
  fit.cutOutRecOnIpad = s.cutOutRecOnIpad;
  fit.rectPanelBot = RectOf(ui.refs.panelBot.get());
  if (fit.rectPanelBot) fit.botTrans.push_back(fit.rectPanelBot);
  fit.rectBotIpad = s.rectBotIpad;
  fit.rectSpecialIpad = s.rectSpecialIpad;
  fit.rectBotOldIphone = s.rectBotOldIphone;
  fit.rectSpecialOldIphone = s.rectSpecialOldIphone;
  fit.rectBotTabs7 = s.rectBotTabs7;

  for (const engine::Weak<engine::Node>* popup :
       {&end.popupWin, &end.panelWinClassicLv1, &end.panelWinClassicLv2, &end.popupTime, &end.popupPairWin})
    if (*popup) (*popup)->AddComponent<ManageShow>();
}

}  // namespace

InGameScreen BuildInGameScreen(engine::Scene& scene) {
  engine::Node& root = scene.CreateRoot("UIManager");
  root.AddComponent<engine::UiCanvas>();
  UIManager& ui = root.AddComponent<UIManager>();
  ui.refs.screenRoot = root;
  TopBar& topBar = root.AddComponent<TopBar>();
  Boosters& boosters = root.AddComponent<Boosters>();
  FoundFeedback& found = root.AddComponent<FoundFeedback>();
  LevelEndPopups& levelEnd = root.AddComponent<LevelEndPopups>();
  Tutorials& tutorials = root.AddComponent<Tutorials>();
  Chests& chests = root.AddComponent<Chests>();
  ui.refs.chests = chests;
  ui.refs.topBar = topBar;
  ui.refs.boosters = boosters;
  ui.refs.foundFeedback = found;
  ui.refs.levelEnd = levelEnd;
  ui.refs.tutorials = tutorials;

  // The screen's two halves, which the tutorials block and hide, come with the bar and the panel.
  BuildTopBar(root, ui, topBar.refs, tutorials.refs, chests.refs);
  PanelTime& timer = BuildTimePanel(tutorials.refs.cvTop->node());
  BuildBoosters(root, ui, boosters.refs);
  MapAids& aids = BuildMapAids(root);
  InGameScreen screen = BuildBottom(root, ui, topBar.refs, found.refs, tutorials.refs);
  found.topMargin = kTopBarHeight + 24;
  BuildHintLadder(root, boosters.refs);
  BuildMapAidsMenu(root, aids);
  BuildMask(root, ui);
  BuildOffer(root, ui, boosters.refs);
  BuildChestPanel(root, chests.refs);
  BuildNoInternet(root, ui);  // over the offer and the chest panel, which it can be opened from
  BuildSpecialItem(root, ui);
  ui.refs.panelCappingAds = BuildCappingNotice(root);
  engine::Image& reward = kit::Icon(root, "imgBoosterReward", "emoji:1f4a1", {{0.5f, 0.5f}, {0, 210}, {230, 230}});
  reward.node().SetActive(false);

  BuildLevelEndPanels(levelEnd.refs, ui, root);
  BuildTutorialPanels(tutorials.refs, ui, root, boosters.refs.btCompass ? &boosters.refs.btCompass->node() : nullptr);
  if (GameConfig* config = SceneConfig(scene)) AuthorConfig(*config, root, reward.node(), levelEnd.refs.txtHourCount);

  screen.ui = &ui;
  screen.root = &root;
  screen.timer = &timer;
  timer.refs.panelTutTime = tutorials.refs.panelTutTime;
  screen.coveredTop = kTopBarHeight + 24;
  FitScreenShape(screen, ui, levelEnd.refs, tutorials.refs);
  BuildSaveNotice(root, screen.coveredTop);
  return screen;
}

void RegisterHudTemplates(engine::Templates& templates) {
  templates.Register(kWrongMarkTemplate, BuildWrongMark);
  templates.Register(kToastTemplate, BuildToast);
  templates.Register(kRewardRowTemplate, BuildRewardRow);
}
