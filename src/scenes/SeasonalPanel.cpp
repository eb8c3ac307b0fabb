// The event panel's seasonal view as the scene editor would have authored it: the header
// with the special-item balance and the two count-downs, the quest and reward tabs over
// their scrolling lists, and the templates of the quest card, the reward card and the
// claim trail.
#include <string>
#include <tuple>

#include "daily/ButtonEvent.h"
#include "daily/EventItemFX.h"
#include "daily/EventManager.h"
#include "daily/EventPanelManager.h"
#include "daily/EventQuestCard.h"
#include "daily/EventRewardCard.h"
#include "daily/UIEventManager.h"
#include "platform/Engine.h"
#include "platform/Template.h"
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
#include "scenes/PopupLook.h"

namespace kit = engine::kit;

namespace {

// These three names are used twice, to register the templates and to tell the screen which to ask
// for. Keeping them in constants makes the two agree.
constexpr const char* kQuestCardTemplate = "EventQuestCard";
constexpr const char* kRewardCardTemplate = "EventRewardCard";
constexpr const char* kTrailTemplate = "EventItemFX";
constexpr const char* kSock = "emoji:1f9e6";
constexpr float kCardWidth = 940;

// The screen's button looks are stored as picture names, so this takes the picture the kit would
// dress a button of that colour with and returns its name.
std::string ButtonLook(engine::Color c) { return kit::LookOf(kit::Piece::Button, c).picture.name(); }

// The button's label under the name the cards use.
engine::Text* LabelOf(engine::Button& button, const char* name) {
  // Gives null when the button has no child called "Label". As the child is renamed, a second call
  // on the same button would also give null, so keep the first result.
  engine::Node* label = button.node().Find("Label");
  if (!label) return nullptr;
  label->name = name;
  return label->GetComponent<engine::Text>();
}

// Dresses a bare root as one quest row and stores every part that changes in the EventQuestCard on
// it. The texts start empty, except the button's, for the card to fill in.
void BuildQuestCard(engine::Node& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {kCardWidth, 200};
  kit::Dress(root.AddComponent<engine::Image>(), kit::Piece::Card, kit::kCream);
  auto& card = root.AddComponent<EventQuestCard>();
  engine::Text& text = kit::Label(root, "questText", "", {{0, 1}, {30, -22}, {560, 80}}, 42);
  text.alignment = engine::TextAnchor::MiddleLeft;
  card.questText = text;
  // The kit returns the moving fill, not the track it runs in, so the name given in the call stays
  // with the track and the fill is named on the next line.
  engine::Image& fill = kit::ProgressBar(root, "progressTrack", {{0, 0}, {30, 34}, {470, 56}});
  fill.node().name = "progressBar";
  card.progressBar = fill;
  // Has the same place and size as the progress bar and is built after it, so the count lies
  // centred over the bar.
  engine::Text& count = kit::Label(root, "questQuantityText", "", {{0, 0}, {30, 34}, {470, 56}}, 36, kit::kWhite);
  count.shadow = true;
  card.questQuantityText = count;
  engine::Image& sock = kit::Icon(root, "specItemImageTransform", kSock, {{1, 0.5f}, {-330, 0}, {90, 90}});
  card.specItemImageTransform = sock.node();
  // A child of the sock, so the amount follows the icon wherever it is moved.
  card.rewardQuantityText = kit::Badge(sock.node(), "rewardQuantityText", "", {{0.5f, 0}, {0, -30}, {100, 56}}, kit::kGreen);
  engine::Button& claim = kit::TextButton(root, "claimButton", "To-do", {{1, 0.5f}, {-30, 0}, {230, 120}}, kit::kGreen, 44);
  // With the pivot in the middle of its right side, the button ends 30 units from the card's edge:
  // on a card of 940 it covers 680 to 910.
  claim.node().GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};
  card.claimButton = claim;
  card.buttonImage = claim.node().GetComponent<engine::Image>();
  card.buttonText = LabelOf(claim, "buttonText");
}

// The same size and colours as the quest card, so both lists look alike. It carries two buttons,
// one to claim and one marked free, and stores both.
void BuildRewardCard(engine::Node& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {kCardWidth, 200};
  kit::Dress(root.AddComponent<engine::Image>(), kit::Piece::Card, kit::kCream);
  auto& card = root.AddComponent<EventRewardCard>();
  engine::Image& picture = kit::Icon(root, "rewardImage", "emoji:1f4a1", {{0, 0.5f}, {40, 0}, {140, 140}});
  picture.node().GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  card.rewardImage = picture;
  look::Body(root, "txtClaimsLeft", "Left", {{0, 1}, {300, -30}, {200, 56}}, 36);
  card.timeToClaimText = look::Body(root, "timeToClaimText", "", {{0, 0}, {300, 50}, {200, 70}}, 52);
  kit::Icon(root, "imgPrice", kSock, {{0, 0.5f}, {470, 0}, {90, 90}});
  card.quantityText = kit::Badge(root, "quantityText", "", {{0, 0.5f}, {560, 0}, {120, 64}}, kit::kGreen);
  engine::Button& claim = kit::TextButton(root, "buttonClaim", "Claim", {{1, 0.5f}, {-30, 0}, {230, 120}}, kit::kGreen, 44);
  claim.node().GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};
  card.buttonClaim = claim;
  card.buttonClaimImg = claim.node().GetComponent<engine::Image>();
  card.claimText = LabelOf(claim, "claimText");
  // Takes exactly the place of the claim button and starts hidden. The two are alternatives: with
  // both active, this one would cover the other.
  engine::Button& ads = look::IconTextButton(root, "buttonAds", "emoji:1f3ac", "Free", {{1, 0.5f}, {-30, 0}, {230, 120}}, kit::kOrange, 44);
  ads.node().GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};
  ads.node().SetActive(false);
  card.buttonAds = ads;
}

// The component sits on the root and the visible part on a child that starts hidden, so the
// picture can be switched on and off while the root stays active.
void BuildTrail(engine::Node& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = {110, 110};
  auto& fx = root.AddComponent<EventItemFX>();
  engine::Node& layout = root.AddChild("layout");
  layout.AddComponent<engine::RectTransform>().Stretch();
  fx.imgItem = kit::Icon(layout, "imgItem", kSock, {{0.5f, 0.5f}, {0, 0}, {110, 110}});
  fx.layout = layout;
  layout.SetActive(false);
}

// A vertical list filling the view's lower part; returns the card holder.
engine::Node& List(engine::Node& view, const char* scrollName, const char* holderName, engine::Weak<engine::Node>& scrollRef) {
  engine::RectTransform& window = kit::Box(view, scrollName, {});
  // The 560 units keep the header and the tabs free; if either grows or moves down, this has to
  // grow too.
  window.Stretch(20, 20, 20, 560);
  auto& scroll = window.node().AddComponent<engine::ScrollView>();
  scroll.horizontal = false;
  scroll.vertical = true;
  // The holder starts with no height. Its pivot is on the upper edge, so any height it is given
  // later extends downwards and the first card stays at the top.
  engine::RectTransform& content = kit::Box(window.node(), holderName, {{0.5f, 1}, {0, -10}, {kCardWidth, 0}});
  content.pivot = {0.5f, 1};
  scroll.content = content;
  // The caller gets two nodes: the window through `scrollRef`, to show or hide the whole list, and
  // the holder as the result, to put cards in.
  scrollRef = window.node();
  return content.node();
}

ButtonEvent& Tab(engine::Node& parent, const char* name, const char* icon, const char* label, float x, EventButtonType type,
                 UIEventManager& screen, engine::Weak<engine::Node>& dot) {
  // Tabs 460 wide at x -240 and 240 run from -470 to -10 and from 10 to 470, which leaves 20
  // between them.
  engine::Button& button = look::IconTextButton(parent, name, icon, label, {{0.5f, 1}, {x, -420}, {460, 130}}, kit::kBlue, 48);
  auto& tab = button.node().AddComponent<ButtonEvent>();
  tab.type = type;
  const engine::Weak<UIEventManager> target(screen);
  const engine::Weak<ButtonEvent> self(tab);
  // The click passes the tab itself, so one handler serves both tabs and can tell them apart by
  // `type`. Bind does not fit, since its commands take no argument. Both objects are held weakly
  // and tested at the click.
  button.AddListener([target, self] {
    if (target && self) target->OnButtonEventType(*self);
  });
  // The mark hangs on the button's upper right corner and starts hidden. `dot` receives its node,
  // so the screen can show it without looking it up.
  engine::Text& badge = kit::Badge(button.node(), std::string(name) + "Noti", "!", {{1, 1}, {10, 10}, {64, 64}}, kit::kRed);
  badge.node().SetActive(false);
  dot = badge.node();
  return tab;
}

}  // namespace

void RegisterSeasonalTemplates(engine::Templates& templates) {
  templates.Register(kQuestCardTemplate, BuildQuestCard);
  templates.Register(kRewardCardTemplate, BuildRewardCard);
  templates.Register(kTrailTemplate, BuildTrail);
}

// Builds the whole view under `panel` in an order that matters: templates first, then the screen
// component and its data, then the header, the tabs and the lists that fill its refs. It ends
// hidden and in the hands of `switcher`.
void BuildSeasonalView(engine::Node& panel, EventPanelManager& switcher) {
  RegisterSeasonalTemplates(engine::Engine::Current().templates());
  engine::Node& view = kit::Box(panel, "unlockPanel", {}).node();
  view.GetComponent<engine::RectTransform>()->Stretch();
  auto& screen = view.AddComponent<UIEventManager>();
  const SeasonalEventDocument& doc = GameContent::Current().pack().seasonalEvent;
  screen.eventQuestData.allQuests = doc.allQuests;
  screen.eventRewardData.allRewards = doc.allRewards;
  screen.eventQuestCardPrefab = kQuestCardTemplate;
  screen.eventRewardCardPrefab = kRewardCardTemplate;
  screen.fxTrail = kTrailTemplate;
  // The event's own picture wins and the sock is the fallback when none is named. The header's
  // icon reads this field further down, so it has to be set before that.
  screen.socksSprite = doc.ingameSpecItemSprite.empty() ? kSock : doc.ingameSpecItemSprite;
  screen.rewardHint = "emoji:1f4a1";
  screen.rewardCompass = "emoji:1f9ed";
  screen.rewardHour = "emoji:23f3";
  screen.rewardTrail = "emoji:2728";
  screen.questOnSpr = ButtonLook(kit::kGreen);
  screen.questOffSpr = ButtonLook(kit::kNavy);
  screen.questTodoSpr = ButtonLook({0.62f, 0.64f, 0.7f, 1});
  screen.rewardCanClaim = ButtonLook(kit::kGreen);
  screen.rewardClaimed = ButtonLook({0.62f, 0.64f, 0.7f, 1});
  // Blue is also the colour Tab builds with, so a tab looks unselected until the screen changes
  // it. Both selected looks are the same purple.
  screen.eventTypeNone = ButtonLook(kit::kBlue);
  screen.eventTypeQuest = ButtonLook(kit::kPurple);
  screen.eventTypeReward = ButtonLook(kit::kPurple);

  // The header: title, balance, count-downs.
  engine::Image& header = kit::Panel(view, "imgEventHeader", {{0.5f, 1}, {0, -40}, {980, 330}});
  header.node().GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
  look::Ribbon(header.node(), "txtEventTitle", "Winter Festival", kit::kPurple);
  engine::Image& sock = kit::Icon(header.node(), "imgSpecItem", screen.socksSprite, {{0, 1}, {70, -130}, {130, 130}});
  // The header's icon doubles as the place the trails of collected items fly to; the reward trails
  // get the rewards tab instead.
  screen.trailDestination = sock.node();
  engine::Text& balance = kit::Label(header.node(), "totalSpecItemText", "x0", {{0, 1}, {210, -120}, {220, 90}}, 64);
  balance.alignment = engine::TextAnchor::MiddleLeft;
  balance.wrap = false;
  screen.totalSpecItemText = balance;
  // Each tuple pairs a name and a height with the address of the field to fill, so one body builds
  // both lines. They are 70 apart and 60 high, which leaves 10 between them.
  for (auto [name, y, ref] : {std::tuple{"questRemainTimeText", -112.f, &screen.questRemainTimeText},
                              std::tuple{"rewardRemainTimeText", -182.f, &screen.rewardRemainTimeText}}) {
    engine::Text& t = look::Body(header.node(), name, "", {{1, 1}, {-36, y}, {620, 60}}, 36);
    t.node().GetComponent<engine::RectTransform>()->pivot = {1, 1};
    t.wrap = false;
    t.alignment = engine::TextAnchor::MiddleRight;
    *ref = t;
  }
  look::Body(header.node(), "txtEventHint", "Find items in any level to collect socks!", {{0.5f, 0}, {0, 24}, {900, 56}}, 36);

  ButtonEvent& quests = Tab(view, "buttonEventQuest", "emoji:1f4dc", "Quests", -240, EventButtonType::QUEST, screen, screen.taskButtonNoti);
  ButtonEvent& rewards =
      Tab(view, "buttonEventReward", "emoji:1f381", "Rewards", 240, EventButtonType::REWARD, screen, screen.rewardButtonNoti);
  screen.buttonEventTypes = {quests, rewards};
  screen.rewardTrailDestination = rewards.node();

  // List fills the scroll refs passed to it, and the lines below go through those refs at once, so
  // both lists must be built first.
  screen.eventQuestCardHolder = List(view, "eventQuestScrollView", "eventQuestCardHolder", screen.eventQuestScrollView);
  screen.eventRewardCardsHolder = List(view, "eventRewardScrollView", "eventRewardCardsHolder", screen.eventRewardScrollView);
  // Matches the quests tab being the opening one: the two windows share one area, so just one of
  // them may be active.
  screen.eventRewardScrollView->SetActive(false);
  // Placed in the window and not in the card holder, so it does not scroll with the cards, and it
  // disappears together with the quest list.
  engine::Text& ended = look::Body(*screen.eventQuestScrollView, "questEndsText",
                                   "The quests are over. Spend your socks on rewards before the event ends!",
                                   {{0.5f, 1}, {0, -80}, {860, 200}}, 44);
  ended.node().SetActive(false);
  screen.questEndsText = ended.node();

  // Over the lists, taking no finger: the claim trails fly here.
  engine::Node& trails = look::Layer(view, "canvasFXTf");
  trails.AddComponent<engine::FadeGroup>().Set(1, false, false);
  screen.canvasFXTf = trails;

  // Hidden until the switcher shows it. The refs filled above stay valid, since hiding a node does
  // not remove it.
  view.SetActive(false);
  switcher.unlockPanel = view;
}
