// The seasonal event's rules: its periods on the clock, the clearing of its keys, quest
// progress, the drop roll and the special-item balance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "daily/EventConst.h"
#include "daily/EventDates.h"
#include "daily/EventManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "play/MapManager.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

using testing_support::EngineWithScene;

namespace {

// The reward is fixed at 5, as no test here reads it. Type, quantity, mode and level name are what
// set the quests apart, and they turn up again in the stored key names.
EventQuestData Quest(EventQuestType type, int32_t q, GameMode mode, std::string lvName) {
  EventQuestData d;
  d.questType = type;
  d.questQuantity = q;
  d.gameMode = mode;
  d.lvName = std::move(lvName);
  d.rewardQuantity = 5;
  return d;
}

// The rules on the device clock (the trusted clock's own rule is the network-time tests'),
// with one quest of each kind, two rewards and the edge-case tuning.
struct Rig {
  // Must stay ahead of the two references: members are initialised in declaration order, and both
  // bind to components made in this environment's scene.
  EngineWithScene env;
  GameManager& gm;
  EventManager& rules;
  Rig()
      : gm(env.scene().CreateRoot("GameManager").AddComponent<GameManager>()),
        rules(env.scene().CreateRoot("EventManager").AddComponent<EventManager>()) {
    gm.isOnTime = false;
    gm.currentMode = GameMode::CLASSIC;
    rules.startEventTimeStr = "12/01/2026 00:00:00";
    rules.endQuestTimeStr = "12/20/2026 00:00:00";
    rules.endRewardTimeStr = "12/27/2026 00:00:00";
    // The stored keys are built from these values: the second quest gives
    // EventQuestLevelQuantityClaim3CLASSIC, with its quantity and mode. A change here needs the
    // same change in kProgressKeys.
    rules.allEventQuests.allQuests = {Quest(EventQuestType::LOGIN, 2, GameMode::NONE, ""),
                                      Quest(EventQuestType::LV_QUANTITY, 3, GameMode::CLASSIC, ""),
                                      Quest(EventQuestType::LV_QUANTITY, 1, GameMode::SPECIAL, "THIEF"),
                                      Quest(EventQuestType::SPECIFIC_LV, 1, GameMode::PAIR, "Village"),
                                      Quest(EventQuestType::HIDDEN_QUANTITY, 50, GameMode::NONE, "")};
    rules.allEventRewards.allRewards = {{0, EventRewardType::HINT, 10, 5}, {3, EventRewardType::TRAIL, 60, 1}};
    // The last two numbers drive the drop threshold in the tests below: it goes back to 10 after a
    // drop and rises by 5 after a miss.
    rules.eventDropConfig = {1, 3, 1, 2, 10, 5};
    // The date strings were assigned after the component was added, so they have to be read now
    // for the checks to use them.
    rules.ReadDates();
  }
  void At(const std::string& iso) { env.engine.clock().SetDeviceTime(iso); }
  // Sets the clock before the check, as the check compares it with the dates. The condition is
  // forced on afterwards, so tests of drops and balances need no classic wins stored.
  void Open(const std::string& iso = "2026-12-10T12:00:00") {
    At(iso);
    rules.CheckIfIsOnEvent();
    rules.isCompleteCondition = true;
  }
  int32_t Stored(const std::string& key, int32_t absent = -1) { return engine::Prefs().GetInt(key, absent); }
};

// Spelled out in full instead of being built by the rules, so a change in the way a key is put
// together shows up as a failure.
const std::vector<std::string> kProgressKeys = {
    "EventQuestLoginClaim2",      "EventQuestLevelQuantityCLASSIC",       "EventQuestLevelQuantityClaim3CLASSIC",
    "EventQuestLevelQuantitySPECIALTHIEF", "EventQuestLevelQuantityClaim1SPECIALTHIEF", "EventQuestSpecificLevelPAIRVillage",
    "EventQuestSpecificLevelClaimPAIRVillage", "EventQuestHiddenQuantityClaim50", "NumOfSpecialItems",
    "EventQuestHiddenQuantity",   "EventNumDaysLogin"};

}  // namespace

TEST(SeasonalRules, ThePeriodsFollowTheDatesAndAnyCheckOutsideTheWindowClearsEveryKey) {
  struct Case {
    const char* now;
    bool on, questEnd, rewardEnd, cleared;
  };
  // Both ends belong to the event: it is on at 12/01 00:00:00 and still on at 12/27 00:00:00. On
  // the 22nd quests are over while rewards stay open. Outside the window both end checks are true,
  // even the second before the start.
  const Case cases[] = {{"2026-11-30T23:59:59", false, true, true, true},
                        {"2026-12-01T00:00:00", true, false, false, false},
                        {"2026-12-10T12:00:00", true, false, false, false},
                        {"2026-12-22T12:00:00", true, true, false, false},
                        {"2026-12-27T00:00:00", true, true, false, false},
                        {"2026-12-28T00:00:00", false, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    Rig rig;
    // 7 is neither the 0 that clearing writes nor the -1 of an absent key, so all three outcomes
    // can be told apart.
    for (const std::string& key : kProgressKeys) engine::Prefs().SetInt(key, 7);
    engine::Prefs().SetString(EventConst::KEY_EVENT_NEXT_DAY, "12345");
    engine::Prefs().SetInt("EventRewardTimeClaim0", 2);
    // Stored as 0 because clearing sets this one to 1.
    engine::Prefs().SetInt(EventConst::KEY_CAN_SPEC_ITEM_POP, 0);
    rig.At(c.now);
    rig.rules.CheckIfIsOnEvent();
    // True in the switched-off cases too: ready says that the check has been made, not that an
    // event is running.
    EXPECT_TRUE(rig.rules.CheckInternetEventReady());
    EXPECT_EQ(rig.rules.CheckIsOnEvent(), c.on);
    EXPECT_EQ(rig.rules.CheckEventStart(), c.on);
    EXPECT_EQ(rig.rules.CheckQuestEnd(), c.questEnd);
    EXPECT_EQ(rig.rules.CheckRewardEnd(), c.rewardEnd);
    for (const std::string& key : kProgressKeys) EXPECT_EQ(rig.Stored(key), c.cleared ? 0 : 7) << key;
    EXPECT_EQ(engine::Prefs().GetString(EventConst::KEY_EVENT_NEXT_DAY), c.cleared ? "0" : "12345");
    // Claim counts are deleted when cleared, while the progress keys stay and hold 0.
    EXPECT_EQ(engine::Prefs().HasKey("EventRewardTimeClaim0"), !c.cleared);
    EXPECT_EQ(rig.Stored(EventConst::KEY_CAN_SPEC_ITEM_POP), c.cleared ? 1 : 0);
  }
}

TEST(SeasonalRules, DatesThatDoNotReadSwitchTheEventOffOnceLoggedAndKeepTheProgress) {
  struct Case {
    const char* start;
    const char* endQuest;
    const char* endReward;
  };
  // One fault in each row: a day without its leading zero, month 13, 30 February, hour 24, year
  // first, quests ending after rewards, and a start later than the quest end. Equal form is not
  // enough; the three dates must also be in order.
  const Case cases[] = {{"12/1/2026 00:00:00", "12/20/2026 00:00:00", "12/27/2026 00:00:00"},
                        {"13/01/2026 00:00:00", "12/20/2026 00:00:00", "12/27/2026 00:00:00"},
                        {"12/01/2026 00:00:00", "02/30/2027 00:00:00", "12/27/2027 00:00:00"},
                        {"12/01/2026 00:00:00", "12/20/2026 24:00:00", "12/27/2026 00:00:00"},
                        {"2026-12-01 00:00:00", "12/20/2026 00:00:00", "12/27/2026 00:00:00"},
                        {"12/01/2026 00:00:00", "12/28/2026 00:00:00", "12/27/2026 00:00:00"},
                        {"12/21/2026 00:00:00", "12/20/2026 00:00:00", "12/27/2026 00:00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " | " + c.endQuest + " | " + c.endReward);
    Rig rig;
    // The rig's constructor has already read good dates, so this also shows that a failed read
    // does not leave the earlier ones in force.
    rig.rules.startEventTimeStr = c.start;
    rig.rules.endQuestTimeStr = c.endQuest;
    rig.rules.endRewardTimeStr = c.endReward;
    engine::Prefs().SetInt(EventConst::KEY_NUM_SPEC_ITEMS, 9);
    engine::Log::StartCapture();
    EXPECT_FALSE(rig.rules.ReadDates());
    // The second read fails like the first but adds no line, and neither does the check after it;
    // the count below is 1 for all three.
    EXPECT_FALSE(rig.rules.ReadDates());
    rig.At("2026-12-10T12:00:00");
    rig.rules.CheckIfIsOnEvent();
    const auto lines = engine::Log::TakeCaptured();
    engine::Log::StopCapture();
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(rig.rules.CheckIsOnEvent());
    EXPECT_TRUE(rig.rules.CheckQuestEnd());
    EXPECT_TRUE(rig.rules.CheckRewardEnd());
    // Unreadable dates count as no event, not as a moment outside the window, which would have
    // cleared the balance to 0.
    EXPECT_EQ(rig.Stored(EventConst::KEY_NUM_SPEC_ITEMS), 9);
  }
}

TEST(SeasonalRules, WinsAndFindsCountOnlyWhileTheEventRunsAndTheConditionFollowsTheClassicCount) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running);
    Rig rig;
    rig.rules.levelToUnlock = 2;
    // 28 December is past the end of the rewards, so the same calls are then expected to store
    // nothing.
    rig.Open(running ? "2026-12-10T12:00:00" : "2026-12-28T12:00:00");
    rig.rules.CompleteMode(GameMode::CLASSIC);
    rig.rules.CompleteMode(GameMode::CLASSIC);
    rig.rules.CompleteChallengeMode(GameMode::SPECIAL, SpecialType::THIEF);
    // No quest in this rig asks for DARK with BALLOON, yet the win is counted: the counters follow
    // the mode and type, not the list of quests.
    rig.rules.CompleteChallengeMode(GameMode::DARK, SpecialType::BALLOON);
    // Open() forced this on. Putting it back shows that the named-level win below works it out
    // again from the stored 2 against levelToUnlock, even when no event runs.
    rig.rules.isCompleteCondition = false;
    engine::Prefs().SetInt(MyConst::KEY_LEVEL_COUNT, 2);
    rig.rules.CompleteSpecificLevel(GameMode::PAIR, "Village");
    EXPECT_TRUE(rig.rules.CheckCompleteCondition()) << "checked after every named-level win";
    rig.gm.currentMode = GameMode::DAILY;  // counted, never dropping
    // At 100 a roll in an ordinary mode would be sure to drop, so the zero balance at the end
    // comes from the mode and not from luck.
    rig.rules.eventDropConfig.originDropRate = rig.rules.specItemDropRate = 100;
    rig.rules.FindHiddenObj({10, 20});
    const int32_t counted = running ? 1 : 0;
    // Two classic wins were reported, one of each other kind; with no event `counted` is 0 and so
    // are all the expected values.
    EXPECT_EQ(rig.Stored("EventQuestLevelQuantityCLASSIC", 0), 2 * counted);
    EXPECT_EQ(rig.Stored("EventQuestLevelQuantitySPECIALTHIEF", 0), counted);
    EXPECT_EQ(rig.Stored("EventQuestLevelQuantityDARKBALLOON", 0), counted);
    EXPECT_EQ(rig.Stored("EventQuestSpecificLevelPAIRVillage", 0), counted);
    EXPECT_EQ(rig.Stored("EventQuestHiddenQuantity", 0), counted);
    EXPECT_EQ(rig.Stored("NumOfSpecialItems", 0), 0);
  }
}

TEST(SeasonalRules, AMissRaisesTheThresholdAndADropResetsIt) {
  Rig rig;
  rig.Open();
  rig.rules.canSpecItemPopUp = false;
  rig.rules.specItemDropRate = 10;
  struct Step {
    int32_t roll;
    bool drops;
    int32_t rateAfter;
  };
  // A roll at or below the threshold drops. 10 meets 10; 11 misses and lifts it to 15; 16 misses
  // and lifts it to 20; 15 is then a drop and brings it back to 10, where 0 drops and 99 misses.
  const Step steps[] = {{10, true, 10}, {11, false, 15}, {16, false, 20}, {15, true, 10}, {0, true, 10}, {99, false, 15}};
  int32_t balance = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.roll);
    rig.rules.ApplyDropRoll(s.roll);
    const int32_t now = rig.Stored(EventConst::KEY_NUM_SPEC_ITEMS, 0);
    // Tests growth and not the amount, because the number of items in a drop is drawn at random.
    EXPECT_EQ(now > balance, s.drops);
    EXPECT_EQ(rig.rules.specItemDropRate, s.rateAfter);
    // The last roll is kept after a hit and a miss alike.
    EXPECT_EQ(rig.rules.specItemDropPercent, s.roll);
    balance = now;
  }
}

TEST(SeasonalRules, ADropAddsItsCountByModeTwiceOnTheBonusMapAndDoubledWhenShown) {
  struct Case {
    GameMode mode;
    const char* map;
    int32_t low, high;  // the stored balance after one drop
  };
  // The bonus map turns the classic 1 to 2 into 4 to 8. Pair mode has a single possible count, and
  // the modes marked 0 pay nothing even when the roll would drop.
  const Case cases[] = {{GameMode::CLASSIC, "Town", 1, 2},
                        {GameMode::TIME, "Town", 1, 2},
                        {GameMode::PAIR, "Town", 1, 1},
                        {GameMode::CLASSIC, "Village", 4, 8},
                        {GameMode::SPECIAL, "Town", 0, 0},
                        {GameMode::DARK, "Town", 0, 0},
                        {GameMode::DAILY, "Town", 0, 0}};
  GameHelper::SeedRandom(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.mode)) + " " + c.map);
    Rig rig;
    rig.rules.bonusSpecItemMapStr = "Village";
    // The drop compares this map name with bonusSpecItemMapStr, so "Village" gets the bonus and
    // "Town" does not.
    rig.env.root().AddComponent<MapManager>().lvName = c.map;
    rig.Open();
    rig.gm.currentMode = c.mode;
    rig.rules.canSpecItemPopUp = false;
    // Indexed by the balance, 0 to 8. A higher `high` in the cases needs a longer vector.
    std::vector<bool> seen(9, false);
    for (int i = 0; i < 60; ++i) {
      // Emptied before each draw, so the stored number is what this one drop added.
      engine::Prefs().SetInt(EventConst::KEY_NUM_SPEC_ITEMS, 0);
      rig.rules.ApplyDropRoll(0);
      const int32_t got = rig.Stored(EventConst::KEY_NUM_SPEC_ITEMS, 0);
      // ASSERT and not EXPECT: it leaves the test before an out-of-range count could index `seen`.
      ASSERT_GE(got, c.low);
      ASSERT_LE(got, c.high);
      seen[static_cast<std::size_t>(got)] = true;
      EXPECT_EQ(rig.rules.numOfSpecItems, 0) << "all of them are on their way";
    }
    // Sixty draws from a fixed seed must reach both ends, so a range cut short by one fails
    // although each single draw would lie within bounds.
    EXPECT_TRUE(seen[static_cast<std::size_t>(c.low)] && seen[static_cast<std::size_t>(c.high)]) << "both ends are drawn";
  }
}

TEST(SeasonalRules, TheBalanceNeverGoesBelowZeroAndUnreadableStoredCountsAreZero) {
  Rig rig;
  rig.Open();
  struct Case {
    const char* kind;  // how the balance is stored
    int32_t spend;
    int32_t after;
  };
  // A stored value is made readable before the sum and the result is held at zero after it: 5 - 9
  // gives 0, while -4 counts as 0 first, so adding 3 gives 3 and not -1 held at 0.
  const Case cases[] = {{"5", -3, 2}, {"5", -9, 0}, {"-4", 3, 3}, {"text", 2, 2}, {"absent", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.spend));
    // Each row starts without the key, so "absent" really is absent and no text is left from the
    // row before.
    engine::Prefs().DeleteKey(EventConst::KEY_NUM_SPEC_ITEMS);
    const std::string kind = c.kind;
    if (kind == "text") engine::Prefs().SetString(EventConst::KEY_NUM_SPEC_ITEMS, "lots");
    else if (kind != "absent") engine::Prefs().SetInt(EventConst::KEY_NUM_SPEC_ITEMS, std::stoi(kind));
    rig.rules.RewardSpecItems(c.spend);
    EXPECT_EQ(rig.Stored(EventConst::KEY_NUM_SPEC_ITEMS), c.after);
  }
  engine::Prefs().SetString("EventRewardTimeClaim0", "x");
  // The fallback is for a missing key alone: text under the key gives 0, not 5.
  EXPECT_EQ(EventManager::StoredCount("EventRewardTimeClaim0", 5), 0);
  engine::Prefs().DeleteKey("EventRewardTimeClaim0");
  EXPECT_EQ(EventManager::StoredCount("EventRewardTimeClaim0", 5), 5);
  rig.rules.DisableEvent();
  rig.rules.RewardSpecItems(4);
  // The last row left a stored 0, so a payment of 4 would show here as 4.
  EXPECT_EQ(rig.Stored(EventConst::KEY_NUM_SPEC_ITEMS), 0) << "nothing is paid while no event runs";
}

TEST(SeasonalRules, EventDatesReadAndWriteTheirOwnForm) {
  // A leap day, the last second of a day and single-digit parts must come back with the same text,
  // leading zeros included.
  for (const char* text : {"12/01/2026 00:00:00", "02/29/2028 23:59:59", "01/01/1970 00:00:00", "06/15/2031 08:05:09"}) {
    const auto ticks = event_dates::Parse(text);
    ASSERT_TRUE(ticks) << text;
    EXPECT_EQ(event_dates::Format(*ticks), text);
  }
  // Ticks are 100 ns, ten million to the second, so one day is 864,000,000,000. The LL keeps the
  // product from overflowing a 32-bit int.
  EXPECT_EQ(*event_dates::Parse("12/02/2026 00:00:00") - *event_dates::Parse("12/01/2026 00:00:00"), 86400LL * 10'000'000);
  // 2027 has no 29 February; the others lack the seconds, use T in place of the space, or give
  // second 60.
  for (const char* bad : {"", "02/29/2027 00:00:00", "12/01/2026 00:00", "12/01/2026T00:00:00", "12/01/2026 00:00:60"})
    EXPECT_FALSE(event_dates::Parse(bad)) << bad;
}
