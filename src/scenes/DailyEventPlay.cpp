// The daily event in the other scenes: the seasonal rules object of the boot scene with the
// pack's targets and pools, and the play scene's run clock and result popup.
#include <string>

#include "daily/EventManager.h"
#include "daily/PopupWinDailyEvent.h"
#include "daily/UIEventDaily.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/FindListUi.h"
#include "play/GameContent.h"
#include "records/ContentLibrary.h"
#include "scenes/DailyPanels.h"
#include "scenes/PopupLook.h"

namespace kit = engine::kit;

namespace {

// The clock asks for its markers by this name and RegisterDailyEventTemplates registers the
// builder under it, so both must use the same constant.
constexpr const char* kMarkerTemplate = "imgLocationProgress";
constexpr float kBarWidth = 330;

// A marker is 40 units across, on a bar only 14 high, so it stands out above and below it. It
// starts navy like the bar; the green picture for a reached marker is handed to the clock as
// sprUnlockProgress.
void BuildMarker(engine::Node& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = {40, 40};
  kit::Dress(root.AddComponent<engine::Image>(), kit::Piece::Round, kit::kNavy).raycastTarget = false;
}

// Along the top of the bottom strip, in the room the find list leaves in the daily event:
// the played time, the stars and the run's five markers.
void BuildRunClock(engine::Node& root) {
  engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0.5f, 1};
  rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {760, 64};
  rect.anchoredPosition = {60, -6};
  auto& clock = root.AddComponent<UIEventDaily>();

  engine::Node& time = kit::Box(root, "objTimePlayed", {{0, 0.5f}, {0, 0}, {190, 64}}).node();
  time.GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  kit::Icon(time, "imgTimePlayed", "emoji:23f1", {{0, 0.5f}, {0, 0}, {54, 54}});
  clock.txtTimePlayed = kit::Label(time, "txtTimePlayed", "00:00", {{1, 0.5f}, {0, 2}, {130, 60}}, 40);
  clock.objTimePlayed = time;

  // Stars are placed at 220, 276 and 332, a step of 56 for pictures 52 wide, between the time,
  // which ends at 190, and the bar. The clock keeps their nodes, whereas the result popup keeps
  // the images.
  for (int i = 0; i < 3; ++i)
    clock.stars.emplace_back(kit::Icon(root, "star" + std::to_string(i), "emoji:2b50", {{0, 0.5f}, {220 + i * 56.f, 0}, {52, 52}}).node());

  engine::Image& bar = kit::Panel(root, "objFullProgress", {{1, 0.5f}, {-30, 0}, {kBarWidth, 14}}, kit::kNavy);
  bar.raycastTarget = false;
  auto* barRect = bar.node().GetComponent<engine::RectTransform>();
  // Pinned at its right end, 30 units in from the edge: in the 760 wide strip the bar runs from
  // 400 to 730. The clock gets this rectangle along with the marker's template name.
  barRect->pivot = {1, 0.5f};
  clock.objFullProgress = barRect;
  clock.imgLocationProgress = kMarkerTemplate;
  clock.sprUnlockProgress = kit::LookOf(kit::Piece::Round, kit::kGreen).picture;
}

// Dims the whole screen and puts the dialog on top. The stars go in from left to right, at x =
// -170, 0 and 170, so their index is also their order on screen. The time shown is only a starting
// text, replaced through txtTimePlayed.
void FillPopupWinDailyEvent(engine::Node& root) {
  root.AddComponent<engine::RectTransform>().Stretch();
  root.AddComponent<engine::Image>().color = look::kDim;
  auto& popup = root.AddComponent<PopupWinDailyEvent>();
  engine::Node& dialog = look::Dialog(root, "dialogWinDailyEvent", {940, 1000}).node();
  look::Ribbon(dialog, "txtTittle", "Daily Hunt Complete!", kit::kPurple);
  kit::Icon(dialog, "imgWinDailyEvent", "emoji:1f3c6", {{0.5f, 1}, {0, -130}, {260, 260}});
  for (int i = 0; i < 3; ++i)
    popup.stars.emplace_back(kit::Icon(dialog, "star" + std::to_string(i), "emoji:2b50", {{0.5f, 1}, {(i - 1) * 170.f, -440}, {150, 150}}));
  look::Body(dialog, "txtYourTime", "Your time", {{0.5f, 1}, {0, -610}, {600, 70}}, 46);
  popup.txtTimePlayed = look::Body(dialog, "txtTimePlayed", "00:00", {{0.5f, 1}, {0, -690}, {600, 100}}, 84);
  engine::Button& home = look::IconTextButton(dialog, "GoHome", "emoji:1f3e0", "Home", {{0.5f, 0}, {0, 60}, {520, 150}});
  // A weak handle, so a late press on Home does nothing once the popup is gone.
  const engine::Weak<PopupWinDailyEvent> target(popup);
  home.AddListener([target] {
    if (target) target->GoHome();
  });
}

}  // namespace

// Hands the pack's figures to one rules object that outlives the boot scene. The pack is read
// right here, so the game content has to be loaded before this is called.
void AddEventManager(engine::Scene& boot) {
  auto& rules = boot.CreateRoot("EventManager").AddComponent<EventManager>();
  rules.isDontDestroy = true;
  // The plain daily event: two chest target times and a pool of maps for each of its five levels.
  const DailyEventDocument& doc = GameContent::Current().pack().dailyEvent;
  rules.silverChestTargeTime = doc.silverChestTargeTime;
  rules.goldChestTargetTime = doc.goldChestTargetTime;
  rules.dailyLv1Maps = doc.dailyLv1Maps;
  rules.dailyLv2Maps = doc.dailyLv2Maps;
  rules.dailyLv3Maps = doc.dailyLv3Maps;
  rules.dailyLv4Maps = doc.dailyLv4Maps;
  rules.dailyLv5Maps = doc.dailyLv5Maps;
  // The seasonal event. Its start and end times, level condition and bonus maps are passed on as
  // the pack's text; nothing is parsed or checked here, so a badly written value shows up only
  // where the rules use it.
  const SeasonalEventDocument& event = GameContent::Current().pack().seasonalEvent;
  rules.startEventTimeStr = event.startEventTimeStr;
  rules.endQuestTimeStr = event.endQuestTimeStr;
  rules.endRewardTimeStr = event.endRewardTimeStr;
  rules.levelConditionStr = event.levelConditionStr;
  rules.levelToUnlock = event.levelToUnlock;
  rules.eventDropConfig = event.eventDropConfig;
  rules.bonusSpecItemMapStr = event.bonusSpecItemMapStr;
  rules.ingameSpecItemSprite = event.ingameSpecItemSprite;
  rules.allEventQuests.allQuests = event.allQuests;
  rules.allEventRewards.allRewards = event.allRewards;
  rules.hintClaimAdsCheckPoints = event.hintClaimAdsCheckPoints;
  rules.compassClaimAdsCheckPoints = event.compassClaimAdsCheckPoints;
  rules.hourClaimAdsCheckPoints = event.hourClaimAdsCheckPoints;
  // One flight look for every trail for now, as for the found items.
  for (std::string* fx : {&rules.fxItemFound1, &rules.fxItemFound, &rules.fxItemChristmas, &rules.fxItemNewYear,
                          &rules.fxItemOcean, &rules.fxItemZoo, &rules.fxItemNewYork})
    *fx = kEventSpecItemFxTemplate;
}

// Ties each template name to the function that fills a fresh root node. The run clock refers to
// its marker by name only, so both have to be registered before a clock is put to use; the order
// of these lines does not matter.
void RegisterDailyEventTemplates(engine::Templates& templates) {
  templates.Register(kMarkerTemplate, BuildMarker);
  templates.Register(kUIEventDailyTemplate, BuildRunClock);
  templates.Register(kPopupWinDailyEventTemplate, FillPopupWinDailyEvent);
}
