// The daily calendar tab and the daily event's panel on the real home screen, on the fake
// network's trusted time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "daily/DailyEventManager.h"
#include "daily/EventManager.h"
#include "daily/Tab_DailyChangllenge.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameContent.h"
#include "scenes/BootScreen.h"
#include "scenes/DailyPanels.h"
#include "scenes/HomeScene.h"
#include "screens/ButtonLevelMap.h"
#include "screens/PressButton.h"
#include "screens/UIHomeManager.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

namespace {

// The boot scene's long-lived services, then the home screen, with the device and the
// network agreeing on `now`; `stored` runs before the home screen starts.
struct HomeRig {
  // Members are destroyed after the destructor's body has run, so the input and log resets in
  // ~HomeRig still have a live engine behind them.
  engine::Engine engine;

  // Returns with the home screen up and about 1.5 s of virtual time spent. Order matters: the zone
  // and device time are set before the network copies them, and the boot scene comes up before
  // `stored`, whose callers reach DataManager2::instance.
  explicit HomeRig(const std::string& now, const std::function<void()>& stored = {})
      : engine(engine::EngineOptions{engine::Clock::Kind::Virtual, {}}) {
    engine::Screen::SetSize(1080, 1920);
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine::AttachTouch(engine);
    engine::Pictures().SetContentRoot(SPYGLASS_SOURCE_DIR "/content");
    engine.clock().SetTimeZone("+07:00");
    engine.clock().SetDeviceTime(now);
    // Taken from the device clock after its zone is set, so both tell the same instant: 10:00:00
    // at +07:00 is 03:00:00 UTC.
    engine::FakeNet()->SetTime(engine.clock().UtcMicroseconds());
    engine.scenes().Register(MyConst::SCENE_LOAD, "Boot", [](engine::Scene& s) {
      s.CreateRoot("DataManager2").AddComponent<DataManager2>();
      auto& gm = s.CreateRoot("GameManager").AddComponent<GameManager>();
      AuthorGameManager(gm, GameContent::Current().pack());
      AddSoundManager(s.CreateRoot("SoundManager"));
      AddEventManager(s);
    });
    engine.scenes().Register(MyConst::SCENE_HOME, "Home", BuildHomeScene);
    engine.scenes().Register(MyConst::SCENE_GAME, "Game", [](engine::Scene& s) { s.CreateRoot("Game"); });
    engine.scenes().LoadScene(MyConst::SCENE_LOAD);
    engine.Frame();
    engine::Prefs().SetString("NextDailyPopupTime", "3155378975999999999");  // the login reward stays shut
    // Two wins meet the calendar's unlock count. This stands ahead of `stored` so that a test can
    // lower it to 1 and see the lock.
    engine::Prefs().SetInt(MyConst::KEY_COUNT_WIN_CLASSIC, 2);
    if (stored) stored();
    engine.scenes().LoadScene(MyConst::SCENE_HOME);
    engine.RunFor(1.5);
  }
  // Input and log state is reached through global calls, so it is put back for the next test, and
  // the captured lines are thrown away.
  ~HomeRig() {
    engine::Input().Reset();
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }
  // No null check: these accessors hold once the boot and home scenes are up, which the
  // constructor sees to before it returns.
  Tab_DailyChangllenge& tab() { return *Tab_DailyChangllenge::instance; }
  DailyEventManager& event() { return *DailyEventManager::instance; }
  GameSave& save() { return DataManager2::instance->gameSave; }
  void OpenEventPanel() {
    // Index 1 is the event panel and 4 the calendar; the half second after the call lets the
    // change settle before anything is checked.
    UIHomeManager::instance->OnClickChangePanel(1);
    engine.RunFor(0.5);
  }
  void OpenCalendar() {
    UIHomeManager::instance->OnClickChangePanel(4);
    engine.RunFor(0.5);
  }
  // Needs a selected page. With no months idPageSelect is -1, which the cast turns into a huge
  // index, so tests of that state must not call this or Card().
  PageMonth& Shown() { return tab().listPageMonth[static_cast<std::size_t>(tab().idPageSelect)]; }
  // Days count from 1 and the list from 0, so Card(10) is entry 9 of the page selected at the time
  // of the call.
  ButtonLevelMap& Card(int day) { return *Shown().listAllCardDay[static_cast<std::size_t>(day - 1)]; }
};

// False for an empty handle, and also when a parent is off: a part left on inside a closed panel
// does not count as shown.
bool On(const engine::Weak<engine::Node>& node) { return node && node->activeInHierarchy(); }
// For a Weak<Node> the plain overload above is the better match, so this one serves components and
// asks about their node.
template <class T>
bool On(const engine::Weak<T>& component) {
  return component && component->node().activeInHierarchy();
}

// Which of the four exclusive looks a card shows: play, ads, cooldown, or "" when hidden.
std::string Look(ButtonLevelMap& card) {
  if (!card.node().activeSelf()) return "";
  if (On(card.obj_DailyCooldown)) return "cooldown";
  if (On(card.obj_BtnDailyAds)) return "ads";
  // A visible card with none of the three parts on gives "?", which no test expects, so it fails
  // the comparison instead of passing for hidden.
  return On(card.obj_BtnDailyPlay) ? "play" : "?";
}

}  // namespace

TEST(DailyCalendar, TheTrackBarRunsAlongTheThresholds) {
  const std::vector<int32_t> t = {0, 5, 10, 15, 20};
  // Four steps of 400 lie between the five thresholds, which makes 80 a win here: 3 wins give 240
  // and 7 give 560. Past the last threshold the bar stays full, so 31 wins give the same 1600 as
  // 20.
  const std::pair<int32_t, float> cases[] = {{0, 0}, {3, 240}, {5, 400}, {7, 560}, {19, 1520}, {20, 1600}, {31, 1600}};
  for (const auto& [wins, width] : cases) EXPECT_FLOAT_EQ(TrackBarWidth(t, wins), width) << wins << " wins";
  EXPECT_FLOAT_EQ(TrackBarWidth({}, 7), 0) << "no track";
}

// The first rig sits in an inner block so that it is torn down before the second starts; both go
// through the same static instances and global log.
TEST(DailyCalendar, OneClassicWinShowsTheLockAtHalfAndTwoOpenIt) {
  {
    HomeRig one("2026-12-22T10:00:00", [] { engine::Prefs().SetInt(MyConst::KEY_COUNT_WIN_CLASSIC, 1); });
    one.OpenCalendar();
    EXPECT_TRUE(On(one.tab().panelLockDaily));
    // One win of the two needed is 1/2, and 0.5f is exact.
    EXPECT_FLOAT_EQ(one.tab().imgProgressUnlockDaily->fillAmount, 0.5f);
    EXPECT_EQ(one.tab().txtProgressUnlockDaily->text, "1/2");
    EXPECT_FALSE(On(one.tab().objGetTimeSuccess));
    EXPECT_FALSE(On(one.tab().objWaitGetTime));
  }

  HomeRig two("2026-12-22T10:00:00");
  two.OpenCalendar();
  EXPECT_FALSE(On(two.tab().panelLockDaily));
  EXPECT_TRUE(On(two.tab().objGetTimeSuccess));
}

// Today's page: days 1 to today, tomorrow counting down when it is in the same month.
TEST(DailyCalendar, TheCurrentPageOffersTodayAndCountsDownToTomorrow) {
  struct Case {
    const char* now;
    int cards;
    int tomorrow;  // 0: none
    // The leading part of HH:MM:SS, without its last digit, because the rig spends about 2 s
    // before the check: from 10:00:00 midnight is 14 hours off, and the text then reads 13:59:5
    // and one more digit.
    const char* countdown;
  };
  // On the 22nd, days 1 to 22 and tomorrow make 23 cards. On 31 December tomorrow is in another
  // month, so the 31 cards include no countdown. On 1 January there are just today and the 2nd.
  const Case cases[] = {{"2026-12-22T10:00:00", 23, 23, "13:59:5"},
                        {"2026-12-31T23:00:00", 31, 0, ""},
                        {"2027-01-01T08:30:00", 2, 2, "15:29:5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    HomeRig rig(c.now);
    rig.OpenCalendar();
    ASSERT_EQ(rig.tab().idPageSelect, rig.tab().idPageNewest);
    // Still 11 in January 2027, so this is a place in the list of pages and not a month number.
    EXPECT_EQ(rig.tab().idPageNewest, 11);
    int shown = 0;
    for (int day = 1; day <= 31; ++day) shown += rig.Card(day).node().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, c.cards);
    // Without a tomorrow, the last card shown is today's, which gives day 31 for the second case;
    // otherwise today is one less, such as 22 from 23.
    const int today = c.tomorrow ? c.tomorrow - 1 : c.cards;
    EXPECT_EQ(Look(rig.Card(today)), "play");
    // On the 1st, card 1 is today's own and has just been checked as "play".
    if (today > 1) {
      EXPECT_EQ(Look(rig.Card(1)), "ads") << "an earlier day needs an advert";
    }
    EXPECT_EQ(rig.tab().cardDayTomorrow.get(), c.tomorrow ? &rig.Card(c.tomorrow) : nullptr);
    if (c.tomorrow) {
      EXPECT_EQ(Look(rig.Card(c.tomorrow)), "cooldown");
      EXPECT_EQ(rig.Card(c.tomorrow).txtTimeDailyCooldown->text.substr(0, 7), c.countdown);
    }
  }
}

TEST(DailyCalendar, OnTheFirstThePreviousMonthIsWholeWithAdvertsOnDaysNotUnlocked) {
  HomeRig rig("2027-01-01T08:30:00", [] {
    DataManager2& profile = *DataManager2::instance;
    // Builds the month records as they would stand on 31 December, so that back() below is
    // December. It has to run first, as back() on an empty list is undefined.
    profile.Reload_DataModeDaily({2026, 12, 31, 12, 0, 0, 0, 4});
    profile.gameSave.listData_Month.back().listData_Day[9].isUnlockByAds = true;
  });
  rig.OpenCalendar();
  // Page 11 is January, the newest, so 10 is the December before it.
  rig.tab().Btn_ClickToMonth(10);
  EXPECT_EQ(rig.Shown().month, 12);
  // The unlocked flag was set on entry 9, which is day 10. The other days of a finished month are
  // offered for an advert, day 31 included.
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(Look(rig.Card(day)), day == 10 ? "play" : "ads") << day;
  EXPECT_FALSE(rig.tab().cardDayTomorrow) << "no tomorrow on an earlier page";
  const int32_t before = rig.tab().idPageSelect;
  rig.tab().Btn_ClickToMonth(10);
  EXPECT_EQ(rig.tab().idPageSelect, before) << "the page already shown stays as it is";
}

TEST(DailyCalendar, SevenWonDaysOpenTheFirstChestAndFillTheBarTo560) {
  HomeRig rig("2026-12-22T10:00:00", [] {
    DataManager2& profile = *DataManager2::instance;
    profile.Reload_DataModeDaily({2026, 12, 22, 10, 0, 0, 0, 2});
    // The days have gaps on purpose of the count: it is the total of won days that matters here,
    // not a run of days in a row.
    for (int d : {1, 2, 3, 5, 8, 13, 21}) profile.gameSave.listData_Month.back().listData_Day[static_cast<std::size_t>(d - 1)].isWin = true;
  });
  rig.OpenCalendar();
  PageMonth& page = rig.Shown();
  // Seven wins pass the first goal of 5 but fall short of the next one.
  EXPECT_TRUE(page.list_BtnClaimReward[0]->interactable);
  EXPECT_FALSE(page.list_BtnClaimReward[1]->interactable);
  EXPECT_FLOAT_EQ(page.img_ProcessAmountWin->sizeDelta.x, 560);
  EXPECT_EQ(page.txtDailyProgress->text, "7");
  // The labels begin with a Start entry that the buttons lack, so button 0 belongs to label 1,
  // "Win 5". Numbers are padded to two places, which is why "Win31" has no space.
  EXPECT_EQ(page.list_TxtRewardByAmountWin[0]->text, "Start");
  EXPECT_EQ(page.list_TxtRewardByAmountWin[1]->text, "Win 5");
  EXPECT_EQ(page.list_TxtRewardByAmountWin[4]->text, "Win31");
  // A won day next to one not won shows that the mark lands on the right card and not one off.
  EXPECT_TRUE(On(rig.Card(13).obj_BtnDailyDone));
  EXPECT_FALSE(On(rig.Card(14).obj_BtnDailyDone));
}

// Before the calendar's first month there is nothing to index: a note instead of a page.
TEST(DailyCalendar, ATrustedDateBeforeTheFirstMonthShowsNoMonths) {
  HomeRig rig("2022-11-20T10:00:00");
  rig.OpenCalendar();
  EXPECT_TRUE(rig.save().listData_Month.empty());
  EXPECT_TRUE(On(rig.tab().objNoMonths));
  // -1 stands for no page, so this test looks at the tab itself and leaves Shown() and Card()
  // alone.
  EXPECT_EQ(rig.tab().idPageSelect, -1);
  for (const PageMonth& page : rig.tab().listPageMonth) EXPECT_FALSE(On(page.obj_BtnPageMonth));
}

TEST(DailyCalendar, WithoutTheTimeTheFailureViewWaitsForRetry) {
  // The network goes off after the boot scene's frame, so the boot has its time already and the
  // wait below has to outlast it.
  HomeRig rig("2026-12-22T10:00:00", [] { engine::FakeNet()->online = false; });
  rig.engine.RunFor(200);  // past the time the boot's fetch is trusted without asking again
  rig.OpenCalendar();
  // Longer than the half second used elsewhere, so that the attempt has time to give up and bring
  // the failure view.
  rig.engine.RunFor(4);
  EXPECT_TRUE(On(rig.tab().objGetTimeFail));
  EXPECT_FALSE(On(rig.tab().objGetTimeSuccess));
  engine::FakeNet()->online = true;
  rig.tab().Btn_RetryGetTimeInternet(true);
  rig.engine.RunFor(0.5);
  EXPECT_TRUE(On(rig.tab().objGetTimeSuccess));
  EXPECT_FALSE(On(rig.tab().objGetTimeFail));
}

// ---- The daily event's panel ----

TEST(DailyEventPanel, TheBestTimeReachesChestsByTheTargets) {
  struct Case {
    int32_t best;
    bool bronze, silver, gold, done;
    int unclaimed;
  };
  // A lower time is better, but 0 means no finish yet and opens nothing. With targets of 300 and
  // 200, 320 earns bronze, 250 adds silver and 180 adds gold; reaching gold also swaps the ticket
  // button for the complete one.
  const Case cases[] = {{0, false, false, false, false, 0},
                        {320, true, false, false, false, 1},
                        {250, true, true, false, false, 2},
                        {180, true, true, true, true, 3}};
  HomeRig rig("2026-12-22T10:00:00");
  rig.OpenEventPanel();
  EventManager& rules = *EventManager::instance;
  rules.silverChestTargeTime = 300;
  rules.goldChestTargetTime = 200;
  DailyEventManager& panel = rig.event();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    rig.save().dailyEventCompleteTime = c.best;
    // Writing the save does not redraw the panel by itself in this loop; each case calls
    // SetupPanel to work the chests out again from the new time.
    panel.SetupPanel(GameManager::instance->CurrentTime());
    EXPECT_EQ(panel.bronze.chestButton->interactable, c.bronze);
    EXPECT_EQ(panel.silver.chestButton->interactable, c.silver);
    EXPECT_EQ(panel.gold.chestButton->interactable, c.gold);
    EXPECT_EQ(panel.unclaimedChests(), c.unclaimed);
    EXPECT_EQ(On(panel.completeButton), c.done);
    EXPECT_EQ(On(panel.ticketButton), !c.done);
  }
}

TEST(DailyEventPanel, ASlowerFinishKeepsTheBestAndAFasterOneLowersIt) {
  // Each pair is a finish and the best after it, carried from row to row. The starting 0 is no
  // record, so 250 is taken though it is larger; a finish of 0 is ignored, so 180 stays.
  const std::pair<int32_t, int32_t> runs[] = {{250, 250}, {280, 250}, {180, 180}, {0, 180}};
  int32_t best = 0;
  for (const auto& [finish, expected] : runs) {
    best = MergeDailyEventTime(best, finish);
    EXPECT_EQ(best, expected) << "after " << finish;
  }
}

TEST(DailyEventPanel, AClaimPaysOnceAndMidnightClearsTheDay) {
  HomeRig rig("2026-12-22T23:59:30");
  rig.OpenEventPanel();
  EventManager::instance->silverChestTargeTime = 300;
  EventManager::instance->goldChestTargetTime = 200;
  DailyEventManager& panel = rig.event();
  // Sets a known prize, so the balance must rise by exactly 2, and by 4 if the second claim paid
  // too.
  panel.bronze.chestRewards = {{Booster::HINT, 2}};
  rig.save().dailyEventCompleteTime = 250;
  panel.SetupPanel(GameManager::instance->CurrentTime());
  const int32_t hints = engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HINT, 0);
  panel.ClaimBronzeChest();
  panel.ClaimBronzeChest();
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HINT, 0), hints + 2) << "collect on a claimed chest does nothing";
  EXPECT_TRUE(rig.save().isClaimBronze);
  EXPECT_FALSE(panel.bronze.chestButton->interactable);
  EXPECT_TRUE(On(panel.bronze.chestTick));

  // About 2 s have gone since 23:59:30, so 35 more end some 7 s past midnight.
  rig.engine.RunFor(35);
  EXPECT_EQ(rig.save().dailyEventCompleteTime, 0) << "local midnight";
  EXPECT_FALSE(rig.save().isClaimBronze);
  // The button was already off after the claim; now it is off because the new day has no finish.
  EXPECT_FALSE(panel.bronze.chestButton->interactable);
}
