// What each report operation sends: its exact name, its parameters in order with their
// types, and to which service; a development build sends attribution only, a device without
// the analytics services sends no analytics, and the events log holds what was sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ServicesWorld.h"
#include "platform/AnalyticsKit.h"
#include "platform/DevelopmentBuild.h"
#include "platform/EventOutlets.h"
#include "platform/JsonIO.h"
#include "platform/KeyValueStore.h"
#include "services/AppsflyerEventRegister.h"
#include "services/FirebaseManager.h"
#include "state/GameManager.h"

using engine::EventSinkKind;
using testing_support::ServicesWorld;
using testing_support::ServicesWorldOptions;

namespace {

// "name|param:type=value|…", the whole event in one line a table can hold.
std::string Describe(const engine::ReportedEvent& e) {
  // The sink's name leads the line, so an event that goes to the wrong service fails the
  // comparison even when its name and parameters are right.
  std::string out = std::string(engine::ToString(e.sink)) + " " + e.name;
  for (const auto& p : e.params) {
    out += std::string("|") + p.name + ":" + engine::TypeName(p.value) + "=";
    // Each get_if yields null unless the value holds that very type, so at most one of these three
    // lines adds text. The type name printed before the "=" keeps the text 95 apart from the
    // integer 95.
    if (const auto* t = std::get_if<std::string>(&p.value)) out += *t;
    if (const auto* n = std::get_if<std::int64_t>(&p.value)) out += std::to_string(*n);
    // A double goes through the JSON writer because std::to_string would print six decimals: 0.25
    // must read "0.25" in the tables, not "0.250000".
    if (const auto* d = std::get_if<double>(&p.value)) out += engine::DumpJson(engine::Json(*d));
  }
  return out;
}

// The instance is looked up at every call and dereferenced unchecked, so this and Af() may be used
// only while a started ServicesWorld is alive.
FirebaseManager& Fb() { return *FirebaseManager::instance; }
AppsflyerEventRegister& Af() { return *AppsflyerEventRegister::instance; }

// One table row: `report` is held back as a function so that the loop can empty the record first,
// and `sent` is the complete, ordered list of Describe() lines it must produce. An empty list
// means that nothing may be sent at all.
struct Case {
  const char* what;
  std::function<void()> report;
  std::vector<std::string> sent;
};

}  // namespace

TEST(Reports, EachOperationSendsItsEventWithTypedParameters) {
  ServicesWorld w;
  // Half a second of virtual time lets the service check answer. Without it the analytics events
  // would still be waiting, and the rows below would find nothing sent.
  w.Run(0.5);
  ASSERT_TRUE(FirebaseManager::Exists());
  ASSERT_TRUE(AppsflyerEventRegister::Exists());
  // Read before the table because the expected strings have the number built in. The loop below
  // runs no frames between this reading and the reports.
  const std::string duration = std::to_string(GameManager::instance->CurrentDuration());
  // claim_quest_reward takes its "claimAt" text from this stored key rather than from an argument,
  // so it has to be in place before that row runs.
  engine::Prefs().SetString("endInfo", "classic 12/40");
  // Some names and values are derived from the arguments. An area number n is reported as the
  // ordinal n + 1, so 1 gives "2nd" and 3 gives "4th", while 4 sends nothing.
  // fb_exit_daily_event(1, 95) puts the level into the parameter's name and the unit into its
  // text: "level_1" = "95 sec". The attribution twin sends the same two numbers as separate plain
  // texts.
  const std::vector<Case> cases = {
      {"level start", [] { Fb().checkpoint_start_level("Map3_Level2_CLASSIC"); }, {"analytics startMap3_Level2_CLASSIC"}},
      {"daily end", [] { Fb().checkpoint_end_level("Daily_Day5_Month3"); }, {"analytics endDaily_Day5_Month3"}},
      {"special card", [] { Fb().play_special("Balloon Park"); }, {"analytics startSpecial_Balloon Park"}},
      {"special win", [] { Fb().win_special("Balloon Park"); }, {"analytics winSpecial_Balloon Park"}},
      {"special lost", [] { Fb().lost_special("Balloon Park"); }, {"analytics lostSpecial_Balloon Park"}},
      {"tutorial", [] { Fb().checkpoint_tut_start(); }, {"analytics checkpoint_tut_start"}},
      {"tutorial item", [] { Fb().checkpoint_tut_1st_item(); }, {"analytics checkpoint_tut_1st_item"}},
      {"tutorial end", [] { Fb().checkpoint_tut_button_continue(); }, {"analytics checkpoint_tut_button_continue"}},
      {"item 60", [] { Fb().checkpoint_tut_next_item(60); }, {"analytics checkpoint_tut_next_item_60|duration:int=" + duration}},
      {"area 1", [] { Fb().checkpoint_tut_unlock_area(1); }, {"analytics checkpoint_tut_unlock_2nd_area|duration:int=" + duration}},
      {"area 3", [] { Fb().checkpoint_tut_unlock_area(3); }, {"analytics checkpoint_tut_unlock_4th_area|duration:int=" + duration}},
      {"area 4 is no checkpoint", [] { Fb().checkpoint_tut_unlock_area(4); }, {}},
      {"compass", [] { Fb().checkpoint_tut_end_compass(); }, {"analytics checkpoint_tut_end_compass|duration:int=" + duration}},
      {"login", [] { Fb().fb_track_login(3); }, {"analytics fb_login_day3"}},
      {"week", [] { Fb().fb_7daylogin(); }, {"analytics fb_firstopen_7days"}},
      {"event start", [] { Fb().fb_start_event_daily(); }, {"analytics fb_start_event_daily"}},
      {"event win", [] { Fb().fb_win_daily_event(412); }, {"analytics win_daily_event|time:text=412"}},
      {"event exit", [] { Fb().fb_exit_daily_event(1, 95); }, {"analytics exit_daily_event|level_1:text=95 sec"}},
      {"quest", [] { Fb().claim_quest("Find 50 pumpkins"); }, {"analytics claim_quest_Find 50 pumpkins"}},
      {"quest reward", [] { Fb().claim_quest_reward(EventRewardType::TRAIL); },
       {"analytics claim_quest_reward_TRAIL|claimAt:text=classic 12/40"}},
      {"inter load", [] { Fb().ads_inter_load(); }, {"analytics ads_inter_load"}},
      {"inter show", [] { Fb().ads_inter_show("found_capping"); }, {"analytics ads_inter_show|placement:text=found_capping"}},
      {"inter fail", [] { Fb().ads_inter_fail("Load Fail: no fill"); }, {"analytics ads_inter_fail|errormsg:text=Load Fail: no fill"}},
      {"reward click", [] { Fb().ads_reward_click("hint"); }, {"analytics ads_reward_click|placement:text=hint"}},
      {"reward show", [] { Fb().ads_reward_show("hint"); }, {"analytics ads_reward_show|placement:text=hint"}},
      {"reward fail", [] { Fb().ads_reward_fail("hint", "Display Fail: gone"); },
       {"analytics ads_reward_fail|placement:text=hint|errormsg:text=Display Fail: gone"}},
      {"reward complete", [] { Fb().ads_reward_complete("hint"); }, {"analytics ads_reward_complete|placement:text=hint"}},
      {"impression", [] { Fb().ad_impression_qev({"AppLovin", "house", "unit-1", "INTER", 0.25, "USD"}); },
       {"analytics ad_impression_qev|ad_platform:text=AppLovin|ad_source:text=house|ad_unit_name:text=unit-1|"
        "ad_format:text=INTER|value:double=0.25|currency:text=USD"}},
      {"revenue", [] { Fb().ADS_RevenuePain({"VN", "house", "unit-2", "hint", 0.5, "video_reward"}); },
       {"analytics ad_revenue_pain|ad_platform:text=applovin|ad_source:text=house|ad_unit_name:text=unit-2|"
        "currency:text=USD|value:double=0.5|placement:text=hint|country_code:text=VN|ad_format:text=video_reward"}},
      {"af login", [] { Af().TrackDayLogin(2); }, {"attribution af_login_day2"}},
      {"af classic win", [] { Af().TrackEndLevelClassic("Village"); },
       {"attribution af_endMapVillage|endMap:text=Village", "attribution af_endMap|endMap:text=Village"}},
      {"af map", [] { Af().af_map_playmode("Village", "PAIR"); }, {"attribution af_map_playmode|af_map:text=Village|af_mode:text=PAIR"}},
      {"af 35", [] { Af().af_inters_displayed35(); }, {"attribution af_inters_displayed35"}},
      {"af event start", [] { Af().af_start_event_daily(); }, {"attribution af_start_event_daily"}},
      {"af event win", [] { Af().af_win_event_daily(412); }, {"attribution af_win_event_daily|time:text=412"}},
      {"af event exit", [] { Af().af_exit_event_daily(1, 95); }, {"attribution af_exit_event_daily|level:text=1|time:text=95"}},
      {"af inter load", [] { Af().af_inters_api_called(); }, {"attribution af_inters_api_called"}},
      {"af inter shown", [] { Af().af_inters_displayed(); }, {"attribution af_inters_displayed"}},
      {"af eligible", [] { Af().af_rewarded_ad_eligible(); }, {"attribution af_rewarded_ad_eligible"}},
      {"af reward load", [] { Af().af_rewarded_api_called(); }, {"attribution af_rewarded_api_called"}},
      {"af reward shown", [] { Af().af_rewarded_displayed(); }, {"attribution af_rewarded_displayed"}},
      {"af reward done", [] { Af().af_rewarded_ad_completed(); }, {"attribution af_rewarded_ad_completed"}},
  };
  for (const Case& c : cases) {
    // The launch has already reported events of its own, and the row before left its events here
    // too; either would spoil the exact comparison.
    w.events.clear();
    c.report();
    std::vector<std::string> sent;
    // Delivery is immediate once the services are ready: the subscriber in ServicesWorld has
    // filled the list by the time report() returns, so no frame is needed in between.
    for (const auto& e : w.events) sent.push_back(Describe(e));
    // Comparing whole lists also catches a surplus event or a changed order. The classic win, for
    // example, must send the event with the map in its name first and the general one second.
    EXPECT_EQ(sent, c.sent) << c.what;
  }
}

TEST(Reports, TheThirtyFifthInterstitialIsReportedOnceByBothServicesAndTheCountStartsAgain) {
  ServicesWorld w;
  w.Run(0.5);
  // One short of the limit, so the single call below makes it 35.
  engine::Prefs().SetInt("intercount", 34);
  // Drops the launch's own events so that the two lists below can be compared exactly.
  w.events.clear();
  GameManager::instance->UpdateInterCount();
  EXPECT_EQ(w.Names(EventSinkKind::Analytics), std::vector<std::string>{"watched_35_inter"});
  EXPECT_EQ(w.Names(EventSinkKind::Attribution), std::vector<std::string>{"af_inters_displayed35"});
  // The count starts again by removing the key, not by storing 0.
  EXPECT_FALSE(engine::Prefs().HasKey("intercount"));
}

TEST(Reports, ADevelopmentBuildSendsEveryAttributionEventAndNoAnalyticsEvent) {
  // beforeStart runs after the event subscription but before the launch starts, so the boot
  // already sees a development build and what it reports is still recorded.
  ServicesWorld w({.beforeStart = [] { engine::SetDevelopmentBuild(true); }});
  // Long enough for the boot to report the launch day, which the attribution check below looks
  // for.
  w.Run(3);
  Fb().checkpoint_start_level("Map1_Level1_CLASSIC");
  Fb().OnSetProperty("days_played", "3");
  Af().af_map_playmode("Village", "CLASSIC");
  EXPECT_TRUE(w.Names(EventSinkKind::Analytics).empty());
  // The list mixes what the boot sent with what the test reported, so the login is searched for
  // anywhere, while the last place must belong to the event reported last.
  const std::vector<std::string> attribution = w.Names(EventSinkKind::Attribution);
  EXPECT_NE(std::find(attribution.begin(), attribution.end(), "af_login_day0"), attribution.end());
  EXPECT_EQ(attribution.back(), "af_map_playmode");
  // User properties follow the same rule as analytics events: the OnSetProperty call above must
  // leave no trace in the kit.
  EXPECT_TRUE(engine::Analytics().userProperties().empty());
}

TEST(Reports, WithoutTheAnalyticsServicesNoAnalyticsEventGoesAndPlayGoesOn) {
  // The status has to be set before the start, since the check runs during the boot and its answer
  // decides whether the waiting events are ever delivered.
  ServicesWorld w({.beforeStart = [] { engine::Analytics().deviceStatus = engine::DependencyStatus::UnavailableMissing; }});
  w.Run(3);
  Fb().checkpoint_start_level("Map1_Level1_CLASSIC");
  EXPECT_TRUE(w.Names(EventSinkKind::Analytics).empty()) << "not even the launch day, logged before the check answered";
  // Guards against an empty record for the wrong reason: attribution does not depend on the
  // analytics check, so its events must still have arrived.
  EXPECT_FALSE(w.Names(EventSinkKind::Attribution).empty());
  EXPECT_FALSE(Fb().fireBaseReady);
  // Logged() looks for a part of a line and keeps all the lines taken so far, so the second search
  // still sees what the first one drained from the capture.
  EXPECT_TRUE(w.Logged("Lỗi dependencies của Firebase: UnavailableMissing"));
  EXPECT_TRUE(w.Logged("Ko khởi tạo đc Firebase"));
}

TEST(Reports, EventsReportedBeforeTheServiceCheckAnswersWaitForItInOrder) {
  ServicesWorld w;
  // The first launch day is counted while the boot's first frames run.
  w.Run(1);
  const std::vector<std::string> analytics = w.Names(EventSinkKind::Analytics);
  ASSERT_FALSE(analytics.empty());
  // Only the first place is checked: the launch day was reported before the check answered, so it
  // must come out ahead of anything reported afterwards.
  EXPECT_EQ(analytics.front(), "fb_login_day0");
}

TEST(Reports, UserPropertiesWaitForTheServicesAndAFailureIsLogged) {
  ServicesWorld w;
  // Only the one frame run by the constructor has passed, so the services have not answered yet
  // and the properties have to be kept until they do.
  Fb().OnSetUserProperty();
  w.Run(0.5);
  const auto& properties = engine::Analytics().userProperties();
  // Only the presence of this property is checked; days_played is pinned to "0", the value for a
  // first launch.
  EXPECT_EQ(properties.count("retent_type"), 1u);
  EXPECT_EQ(properties.at("days_played"), "0");
  // The name has 37 characters, and Firebase takes at most 24 for a user property, so the call is
  // refused and the refusal has to show in the log.
  Fb().OnSetProperty("a_name_longer_than_the_services_allow", "1");
  EXPECT_TRUE(w.Logged("Lỗi UserProperty của Firebase: a_name_longer_than_the_services_allow _ "));
}

TEST(Reports, TheEventsLogHoldsWhatWasSentOneTypedLineEach) {
  std::filesystem::path log;
  std::size_t sent = 0;
  {
    ServicesWorld w;
    w.Run(0.5);
    Fb().fb_exit_daily_event(1, 95);
    Af().af_exit_event_daily(1, 95);
    Fb().ADS_RevenuePain({"VN", "house", "unit", "hint", 0.5, "video_reward"});
    // Counts the launch's events as well as the three reports above, because the log is expected
    // to hold one line for each delivered event since the start.
    sent = w.events.size();
    // The world hands its own folder to the launch as the service state folder, which is where the
    // log is written.
    log = w.folder() / "events.jsonl";
    // Written lines may still be buffered; the flush has to come before the file is opened for
    // reading, or the last lines could be absent.
    engine::Outlets().Flush();
    std::ifstream in(log);
    std::vector<engine::Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(*engine::ParseJson(line));
    // An assertion that stops the test, because the lines below count back from the end: the three
    // reports are the last three lines, in the order they were made.
    ASSERT_EQ(lines.size(), sent);
    const engine::Json& exit = lines[lines.size() - 3];
    EXPECT_EQ(exit["sink"], "analytics");
    EXPECT_EQ(exit["name"], "exit_daily_event");
    EXPECT_EQ(exit["params"]["level_1"], "95 sec");
    EXPECT_EQ(exit["types"]["level_1"], "text");
    EXPECT_EQ(lines[lines.size() - 2]["params"], (engine::Json{{"level", "1"}, {"time", "95"}}));
    const engine::Json& revenue = lines.back();
    EXPECT_EQ(revenue["types"]["value"], "double");
    EXPECT_EQ(revenue["params"]["value"], 0.5);
    // An object with sorted keys would begin with "ad_format", so this fails if the parameter
    // order is lost on the way to the file.
    EXPECT_EQ(revenue["params"].begin().key(), "ad_platform") << "parameters keep their order";
    // The reports were made after 0.5 seconds of running, so their time stamp must lie beyond 0.4;
    // the margin leaves room for the frame steps.
    EXPECT_GT(revenue["at"].get<double>(), 0.4);
  }
}

TEST(Reports, AnEventsLogThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
  ServicesWorld w;
  // A folder where the file should be: it can never be opened for writing.
  engine::Outlets().OpenLog(w.folder());
  Fb().checkpoint_start_level("A");
  // Two events are reported before the first flush and a third after it, so a warning given per
  // event or per flush would be counted more than once below.
  Fb().checkpoint_start_level("B");
  engine::Outlets().Flush();
  w.Run(0.5);
  Fb().checkpoint_start_level("C");
  engine::Outlets().Flush();
  w.Run(0.5);
  int told = 0;
  // The comparison adds 1 for every line that mentions the log. LogLines() returns the whole
  // history, so a warning from either run is counted.
  for (const auto& l : w.LogLines()) told += l.find("the events log") != std::string::npos;
  EXPECT_EQ(told, 1);
  const std::vector<std::string> names = w.Names(EventSinkKind::Analytics);
  // "C" is reported after the log has failed, which shows that one broken outlet does not stop
  // delivery to the recording subscriber.
  EXPECT_NE(std::find(names.begin(), names.end(), "startC"), names.end()) << "the other outlets still get every event";
}
