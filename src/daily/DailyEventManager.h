#pragma once
// The daily event's panel on the home screen: today's five-map run, its play button, the
// bronze, silver and gold chests earned by the run's best time T, and their claims, once each
// a day, plainly or doubled by an advert. Everything is cleared at the next local midnight of
// the trusted clock, which the panel counts down to. One lives in the home scene.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/BoosterReward.h"

class SpriteHolder;

// One chest's views and rewards; the scene names each node after its tier ("bronzeChestButton",
// "claimedSilverBar", "popupGoldChest", ...).
struct DailyEventChest {
  engine::Weak<engine::Button> chestButton;
  engine::Weak<engine::Node> chestLight, chestTick, claimedBar, unClaimedBar;
  engine::Weak<engine::Node> popUpChest, closeChestObj, openChestObj;
  engine::Weak<engine::Button> openChestBtn;
  std::vector<engine::Weak<engine::Node>> chestItemsTrans, chestItemsDestinationTrans;
  std::vector<engine::Weak<engine::Node>> chestLights, collectBtns;
  std::vector<BoosterReward> chestRewards;
  std::vector<engine::Weak<engine::Text>> rewardQuantity;
  std::vector<engine::Weak<SpriteHolder>> rewardSprItems;
};

class DailyEventManager : public engine::SceneSingleton<DailyEventManager> {
public:
  enum Tier { BRONZE = 0, SILVER = 1, GOLD = 2 };
  static constexpr int kTimeOut = 3;
  static constexpr float kPulseScale = 0.8f, kPulseSeconds = 0.5f;
  static constexpr float kOpenSeconds = 0.75f, kOpenShrink = 0.75f;
  inline static const std::string kPlacementDouble = "daily_event_collect_x2";

  DailyEventChest bronze, silver, gold;
  engine::Weak<engine::Text> countDownTimeText;
  engine::Weak<engine::Button> ticketButton, completeButton;
  engine::Weak<engine::Node> notiI;

  // Fetches the trusted time and sets the panel up; on failure nothing changes.
  void GetTimeInternet();
  void InitDailyEvent() { GetTimeInternet(); }
  void PlayDailyEvent();

  void OpenBronzeChest() { OpenChest(BRONZE); }
  void OpenSilverChest() { OpenChest(SILVER); }
  void OpenGoldChest() { OpenChest(GOLD); }
  void OpenChestBronzePopup() { OpenChestPopup(BRONZE); }
  void OpenChestSilverPopup() { OpenChestPopup(SILVER); }
  void OpenChestGoldPopup() { OpenChestPopup(GOLD); }
  void ClaimBronzeChest() { Claim(BRONZE, 1); }
  void ClaimSilverChest() { Claim(SILVER, 1); }
  void ClaimGoldChest() { Claim(GOLD, 1); }
  void ClaimBronzeChestX2() { ClaimX2(BRONZE); }
  void ClaimSilverChestX2() { ClaimX2(SILVER); }
  void ClaimGoldChestX2() { ClaimX2(GOLD); }
  void ResetDailyEvent();

  // The panel with the trusted time now (`timeCur`, ticks).
  void SetupPanel(std::int64_t now);
  int32_t unclaimedChests() const { return numOfUnclaimedChest; }
  std::int64_t currentTime() const { return timeCur; }

  DailyEventChest& ChestOf(Tier tier) { return tier == BRONZE ? bronze : tier == SILVER ? silver : gold; }

  void OnDisable() override;

private:
  void OpenChest(Tier tier);
  void OpenChestPopup(Tier tier);
  void Claim(Tier tier, int times);
  void ClaimX2(Tier tier);
  bool& ClaimFlag(Tier tier);
  bool Reached(Tier tier, int32_t best) const;
  void SetupChests();
  void SetupChest(Tier tier, int32_t best);
  void SetupPlayButton();
  void UpdateNoti();
  void StartCountDown();
  engine::Routine CountDown();

  std::int64_t timeCur = 0;
  int32_t numOfUnclaimedChest = 0;
  engine::RoutineId countdown_ = 0;
};

// A finished run's total merged into the day's best: a smaller positive best stays.
int32_t MergeDailyEventTime(int32_t best, int32_t finished);
