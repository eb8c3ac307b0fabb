/*
 * Builds the login reward's nodes in code and wires them to their components. BuildDailyReward
 * makes the top bar's button and the gate first, because the two view builders write their nodes
 * into the gate's fields, then fills the holder and switches it off. The components get their
 * child nodes through public fields, so a renamed or dropped node shows up here and not in a scene
 * asset. Button listeners hold weak references, so a press after the target is gone does nothing.
 */
#include "scenes/DailyRewardPanel.h"

#include <string>
#include <vector>

#include "daily/ButtonDailyReward.h"
#include "daily/DailyButton.h"
#include "daily/DailyConfig.h"
#include "daily/DailyInternetCheck.h"
#include "daily/DailyItemFX.h"
#include "daily/DailyRewardManager.h"
#include "daily/SpriteHolder.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameContent.h"
#include "records/ContentLibrary.h"
#include "scenes/PopupLook.h"
#include "state/GameManager.h"

namespace kit = engine::kit;
using engine::Vec2;

namespace {

constexpr const char* kTrailTemplate = "DailyItemFX";
constexpr Vec2 kDaySize{280, 330};
constexpr float kDayGap = 300;  // between the centres of neighbouring days

// Without a GameManager the name comes back empty, so the panel can still be built. The lookup
// happens once, while building: a later change to the booster infos does not reach pictures
// already made.
std::string RewardPicture(const BoosterReward& reward) {
  const GameManager* gm = GameManager::Exists() ? GameManager::instance.get() : nullptr;
  return gm ? gm->GetBoosterInfo(reward.boosterType).boosterSprite : std::string();
}

// One day: its name, its rewards, and the looks of claimable, claimed and claimable now.
ButtonDailyReward& BuildDay(engine::Node& parent, int index, const std::vector<BoosterReward>& rewards, const kit::Spot& spot) {
  engine::RectTransform& rect = kit::Box(parent, "ButtonDailyReward" + std::to_string(index), spot);
  engine::Node& node = rect.node();
  kit::AddShadow(node, 10);
  kit::Dress(node.AddComponent<engine::Image>(), kit::Piece::Card, kit::kCream);
  auto& day = node.AddComponent<ButtonDailyReward>();
  day.buttonIndex = index;
  day.thisBut = node.AddComponent<engine::Button>();
  day.boosterRewards = rewards;

  // The tint is inset by 6 on each side, so a rim of the card shows around it. It takes no
  // presses, which leaves them to the day's own button.
  engine::Image& ready = kit::Dress(kit::Box(node, "canClaim", {}).node().AddComponent<engine::Image>(), kit::Piece::Card, kit::kOrange);
  ready.node().GetComponent<engine::RectTransform>()->Stretch(6, 6, 6, 6);
  ready.color = {1, 1, 1, 0.35f};
  ready.raycastTarget = false;
  day.canClaim = ready.node();

  look::Body(node, "txtDay", "Day " + std::to_string(index + 1), {{0.5f, 1}, {0, -16}, {spot.size.x - 20, 60}}, 42).wrap = false;
  const float width = spot.size.x - 40;
  // Rewards share the card's width but stand at most 120 apart. On a 280 wide day, three rewards
  // get 240 / 3 = 80 each, while a single one is held to 120. The empty case is split off to avoid
  // dividing by zero.
  const float step = rewards.empty() ? 0 : std::min(120.f, width / static_cast<float>(rewards.size()));
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // Centres the row on the card: three rewards at step 80 land on -80, 0 and 80, and two at step
    // 120 on -60 and 60. The sizes are cast before the subtraction, since unsigned values would
    // wrap below zero.
    const float x = (static_cast<float>(i) - (static_cast<float>(rewards.size()) - 1) / 2) * step;
    const std::string picture = RewardPicture(rewards[i]);
    engine::Image& icon = kit::Icon(node, "imgReward" + std::to_string(i), picture, {{0.5f, 0.5f}, {x, -4}, {110, 110}});
    auto& holder = icon.node().AddComponent<SpriteHolder>();
    holder.itemSprite = picture;
    // Holders are added in the order of the rewards, so entry i here belongs to boosterRewards[i].
    day.itemSpriteHolders.emplace_back(holder);
    kit::Badge(icon.node(), "txtAmount", "x" + std::to_string(rewards[i].boosterNum), {{0.5f, 0}, {0, -40}, {96, 56}}, kit::kGreen);
  }
  // BuildRewardView finds these two nodes again by name, so a new name has to be changed in both
  // places.
  if (index == 6) {
    // The last day's picture: with the found-item trail until it is owned, plain after.
    engine::Node& bonus = kit::Box(node, "daySBonusTrail", {{1, 1}, {-16, -14}, {230, 64}}).node();
    bonus.GetComponent<engine::RectTransform>()->pivot = {1, 1};
    kit::Icon(bonus, "imgTrail", "emoji:1f4ab", {{0, 0.5f}, {0, 0}, {60, 60}});
    look::Body(bonus, "txtTrail", "+ Trail", {{1, 0.5f}, {-60, 0}, {130, 56}}, 36).wrap = false;
    kit::Icon(node, "daySNorm", "emoji:1f381", {{1, 1}, {-50, -50}, {70, 70}});
  }

  engine::Node& done = kit::Box(node, "claimed", {}).node();
  done.GetComponent<engine::RectTransform>()->Stretch();
  engine::Image& veil = kit::Dress(done.AddComponent<engine::Image>(), kit::Piece::Card, kit::kNavy);
  veil.color = {1, 1, 1, 0.55f};
  veil.raycastTarget = false;
  kit::Icon(done, "imgClaimed", "emoji:2705", {{0.5f, 0.5f}, {0, 0}, {130, 130}});
  done.SetActive(false);
  day.claimed = done;

  engine::Image& spark = kit::Icon(node, "spark", "emoji:2728", {{0, 1}, {10, -10}, {80, 80}});
  spark.node().SetActive(false);
  day.spark = spark.node();
  engine::Text& dot = kit::Badge(node, "notiClaim", "!", {{1, 1}, {12, 12}, {70, 70}}, kit::kRed);
  dot.node().SetActive(false);
  day.notiClaim = dot.node();
  return day;
}

void BuildRewardView(engine::Node& holder, DailyInternetCheck& gate, const LoginRewardsDocument& days) {
  engine::Node& view = look::Layer(holder, "dailyReward");
  auto& manager = view.AddComponent<DailyRewardManager>();
  manager.panelHolder = holder;
  gate.dailyReward = view;

  engine::Image& dialog = look::Dialog(view, "dialogDaily", {980, 1460});
  look::Ribbon(dialog.node(), "txtDailyTitle", "Daily Reward");
  for (int i = 0; i < 7; ++i) {
    // Seven days are built whatever the pack holds. With five entries, days 6 and 7 get an empty
    // list and show no reward icons; entries past the seventh are left out.
    const std::vector<BoosterReward> rewards =
        static_cast<std::size_t>(i) < days.days.size() ? days.days[static_cast<std::size_t>(i)].boosterRewards : std::vector<BoosterReward>{};
    // Six days form two rows of three: i = 4 is column 1, row 1, so x = 0 and y = -(150 + 360) =
    // -510. The seventh takes the third row at 150 + 2 * 360 = 870. Its width of 580 is that of
    // two neighbouring days with the gap between them.
    const kit::Spot spot = i < 6 ? kit::Spot{{0.5f, 1}, {(static_cast<float>(i % 3) - 1) * kDayGap, -(150 + (i / 3) * 360.f)}, kDaySize}
                                 : kit::Spot{{0.5f, 1}, {0, -870}, {kDaySize.x * 2 + kDayGap - kDaySize.x, kDaySize.y}};
    ButtonDailyReward& day = BuildDay(dialog.node(), i, rewards, spot);
    // The pivot moves to the top centre because the y values above measure down to a card's top
    // edge. Rows 360 apart then leave 30 between cards 330 high.
    day.node().GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    // Added in index order, so a day's place in this list equals its buttonIndex.
    manager.dailyButs.emplace_back(day);
    if (i == 6) {
      manager.daySBonusTrail = day.node().Find("daySBonusTrail");
      manager.daySNorm = day.node().Find("daySNorm");
    }
  }
  manager.canClaimText = look::Body(dialog.node(), "canClaimText", "Your reward is ready: tap the day!", {{0.5f, 0}, {0, 150}, {860, 80}}, 44);
  // This line lies on the very spot of canClaimText, so only one of the two may be on at a time.
  // The claim text is the one that starts visible.
  manager.timeText = look::Body(dialog.node(), "timeText", "", {{0.5f, 0}, {0, 150}, {860, 80}}, 44);
  manager.timeText->node().SetActive(false);
  engine::Button& close = kit::IconButton(dialog.node(), "ExitDaily", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed);
  const engine::Weak<DailyRewardManager> target(manager);
  close.AddListener([target] {
    if (target) target->ExitDaily();
  });
}

void BuildNoInternetView(engine::Node& holder, DailyInternetCheck& gate) {
  engine::Node& view = look::Layer(holder, "noInternetConnection");
  gate.noInternetConnection = view;
  engine::Image& dialog = look::Dialog(view, "dialogDailyOffline", {900, 760});
  look::Ribbon(dialog.node(), "txtOfflineTitle", "Daily Reward", kit::kBlue);

  // The waiting look and the offline look share this dialog. Waiting starts on and offline starts
  // off, and the gate holds both nodes.
  engine::Node& wait = kit::Box(dialog.node(), "objWaitGettime", {{0.5f, 0.5f}, {0, 0}, {800, 400}}).node();
  kit::Icon(wait, "imgWait", "emoji:23f3", {{0.5f, 1}, {0, -20}, {150, 150}});
  look::Body(wait, "txtWait", "Getting the time…", {{0.5f, 0}, {0, 60}, {760, 100}});
  gate.objWaitGettime = wait;

  engine::Node& offline = kit::Box(dialog.node(), "objNoInternet", {{0.5f, 0.5f}, {0, -20}, {800, 560}}).node();
  kit::Icon(offline, "imgNoInternet", "emoji:1f50c", {{0.5f, 1}, {0, -10}, {150, 150}});
  look::Body(offline, "txtNoInternet", "No connection: the daily reward needs the internet's time.", {{0.5f, 0.5f}, {0, 10}, {760, 150}});
  engine::Button& retry = kit::TextButton(offline, "RetryInternet", "Retry", {{0.5f, 0}, {0, 20}, {420, 140}}, kit::kGreen);
  const engine::Weak<DailyInternetCheck> target(gate);
  retry.AddListener([target] {
    if (target) target->RetryInternet();
  });
  offline.SetActive(false);
  gate.objNoInternet = offline;

  engine::Button& close = kit::IconButton(dialog.node(), "CloseDailyOffline", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed);
  // This cross hides the whole holder directly, while the one in the reward view goes through the
  // manager's ExitDaily.
  const engine::Weak<engine::Node> panel(holder);
  close.AddListener([panel] {
    if (panel) panel->SetActive(false);
  });
}

// The component sits on the root and only the layout child is switched off. A new copy therefore
// shows nothing, yet its root stays active.
void BuildTrail(engine::Node& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = {130, 130};
  auto& fx = root.AddComponent<DailyItemFX>();
  engine::Node& layout = root.AddChild("layout");
  layout.AddComponent<engine::RectTransform>().Stretch();
  engine::Image& picture = kit::Icon(layout, "imgItem", "emoji:1f4a1", {{0.5f, 0.5f}, {0, 0}, {130, 130}});
  fx.imgItem = picture;
  fx.layout = layout;
  layout.SetActive(false);
}

}  // namespace

void RegisterDailyTemplates(engine::Templates& templates) { templates.Register(kTrailTemplate, BuildTrail); }

void BuildDailyReward(engine::Node& root, engine::Node& topBar) {
  RegisterDailyTemplates(engine::Engine::Current().templates());
  engine::Button& open = kit::IconButton(topBar, "OpenDailyPanel", "emoji:1f381", {{1, 0.5f}, {-250, 0}, {150, 150}}, kit::kGreen);
  auto& button = open.node().AddComponent<DailyButton>();
  engine::Text& dot = kit::Badge(open.node(), "dailyNoti", "!", {{1, 1}, {10, 8}, {64, 64}}, kit::kRed);
  dot.node().SetActive(false);
  button.noti = dot.node();

  engine::Node& gateNode = root.AddChild("DailyInternetCheck");
  auto& gate = gateNode.AddComponent<DailyInternetCheck>();
  // The gate is given the DailyButton, not the dot's node; the dot is reached through the button's
  // noti field.
  gate.dailyNoti = button;
  const engine::Weak<DailyInternetCheck> target(gate);
  open.AddListener([target] {
    if (target) target->OpenDailyPanel();
  });

  engine::Node& holder = look::Overlay(root, "dailyHolder");
  gate.dailyHolder = holder;
  BuildRewardView(holder, gate, GameContent::Current().pack().loginRewards);
  BuildNoInternetView(holder, gate);
  holder.SetActive(false);

  // Over everything, taking no finger: the trails fly here, to the daily button.
  engine::Node& trails = look::Layer(root, "canvasFXTf");
  trails.AddComponent<engine::FadeGroup>().Set(1, false, false);
  auto& config = root.AddChild("DailyConfig").AddComponent<DailyConfig>();
  // This is a template name, not a node, and it must be the name RegisterDailyTemplates used; both
  // take it from kTrailTemplate.
  config.fxTrail = kTrailTemplate;
  config.canvasFXTf = trails;
  config.itemDestination = open.node();
}
