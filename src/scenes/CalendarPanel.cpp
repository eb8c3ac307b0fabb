// The daily calendar tab as the scene editor would have authored it: the lock overlay, the
// waiting and failure views, twelve month pages each with a page button, 31 day cards and a
// reward track of a start and four chests; and the home screen's own chest panel.
#include <string>

#include "daily/ButtonChestDaily.h"
#include "daily/PageMonth.h"
#include "daily/Tab_DailyChangllenge.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "play/GameContent.h"
#include "records/ContentLibrary.h"
#include "scenes/DailyPanels.h"
#include "scenes/InGameScreen.h"
#include "scenes/PopupLook.h"
#include "screens/ButtonLevelMap.h"
#include "screens/PanelChest.h"
#include "state/GameManager.h"

namespace kit = engine::kit;
using engine::Vec2;

namespace {

constexpr int kPages = 12;
constexpr int kCards = 31;
constexpr int kColumns = 3;
constexpr Vec2 kCardSize{320, 380};
// Distance between card origins, not the gap: 345 - 320 leaves 25 units between columns and 400 -
// 380 leaves 20 between rows. Three columns take 2 * 345 + 320 = 1010 units, inside the 1080 wide
// content that BuildPage makes.
constexpr float kCardStepX = 345, kCardStepY = 400;
constexpr Vec2 kThumb{292, 176};
constexpr float kPageRowHeight = 230;  // two rows of six page buttons
// The height as drawn on the page. BuildTrack divides it by kTrackScale to get the authored
// height, and BuildPage uses it undivided to keep the cards below the track, so both move together
// when it changes.
constexpr float kTrackHeight = 300;
constexpr float kTrackScale = 0.6f;  // the track is authored 1600 units wide
constexpr const char* kChestClosed = "emoji:1f381";
constexpr const char* kChestOpened = "emoji:1f389";

// White text with a soft shadow, kept on one line: with wrapping off, a long caption runs past its
// box instead of breaking.
engine::Text& WhiteLabel(engine::Node& parent, std::string name, std::string text, const kit::Spot& spot, float size) {
  engine::Text& t = kit::Label(parent, std::move(name), std::move(text), spot, size, kit::kWhite);
  t.shadow = true;
  t.shadowColor = {0, 0, 0, 0.4f};
  t.shadowOffset = {0, -3};
  t.wrap = false;
  return t;
}

// The caption is a label of its own, not the badge's text, so that it can shift 22 units right to
// make room for an icon; without one it stays centred. The returned node is what the card switches
// on and off.
engine::Node& Badge(engine::Node& card, std::string name, std::string_view icon, std::string text, engine::Color base) {
  engine::Text& badge = kit::Badge(card, std::move(name), "", {{0.5f, 0}, {0, 18}, {250, 76}}, base);
  badge.text.clear();
  if (!icon.empty()) kit::Icon(badge.node(), "imgIcon", icon, {{0, 0.5f}, {36, 2}, {56, 56}});
  WhiteLabel(badge.node(), "txtBadge", std::move(text), {{0.5f, 0.5f}, {icon.empty() ? 0.f : 22.f, 2}, {190, 64}}, 38);
  return badge.node();
}

// Builds one day's card with its texts empty and registers its press with the tab; the caller
// keeps the returned card in the month's list. Position follows from the index alone: index 7
// gives column 1 and row 2, so x = 0 and y = -(20 + 2 * 400) = -820.
ButtonLevelMap& BuildCard(engine::Node& content, int index, Tab_DailyChangllenge& tab) {
  const float x = (static_cast<float>(index % kColumns) - 1) * kCardStepX;
  // The division must stay between integers, before the cast, as it yields the whole row number;
  // dividing floats would make the cards step down within a row.
  const float y = -(20 + static_cast<float>(index / kColumns) * kCardStepY);
  engine::RectTransform& rect = kit::Box(content, "cardDay" + std::to_string(index + 1), {{0.5f, 1}, {x, y}, kCardSize});
  // With the pivot on the top edge, y is the distance from the content's top to the card's top,
  // which the height sum in BuildPage relies on.
  rect.pivot = {0.5f, 1};
  engine::Node& node = rect.node();
  kit::AddShadow(node, 10);
  kit::Dress(node.AddComponent<engine::Image>(), kit::Piece::Card, kit::kCream);
  auto& card = node.AddComponent<ButtonLevelMap>();
  // Days count from 1 while the index counts from 0, so the cards run from day 1 to day 31.
  card.day = index + 1;
  engine::Button& button = node.AddComponent<engine::Button>();

  engine::Image& face = kit::Dress(kit::Box(node, "bgDaily", {}).node().AddComponent<engine::Image>(), kit::Piece::Card, kit::kOrange);
  // Inset by 6 units on each side, so the cream card below shows as a rim around the orange face.
  face.node().GetComponent<engine::RectTransform>()->Stretch(6, 6, 6, 6);
  face.raycastTarget = false;
  card.bgDaily = face.node();

  const kit::Spot thumb{{0.5f, 1}, {0, -16}, kThumb};
  // Made before the picture so that it lies behind it, and 16 units larger both ways: 308 by 192
  // against 292 by 176.
  engine::Image& frame = kit::Dress(kit::Box(node, "imgFrame", {{0.5f, 1}, {0, -8}, {kThumb.x + 16, kThumb.y + 16}})
                                        .node()
                                        .AddComponent<engine::Image>(),
                                    kit::Piece::Card, kit::kNavy);
  frame.raycastTarget = false;
  engine::Image& picture = kit::Box(node, "lvImage", thumb).node().AddComponent<engine::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  card.lvImage = picture;
  card.txtlvIndex = WhiteLabel(node, "txtlvIndex", "", {{0.5f, 1}, {0, -200}, {300, 50}}, 40);
  card.txtlvName = WhiteLabel(node, "txtlvName", "", {{0.5f, 1}, {0, -250}, {300, 44}}, 32);

  card.obj_BtnDailyPlay = Badge(node, "obj_BtnDailyPlay", "emoji:25b6", "Play", kit::kGreen);
  card.obj_BtnDailyAds = Badge(node, "obj_BtnDailyAds", "emoji:1f3ac", "Unlock", kit::kPurple);
  // Play and Unlock share one spot at the card's foot, so only one of them may be active at a
  // time; a new card starts with Play.
  card.obj_BtnDailyAds->SetActive(false);
  card.obj_BtnDailyDone = kit::Icon(node, "obj_BtnDailyDone", "emoji:2705", {{1, 1}, {-8, -8}, {84, 84}}).node();
  card.obj_BtnDailyDone->GetComponent<engine::RectTransform>()->pivot = {1, 1};
  card.obj_BtnDailyDone->SetActive(false);

  // Added after the card's other parts so that it covers them all. The veil takes no touches and
  // leaves the card's button as it is, so showing the cooldown does not in itself stop a press
  // from reaching the tab.
  engine::Node& cooldown = kit::Box(node, "obj_DailyCooldown", {}).node();
  cooldown.GetComponent<engine::RectTransform>()->Stretch();
  engine::Image& veil = kit::Dress(cooldown.AddComponent<engine::Image>(), kit::Piece::Card, kit::kNavy);
  veil.color = {1, 1, 1, 0.88f};
  veil.raycastTarget = false;
  kit::Icon(cooldown, "imgCooldown", "emoji:23f0", {{0.5f, 0.5f}, {0, 60}, {120, 120}});
  WhiteLabel(cooldown, "txtTomorrow", "Tomorrow", {{0.5f, 0.5f}, {0, -30}, {300, 56}}, 40);
  card.txtTimeDailyCooldown = WhiteLabel(cooldown, "txtTimeDailyCooldown", "", {{0.5f, 0.5f}, {0, -90}, {300, 60}}, 48);
  cooldown.SetActive(false);
  card.obj_DailyCooldown = cooldown;

  // The listener holds weak handles, so a press that arrives after the tab or the card is gone
  // does nothing. The card passes itself, and the tab reads the day from it.
  const engine::Weak<Tab_DailyChangllenge> target(tab);
  const engine::Weak<ButtonLevelMap> self(card);
  button.AddListener([target, self] {
    if (target && self) target->Btn_ClickToDay(*self);
  });
  return card;
}

// The track: a bar 1600 units long with a start and four chests along it, drawn smaller.
void BuildTrack(engine::Node& page, PageMonth& month, Tab_DailyChangllenge& tab) {
  // Sizes here are before scaling: 1720 by 500 units draw as 1032 by 300 at 0.6. The top edge lies
  // 230 + 70 = 300 units below the page's top, and with the pivot there the scaled track ends at
  // 600.
  engine::RectTransform& box = kit::Box(page, "track", {{0.5f, 1}, {0, -kPageRowHeight - 70}, {1720, kTrackHeight / kTrackScale}});
  box.pivot = {0.5f, 1};
  box.node().localScale = {kTrackScale, kTrackScale, 1};
  engine::Node& track = box.node();
  engine::Image& back = kit::Panel(track, "imgTrackBack", {{0.5f, 0.5f}, {0, 0}, {1720, kTrackHeight / kTrackScale}}, kit::kCream);
  back.raycastTarget = false;

  engine::RectTransform& rail = kit::Box(track, "imgRail", {{0.5f, 0.5f}, {0, -40}, {1600, 44}});
  engine::Image& railFace = kit::Dress(rail.node().AddComponent<engine::Image>(), kit::Piece::Panel, kit::kNavy);
  railFace.color = {1, 1, 1, 0.35f};
  // Starts with no width and is pinned at its left end, so widening it makes it grow to the right.
  // The full rail is 1600 units, which makes 400 for each stretch between two stops. The month
  // keeps the rectangle, not the image, because progress is shown by width.
  engine::RectTransform& bar = kit::Box(rail.node(), "img_ProcessAmountWin", {{0, 0.5f}, {0, 0}, {0, 44}});
  bar.pivot = {0, 0.5f};
  kit::Dress(bar.node().AddComponent<engine::Image>(), kit::Piece::Panel, kit::kGreen);
  month.img_ProcessAmountWin = bar;

  // Five stops at x = -800, -400, 0, 400 and 800, so the first and last sit on the rail's ends.
  // Stop 0 is the start and has a label but no chest. The label list therefore has five entries,
  // while the button and opened-picture lists have four: chest j is at index j - 1 there.
  for (int j = 0; j < 5; ++j) {
    const float x = -800 + static_cast<float>(j) * 400;
    month.list_TxtRewardByAmountWin.emplace_back(
        kit::Label(track, "txtRewardByAmountWin" + std::to_string(j), "", {{0.5f, 0.5f}, {x, -120}, {300, 80}}, 60));
    if (j == 0) {
      engine::Node& start = kit::Box(track, "objStart", {{0.5f, 0.5f}, {x, 80}, {200, 200}}).node();
      kit::Icon(start, "imgStart", "emoji:1f3c1", {{0.5f, 0.5f}, {0, 0}, {150, 150}});
      month.txtDailyProgress = kit::Badge(start, "txtDailyProgress", "0", {{1, 1}, {10, 10}, {110, 90}}, kit::kBlue);
      continue;
    }
    engine::Image& chest = kit::Icon(track, "BtnClaimReward" + std::to_string(j), kChestClosed, {{0.5f, 0.5f}, {x, 90}, {190, 190}});
    // The button sits on this same node, so the chest's picture has to take the touch; the glow
    // over its corner is told not to, or it would catch presses meant for the chest.
    chest.raycastTarget = true;
    engine::Image& glow = kit::Icon(chest.node(), "imgGlow", "emoji:2728", {{1, 1}, {10, 10}, {90, 90}});
    glow.raycastTarget = false;
    glow.node().SetActive(false);
    auto& daily = chest.node().AddComponent<ButtonChestDaily>();
    daily.imgGlow = glow.node();
    engine::Button& button = chest.node().AddComponent<engine::Button>();
    // A chest cannot be pressed until the interactable flag is raised; its glow starts hidden as
    // well.
    button.interactable = false;
    const engine::Weak<Tab_DailyChangllenge> target(tab);
    // The stop number is captured by value, so each chest keeps its own. The tab receives 1 to 4,
    // not the 0 to 3 of the button list.
    button.AddListener([target, j] {
      if (target) target->Btn_ClaimReward(j);
    });
    month.list_BtnClaimReward.emplace_back(button);
    month.listSpriteOpened.push_back(engine::Pictures().Get(kChestOpened));
  }
}

// Gathers one month's parts in a local record and moves it into the tab's list at the end. The
// record's place in that list comes from the order of the calls, so k matches it only while the
// caller counts up from 0 without gaps.
void BuildPage(engine::Node& calendar, engine::Node& buttons, int k, Tab_DailyChangllenge& tab) {
  PageMonth month;
  engine::Node& page = kit::Box(calendar, "pageMonth" + std::to_string(k), {}).node();
  page.GetComponent<engine::RectTransform>()->Stretch();
  month.page = page;

  // Six buttons to a row, centred: the columns run from -440 to 440 in steps of 176, which leaves
  // 10 units between buttons 166 wide. Page 7, for example, lands at x = (1 - 2.5) * 176 = -264 in
  // the lower row.
  const float x = (static_cast<float>(k % 6) - 2.5f) * 176;
  const float y = k < 6 ? 55 : -55;
  engine::Button& button = kit::TextButton(buttons, "obj_BtnPageMonth" + std::to_string(k), "", {{0.5f, 0.5f}, {x, y}, {166, 100}},
                                           kit::kBlue, 44);
  month.obj_BtnPageMonth = button;
  month.img_BtnPage = button.node().GetComponent<engine::Image>();
  // The caption is found by the name the kit gives it and only then renamed, so the lookup has to
  // come first. If no such child is found, the month's txtNamePage stays unset.
  if (engine::Node* label = button.node().Find("Label")) {
    label->name = "txtNamePage";
    month.txtNamePage = label->GetComponent<engine::Text>();
  }
  const engine::Weak<Tab_DailyChangllenge> target(tab);
  button.AddListener([target, k] {
    if (target) target->Btn_ClickToMonth(k);
  });

  BuildTrack(page, month, tab);

  engine::RectTransform& view = kit::Box(page, "scrollRect_AllCardDay", {});
  // The top inset is 230 + 80 + 300 = 610 units, which starts the card list 10 units below the
  // track's lower edge at 600.
  view.Stretch(0, 0, 0, kPageRowHeight + 80 + kTrackHeight);
  auto& scroll = view.node().AddComponent<engine::ScrollView>();
  scroll.horizontal = false;
  scroll.vertical = true;
  // Adding kColumns - 1 rounds the row count up: (31 + 2) / 3 = 11 rows, so the height is 40 + 11
  // * 400 = 4440. The last row starts at 4020 and ends at 4400, which leaves 40 units below it.
  const float height = 40 + static_cast<float>((kCards + kColumns - 1) / kColumns) * kCardStepY;
  engine::RectTransform& content = kit::Box(view.node(), "cardsDay", {{0.5f, 1}, {0, 0}, {1080, height}});
  content.pivot = {0.5f, 1};
  scroll.content = content;
  month.scrollRect_AllCardDay = scroll;
  // Each page gets all 31 cards, since a page knows only its index here and not the length of its
  // month. Entry i in the list is the card of day i + 1.
  for (int i = 0; i < kCards; ++i) month.listAllCardDay.emplace_back(BuildCard(content.node(), i, tab));
  page.SetActive(false);
  // The record is moved from here, so nothing may be written to it after this line; the listeners
  // above hold the tab and the page number, not the record.
  tab.listPageMonth.push_back(std::move(month));
}

// The number of wins appears as plain text twice, in the sentence and in the "0/2" counter, so a
// different unlock count means changing both. The counter is made after the bar so that it lies
// over it.
void BuildLock(engine::Node& panel, Tab_DailyChangllenge& tab) {
  engine::Node& lock = look::Overlay(panel, "panelLockDaily", {0.1f, 0.14f, 0.3f, 0.55f});
  engine::Image& dialog = look::Dialog(lock, "dialogLockDaily", {900, 700});
  look::Ribbon(dialog.node(), "txtLockTitle", "Daily Challenge", kit::kPurple);
  kit::Icon(dialog.node(), "imgLockDaily", "emoji:1f512", {{0.5f, 1}, {0, -150}, {170, 170}});
  look::Body(dialog.node(), "txtLockDaily", "Win 2 classic maps to open a new map every day.", {{0.5f, 0.5f}, {0, -20}, {780, 150}});
  engine::Image& fill = kit::ProgressBar(dialog.node(), "imgProgressUnlockDaily", {{0.5f, 0}, {0, 110}, {640, 70}}, kit::kGreen);
  tab.imgProgressUnlockDaily = fill;
  tab.txtProgressUnlockDaily =
      WhiteLabel(dialog.node(), "txtProgressUnlockDaily", "0/2", {{0.5f, 0}, {0, 112}, {300, 66}}, 46);
  tab.panelLockDaily = lock;
}

// Waiting and failure are two of the tab's three time states; the third is the calendar, made in
// BuildCalendarPanel. All three start hidden, and the tab holds a reference to each so that it can
// switch between them.
void BuildTimeViews(engine::Node& panel, Tab_DailyChangllenge& tab) {
  engine::Node& wait = kit::Box(panel, "objWaitGetTime", {{0.5f, 0.5f}, {0, 0}, {800, 400}}).node();
  kit::Icon(wait, "imgWait", "emoji:23f3", {{0.5f, 1}, {0, -20}, {150, 150}});
  look::Body(wait, "txtWait", "Getting the time…", {{0.5f, 0}, {0, 60}, {760, 100}});
  wait.SetActive(false);
  tab.objWaitGetTime = wait;

  engine::Node& fail = kit::Box(panel, "objGetTimeFail", {{0.5f, 0.5f}, {0, 0}, {860, 620}}).node();
  kit::Panel(fail, "imgFailBack", {{0.5f, 0.5f}, {0, 0}, {860, 620}});
  kit::Icon(fail, "imgNoInternet", "emoji:1f50c", {{0.5f, 1}, {0, -30}, {150, 150}});
  look::Body(fail, "txtNoInternet", "No connection: the daily challenge needs the internet's time.", {{0.5f, 0.5f}, {0, 0}, {760, 150}});
  engine::Button& retry = kit::TextButton(fail, "Btn_RetryGetTimeInternet", "Retry", {{0.5f, 0}, {0, 40}, {420, 140}}, kit::kGreen);
  const engine::Weak<Tab_DailyChangllenge> target(tab);
  retry.AddListener([target] {
    if (target) target->Btn_RetryGetTimeInternet(true);
  });
  fail.SetActive(false);
  tab.objGetTimeFail = fail;
}

// The chest panel of the home screen: the calendar's track chests open here.
void BuildHomeChestPanel(engine::Node& root, Tab_DailyChangllenge& tab) {
  // The popup hangs from the root rather than from the tab's panel, so it is not tied to that
  // panel being active.
  engine::Node& popup = look::Overlay(root, "panelChest");
  auto& panel = popup.AddComponent<PanelChest>();
  panel.cg = popup.AddComponent<engine::FadeGroup>();
  // A template's name, not a node: the rows are made from it by lookup, which is why
  // BuildCalendarPanel registers the templates before it builds anything.
  panel.rowTemplate = kRewardRowTemplate;
  engine::Image& dialog = look::Dialog(popup, "dialogChest", {900, 1180});
  engine::Node& face = dialog.node();
  look::Ribbon(face, "txtTitle", "Chest");
  engine::Node& rewards = kit::Box(face, "rewardContainer", {{0.5f, 1}, {0, -360}, {800, 260}}).node();
  panel.rewardContainer = rewards;
  panel.cgRewardContainer = rewards.AddComponent<engine::FadeGroup>();
  engine::Image& closed = kit::Icon(face, "imgChest", kChestClosed, {{0.5f, 1}, {0, -180}, {340, 340}});
  closed.node().SetActive(false);
  panel.imgChest = closed;
  engine::Button& unlock = look::IconTextButton(face, "buttonOpenChest", "emoji:1f3ac", "Unlock", {{0.5f, 0}, {0, 250}, {560, 150}},
                                                kit::kPurple);
  // Unlock and Claim have the same place and size, so only one may show at a time; Unlock starts
  // hidden.
  unlock.node().SetActive(false);
  panel.buttonOpenChest = unlock;
  panel.buttonNormalClaim = kit::TextButton(face, "buttonNormalClaim", "Claim", {{0.5f, 0}, {0, 250}, {560, 150}}, kit::kGreen);
  panel.buttonX2Claim =
      look::IconTextButton(face, "buttonX2Claim", "emoji:1f3ac", "Claim x2", {{0.5f, 0}, {0, 70}, {560, 150}}, kit::kOrange);
  engine::Button& close = kit::IconButton(face, "ClosePanelChest", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed);
  const engine::Weak<PanelChest> target(panel);
  close.AddListener([target] {
    if (target) target->Close();
  });
  popup.SetActive(false);
  tab.panelChest = panel;
}

}  // namespace

void BuildCalendarPanel(engine::Node& panel, engine::Node& root) {
  // The chest panel's reward rows are the play screen's.
  RegisterHudTemplates(engine::Engine::Current().templates());
  // Fills the name in only where it is still empty, so a row template chosen earlier stands, and
  // does nothing when there is no manager.
  if (GameManager::Exists() && GameManager::instance->itemReward.empty()) GameManager::instance->itemReward = kRewardRowTemplate;

  // The tab component has to exist before the builders below run, as they write their nodes into
  // its fields and their listeners point back to it.
  auto& tab = panel.AddComponent<Tab_DailyChangllenge>();
  tab.listAmountWinToClaimReward = GameContent::Current().pack().calendar.listAmountWinToClaimReward;
  // The pictures for a chosen and an unchosen page button. BuildPage makes its buttons in the same
  // blue, so they all begin with the unchosen look.
  tab.sprMonthSelect = kit::LookOf(kit::Piece::Button, kit::kOrange).picture;
  tab.sprMonthUnSelect = kit::LookOf(kit::Piece::Button, kit::kBlue).picture;

  BuildTimeViews(panel, tab);
  engine::Node& calendar = kit::Box(panel, "objGetTimeSuccess", {}).node();
  calendar.GetComponent<engine::RectTransform>()->Stretch();
  engine::Node& pages = kit::Box(calendar, "pages", {}).node();
  pages.GetComponent<engine::RectTransform>()->Stretch();
  // Over the pages, so nothing on a page takes a finger meant for them.
  engine::Node& buttons = kit::Box(calendar, "pageButtons", {{0.5f, 1}, {0, -kPageRowHeight / 2}, {1080, kPageRowHeight}}).node();
  for (int k = 0; k < kPages; ++k) BuildPage(pages, buttons, k, tab);
  engine::Node& none = kit::Box(calendar, "objNoMonths", {{0.5f, 0.5f}, {0, 0}, {860, 400}}).node();
  kit::Icon(none, "imgNoMonths", "emoji:1f4c5", {{0.5f, 1}, {0, -10}, {150, 150}});
  look::Body(none, "txtNoMonths", "The daily challenge has no month to show for this date.", {{0.5f, 0}, {0, 20}, {820, 150}});
  none.SetActive(false);
  tab.objNoMonths = none;
  calendar.SetActive(false);
  tab.objGetTimeSuccess = calendar;

  // Built after the calendar and the time views so that the lock lies over them.
  BuildLock(panel, tab);
  BuildHomeChestPanel(root, tab);
}
