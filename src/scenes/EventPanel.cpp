// The home screen's event panel as the scene editor would have authored it: the daily event's
// view (the run's play button, its three chests on a track and the count-down to midnight),
// the seasonal view the seasonal event fills, the join notice and the no-internet view; and
// each chest's reward popup.
#include <string>
#include <vector>

#include "daily/DailyEventManager.h"
#include "daily/EventPanelManager.h"
#include "daily/SpriteHolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameContent.h"
#include "records/ContentLibrary.h"
#include "scenes/DailyPanels.h"
#include "scenes/PopupLook.h"
#include "state/GameManager.h"
#include "state/TimeSupport.h"

namespace kit = engine::kit;
using engine::Vec2;

namespace {

// What sets one chest tier apart from the others. Node names are put together from the lower and
// upper words, so changing a word renames nodes on the track and in the popup. The popup's name is
// stored whole because its capitals differ between tiers and cannot be derived.
struct TierLook {
  DailyEventManager::Tier tier;
  const char* lower;  // "bronze"
  const char* upper;  // "Bronze"
  const char* popup;  // the popup's own spelling
  engine::Color color;
};

const TierLook kTiers[] = {
    {DailyEventManager::BRONZE, "bronze", "Bronze", "popUpBronzeChest", {0.8f, 0.5f, 0.25f, 1}},
    {DailyEventManager::SILVER, "silver", "Silver", "popupSilverChest", {0.7f, 0.74f, 0.8f, 1}},
    {DailyEventManager::GOLD, "gold", "Gold", "popupGoldChest", {0.95f, 0.76f, 0.2f, 1}},
};

// An empty name stands in when there is no GameManager, so the chest popups can be built without
// one.
std::string RewardPicture(const BoosterReward& reward) {
  const GameManager* gm = GameManager::Exists() ? GameManager::instance.get() : nullptr;
  return gm ? gm->GetBoosterInfo(reward.boosterType).boosterSprite : std::string();
}

template <class F>
void OnPress(engine::Button& button, DailyEventManager& manager, F command) {
  // The listener outlives this call, so it keeps a weak reference and a copy of the command. The
  // command receives the manager as an argument and should not capture it, or the check before the
  // call would protect nothing.
  const engine::Weak<DailyEventManager> target(manager);
  button.AddListener([target, command] {
    if (target) command(*target);
  });
}

// One chest on the track: its bar segment, the chest button with its light and tick, its target.
void BuildTrackChest(engine::Node& track, const TierLook& look, int32_t target, DailyEventChest& chest, DailyEventManager& manager) {
  // Relies on the tiers counting 0, 1, 2: bronze stands at -300, silver at 0 and gold at 300. Each
  // bar is centred 150 to the left and is 300 wide, so it ends at its own chest; silver's runs
  // from -300, the bronze chest, to 0.
  const float x = -300 + static_cast<float>(look.tier) * 300;
  const std::string upper = look.upper;
  engine::Image& claimed = kit::Panel(track, "claimed" + upper + "Bar", {{0.5f, 0.5f}, {x - 150, -20}, {300, 40}}, kit::kGreen);
  claimed.raycastTarget = false;
  claimed.node().SetActive(false);
  chest.claimedBar = claimed.node();
  // Covers the same rectangle as the claimed bar. The pair are two looks of one segment, and the
  // unclaimed one starts visible.
  engine::Image& unclaimed = kit::Panel(track, "unClaimed" + upper + "Bar", {{0.5f, 0.5f}, {x - 150, -20}, {300, 40}}, kit::kNavy);
  unclaimed.color = {1, 1, 1, 0.4f};
  unclaimed.raycastTarget = false;
  chest.unClaimedBar = unclaimed.node();

  engine::Image& light = kit::Icon(track, std::string(look.lower) + "ChestLight", "emoji:2728", {{0.5f, 0.5f}, {x, 70}, {230, 230}});
  light.raycastTarget = false;
  light.node().SetActive(false);
  chest.chestLight = light.node();
  engine::Image& face = kit::Icon(track, std::string(look.lower) + "ChestButton", "emoji:1f381", {{0.5f, 0.5f}, {x, 70}, {170, 170}});
  // The picture is what receives the press for the button on the same node, so it must be a
  // raycast target. The larger light around it must not be one.
  face.raycastTarget = true;
  face.color = {1, 1, 1, 1};
  engine::Button& button = face.node().AddComponent<engine::Button>();
  // The chest starts locked. Whatever unlocks it has to go through the chestButton field set
  // below.
  button.interactable = false;
  kit::Panel(face.node(), "imgTier", {{0.5f, 0}, {0, -10}, {120, 24}}, look.color).raycastTarget = false;
  chest.chestButton = button;
  // Copied out so that the listener holds the tier itself and not a reference to this function's
  // parameter.
  const DailyEventManager::Tier tier = look.tier;
  OnPress(button, manager, [tier](DailyEventManager& m) {
    if (tier == DailyEventManager::BRONZE) m.OpenBronzeChest();
    if (tier == DailyEventManager::SILVER) m.OpenSilverChest();
    if (tier == DailyEventManager::GOLD) m.OpenGoldChest();
  });
  engine::Image& tick = kit::Icon(face.node(), std::string(look.lower) + "ChestTick", "emoji:2705", {{1, 0}, {0, 0}, {70, 70}});
  tick.node().SetActive(false);
  chest.chestTick = tick.node();
  // Bronze only asks for a finished run, so the 0 that BuildDailyView passes as its target is
  // never shown. The other two print their time limit.
  const std::string goal = look.tier == DailyEventManager::BRONZE ? "Finish" : "≤ " + TimeSupport::FormatTimeMMSS(target);
  kit::Label(track, std::string(look.lower) + "Target", goal, {{0.5f, 0.5f}, {x, -90}, {280, 64}}, 40).wrap = false;
}

// The chest's reward popup: closed chest, open button, then rewards, lights and two collects.
void BuildChestPopup(engine::Node& root, const TierLook& look, const std::vector<BoosterReward>& rewards, DailyEventChest& chest,
                     DailyEventManager& manager) {
  // The popup hangs under the root and not under the event panel, so hiding the panel does not
  // hide an open popup. It is switched off at the end, once filled.
  engine::Node& popup = look::Overlay(root, look.popup);
  engine::Image& dialog = look::Dialog(popup, std::string("dialog") + look.upper + "Chest", {900, 1100});
  look::Ribbon(dialog.node(), "txtTitle", std::string(look.upper) + " Chest");
  engine::Node& face = dialog.node();
  chest.popUpChest = popup;
  const std::string lower = look.lower, upper = look.upper;
  chest.closeChestObj = kit::Icon(face, "close" + upper + "ChestObj", "emoji:1f381", {{0.5f, 1}, {0, -170}, {300, 300}}).node();
  // The opened chest has the same place and size as the closed one, so swapping the two nodes
  // reads as one chest opening.
  engine::Image& opened = kit::Icon(face, "open" + upper + "ChestObj", "emoji:1f389", {{0.5f, 1}, {0, -170}, {300, 300}});
  opened.node().SetActive(false);
  chest.openChestObj = opened.node();
  engine::Button& open = kit::TextButton(face, "open" + upper + "ChestBtn", "Open", {{0.5f, 0}, {0, 120}, {480, 150}}, kit::kGreen);
  const DailyEventManager::Tier tier = look.tier;
  OnPress(open, manager, [tier](DailyEventManager& m) {
    if (tier == DailyEventManager::BRONZE) m.OpenChestBronzePopup();
    if (tier == DailyEventManager::SILVER) m.OpenChestSilverPopup();
    if (tier == DailyEventManager::GOLD) m.OpenChestGoldPopup();
  });
  chest.openChestBtn = open;

  chest.chestRewards = rewards;
  // Index of the row's centre, which may fall between two items: three rewards give 1 and places
  // -230, 0 and 230, two give 0.5 and places -115 and 115. With no rewards it is -0.5, and the
  // loop does not run.
  const float middle = (static_cast<float>(rewards.size()) - 1) / 2;
  for (std::size_t k = 0; k < rewards.size(); ++k) {
    const float x = (static_cast<float>(k) - middle) * 230;
    const std::string picture = RewardPicture(rewards[k]);
    // Items start in one pile at the same point over the chest. The place each one belongs in is
    // the separate destination node made below.
    engine::Image& item = kit::Icon(face, lower + "ChestItemsTrans" + std::to_string(k), picture, {{0.5f, 1}, {0, -320}, {170, 170}});
    auto& holder = item.node().AddComponent<SpriteHolder>();
    holder.itemSprite = picture;
    // From here on each pass adds one entry to every per-reward list of the chest. The lists stay
    // parallel to chestRewards, so index k means the same reward in all of them; skipping an entry
    // for one reward would shift the rest.
    chest.rewardSprItems.emplace_back(holder);
    chest.chestItemsTrans.emplace_back(item.node());
    chest.rewardQuantity.emplace_back(kit::Badge(item.node(), lower + "RewardQuantity" + std::to_string(k), "",
                                                 {{0.5f, 0}, {0, -36}, {110, 64}}, kit::kGreen));
    engine::Node& to = kit::Box(face, lower + "ChestItemsDestinationTrans" + std::to_string(k), {{0.5f, 1}, {x, -560}, {10, 10}}).node();
    chest.chestItemsDestinationTrans.emplace_back(to);
    engine::Image& light = kit::Icon(face, lower + "ChestLights" + std::to_string(k), "emoji:2728", {{0.5f, 1}, {x + 70, -480}, {80, 80}});
    light.raycastTarget = false;
    light.node().SetActive(false);
    chest.chestLights.emplace_back(light.node());
  }
  engine::Button& plain = kit::TextButton(face, "Claim" + upper + "Chest", "Collect", {{0.5f, 0}, {-210, 110}, {380, 140}}, kit::kGreen);
  OnPress(plain, manager, [tier](DailyEventManager& m) {
    if (tier == DailyEventManager::BRONZE) m.ClaimBronzeChest();
    if (tier == DailyEventManager::SILVER) m.ClaimSilverChest();
    if (tier == DailyEventManager::GOLD) m.ClaimGoldChest();
  });
  // The two collects stand 210 either side of the centre and are 380 wide, which leaves 40 between
  // them.
  engine::Button& twice =
      look::IconTextButton(face, "Claim" + upper + "ChestX2", "emoji:1f3ac", "x2", {{0.5f, 0}, {210, 110}, {380, 140}}, kit::kOrange);
  OnPress(twice, manager, [tier](DailyEventManager& m) {
    if (tier == DailyEventManager::BRONZE) m.ClaimBronzeChestX2();
    if (tier == DailyEventManager::SILVER) m.ClaimSilverChestX2();
    if (tier == DailyEventManager::GOLD) m.ClaimGoldChestX2();
  });
  // The plain collect goes in first and the doubled one second. Both start off because they lie
  // over the area of the open button and would overlap it.
  for (engine::Button* b : {&plain, &twice}) {
    b->node().SetActive(false);
    chest.collectBtns.emplace_back(b->node());
  }
  engine::Button& close = kit::IconButton(face, "Close" + upper + "Chest", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed);
  const engine::Weak<engine::Node> self(popup);
  // Closing only hides the popup. It tells the manager nothing, so it claims no reward.
  close.AddListener([self] {
    if (self) self->SetActive(false);
  });
  popup.SetActive(false);
}

void BuildDailyView(engine::Node& panel, engine::Node& root, EventPanelManager& switcher) {
  engine::Node& view = kit::Box(panel, "lockPanel", {}).node();
  view.GetComponent<engine::RectTransform>()->Stretch();
  // Despite the field's name, this node is the whole daily view, with the DailyEventManager on it.
  switcher.lockPanel = view;
  auto& manager = view.AddComponent<DailyEventManager>();
  const DailyEventDocument& doc = GameContent::Current().pack().dailyEvent;

  engine::Image& card = kit::Panel(view, "imgDailyHunt", {{0.5f, 1}, {0, -40}, {980, 1260}});
  // Hung from its top edge, so the card starts 40 below the panel's top and a change of height
  // moves only its lower edge.
  card.node().GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
  engine::Node& face = card.node();
  look::Ribbon(face, "txtDailyHuntTitle", "Daily Hunt", kit::kPurple);
  kit::Icon(face, "imgDailyHunt", "emoji:1f3c3", {{0.5f, 1}, {-300, -150}, {170, 170}});
  look::Body(face, "txtDailyHunt", "Five maps in a row against the clock. Finish faster for better chests!",
             {{0.5f, 1}, {90, -150}, {640, 180}}, 44);

  engine::Node& track = kit::Box(face, "chestTrack", {{0.5f, 1}, {0, -500}, {900, 300}}).node();
  // This list and the targets are read by tier value and not by row of kTiers, so they must stay
  // in the order bronze, silver, gold. Bronze's 0 is a filler, as that chest has no time limit.
  const std::vector<BoosterReward>* rewards[] = {&doc.bronzeChestRewards, &doc.silverChestRewards, &doc.goldChestRewards};
  const int32_t targets[] = {0, doc.silverChestTargeTime, doc.goldChestTargetTime};
  for (const TierLook& look : kTiers) {
    // Must stay a reference: the track and the popup builder each fill part of the manager's own
    // chest record, and a copy would lose it all.
    DailyEventChest& chest = manager.ChestOf(look.tier);
    BuildTrackChest(track, look, targets[look.tier], chest, manager);
    BuildChestPopup(root, look, *rewards[look.tier], chest, manager);
  }

  look::Body(face, "txtResetIn", "New hunt in", {{0.5f, 0}, {0, 330}, {600, 60}}, 40);
  manager.countDownTimeText = look::Body(face, "countDownTimeText", "", {{0.5f, 0}, {0, 270}, {700, 70}}, 52);
  engine::Button& play = look::IconTextButton(face, "ticketButton", "emoji:25b6", "Play", {{0.5f, 0}, {0, 80}, {520, 160}}, kit::kGreen, 60);
  OnPress(play, manager, [](DailyEventManager& m) { m.PlayDailyEvent(); });
  manager.ticketButton = play;
  engine::Text& dot = kit::Badge(play.node(), "notiI", "!", {{1, 1}, {12, 12}, {70, 70}}, kit::kRed);
  manager.notiI = dot.node();
  // Takes the place of the play button, so the two are not meant to show together. It has no
  // listener and cannot be pressed; it only tells that today's run is done.
  engine::Button& done = look::IconTextButton(face, "completeButton", "emoji:1f3c6", "Done today!", {{0.5f, 0}, {0, 80}, {560, 160}},
                                              kit::kNavy, 52);
  done.interactable = false;
  done.node().SetActive(false);
  manager.completeButton = done;
  view.SetActive(false);
}

void BuildOtherViews(engine::Node& panel, EventPanelManager& switcher) {
  BuildSeasonalView(panel, switcher);

  engine::Node& condition = kit::Box(panel, "conditionPanel", {}).node();
  condition.GetComponent<engine::RectTransform>()->Stretch();
  kit::Panel(condition, "imgConditionBack", {{0.5f, 0.5f}, {0, 0}, {880, 620}});
  kit::Icon(condition, "imgConditionLock", "emoji:1f512", {{0.5f, 0.5f}, {0, 140}, {180, 180}});
  switcher.conditionText = look::Body(condition, "conditionText", "", {{0.5f, 0.5f}, {0, -110}, {780, 200}});
  condition.SetActive(false);
  switcher.conditionPanel = condition;

  engine::Node& offline = kit::Box(panel, "noInternetPanel", {{0.5f, 0.5f}, {0, 0}, {880, 680}}).node();
  kit::Panel(offline, "imgOfflineBack", {{0.5f, 0.5f}, {0, 0}, {880, 680}});
  // Waiting and failure are two looks of this one panel. Waiting starts on and failure off, so the
  // panel first shows the wait when it is opened.
  engine::Node& wait = kit::Box(offline, "objWait", {{0.5f, 0.5f}, {0, 0}, {800, 400}}).node();
  kit::Icon(wait, "imgWait", "emoji:23f3", {{0.5f, 1}, {0, -20}, {150, 150}});
  look::Body(wait, "txtWait", "Getting the time…", {{0.5f, 0}, {0, 60}, {760, 100}});
  switcher.objWait = wait;
  engine::Node& fail = kit::Box(offline, "objNoInternet", {{0.5f, 0.5f}, {0, 0}, {800, 600}}).node();
  kit::Icon(fail, "imgNoInternet", "emoji:1f50c", {{0.5f, 1}, {0, -10}, {150, 150}});
  look::Body(fail, "txtNoInternet", "No connection: the daily hunt needs the internet's time.", {{0.5f, 0.5f}, {0, 0}, {760, 150}});
  engine::Button& retry = kit::TextButton(fail, "OnClickRetryInternet", "Retry", {{0.5f, 0}, {0, 30}, {420, 140}}, kit::kGreen);
  const engine::Weak<EventPanelManager> target(switcher);
  retry.AddListener([target] {
    if (target) target->OnClickRetryInternet();
  });
  fail.SetActive(false);
  switcher.objNoInternet = fail;
  offline.SetActive(false);
  switcher.noInternetPanel = offline;
}

}  // namespace

void BuildEventPanel(engine::Node& panel, engine::Node& root) {
  // The switcher has to exist first, because the builders below store their views in its fields.
  // The daily, condition and no-internet views are all left switched off for it to choose from.
  auto& switcher = panel.AddComponent<EventPanelManager>();
  BuildDailyView(panel, root, switcher);
  BuildOtherViews(panel, switcher);
}
