/*
 * Turns the game's announcements into analytics events and, at start-up, brings remote values into
 * the settings. OnEnable ties announcements to the report methods, which build a name and
 * parameters for reporting::Analytics. Start runs StartUp, which waits for the dependency check
 * and then calls fetch; a successful fetch activates the values, and RefrectProperties copies them
 * out. Completions can run after the call that started them has returned, so they hold a weak
 * reference and pass their results on through the public flags.
 */
#include "services/FirebaseManager.h"

#include <optional>
#include <utility>

#include "ads/AdsManager.h"
#include "platform/AnalyticsKit.h"
#include "platform/DevelopmentBuild.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/RemoteConfigKit.h"
#include "services/Reporting.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/ProfileEvents.h"
#include "state/ProgressEvents.h"

using reporting::Param;

void FirebaseManager::OnEnable() {
  // A duplicate must not listen: with two listeners each announcement would be reported twice.
  if (isDuplicate()) return;
  listening_.To<LaunchDayCounted>([this](const LaunchDayCounted& e) {
    fb_track_login(e.daysPlayed);
    // Sent once, on the launch day exactly a week after install.
    auto& prefs = engine::Prefs();
    // Both conditions matter: a player whose total jumps from 6 to 8 never gets this report, and a
    // second announcement on day 7 is stopped by the stored key.
    if (e.totalDays != 7 || prefs.HasKey(MyConst::KEY_7DAYS_LOGIN)) return;
    // The key is stored even in a build that sends no analytics, so the report counts as done
    // there too.
    prefs.SetString(MyConst::KEY_7DAYS_LOGIN, "done");
    fb_7daylogin();
  });
  listening_.To<InterstitialsWatched35>([this](const InterstitialsWatched35&) { watched_35_inter(); });
  listening_.To<EventDailyStarted>([this](const EventDailyStarted&) { fb_start_event_daily(); });
  listening_.To<ItemCheckpointReached>([this](const ItemCheckpointReached& e) { checkpoint_tut_next_item(e.progress); });
  listening_.To<AreaCheckpointReached>([this](const AreaCheckpointReached& e) { checkpoint_tut_unlock_area(e.areaIndex); });
  listening_.To<AdReported>([this](const AdReported& e) {
    // The ad adapter announces one message type with a kind; each kind picks its report and passes
    // on just the fields that report needs. A kind not listed sends nothing.
    switch (e.kind) {
      case AdReportKind::InterstitialLoaded: ads_inter_load(); break;
      case AdReportKind::InterstitialFailed: ads_inter_fail(e.errormsg); break;
      case AdReportKind::InterstitialDisplayed: ads_inter_show(e.placement); break;
      case AdReportKind::RewardedShowCalled: ads_reward_click(e.placement); break;
      case AdReportKind::RewardedDisplayed: ads_reward_show(e.placement); break;
      case AdReportKind::RewardedFailed: ads_reward_fail(e.placement, e.errormsg); break;
      case AdReportKind::RewardedCompleted: ads_reward_complete(e.placement); break;
      default: break;
    }
  });
  // Paid impressions arrive as two separate announcements, each with its own event name and
  // parameter set, so neither replaces the other.
  listening_.To<AdImpressionPaid>([this](const AdImpressionPaid& e) { ad_impression_qev(e); });
  listening_.To<RewardedRevenuePaid>([this](const RewardedRevenuePaid& e) { ADS_RevenuePain(e.data); });
}

// Pairs with OnEnable: the handlers capture `this`, so they are dropped here, and enabling again
// subscribes afresh without doubling them.
void FirebaseManager::OnDisable() { listening_.Clear(); }

void FirebaseManager::Start() {
  // Same guard as in OnEnable, so a duplicate starts no second dependency check or fetch.
  if (isDuplicate()) return;
  StartRoutine(StartUp());
}

void FirebaseManager::Update() { engine::RemoteConfig().Poll(); }

// ---- Start-up and remote configuration ----

engine::Routine FirebaseManager::StartUp() {
  std::string error;
  // The completion may arrive after this object is gone, so it tests the weak reference before
  // touching any member.
  const engine::Weak<FirebaseManager> self(this);
  const bool started = engine::Analytics().CheckAndFixDependenciesAsync(
      [self](engine::DependencyStatus status) {
        if (!self) return;
        FirebaseManager& me = *self;
        // Cleared on success and failure alike, because StartUp waits for this flag alone and
        // reads fireBaseReady afterwards to learn which it was.
        me.firebaseIniting = false;
        if (status == engine::DependencyStatus::Available) {
          me.fireBaseReady = true;
          engine::Log::Info("Firebase ready");
        } else {
          engine::Log::Error(std::string("Lỗi dependencies của Firebase: ") + engine::ToString(status));
        }
      },
      &error);
  if (!started) {
    // When the check could not be started, the flag is cleared here; otherwise the wait below
    // would have nothing to end it.
    firebaseIniting = false;
    engine::Log::Error("Lỗi khởi tạo Firebase:" + error);
  }
  co_await engine::Until([this] { return !firebaseIniting; });
  // Reached with fireBaseReady false both when the check did not start and when it reported a
  // status other than Available; no remote values are fetched then, and the shipped defaults stay.
  if (!fireBaseReady) {
    engine::Log::Error("Ko khởi tạo đc Firebase");
    co_return;
  }
  engine::Log::Info("Firebase Check done->remote config");
  engine::Analytics().SetLogLevelDebug();
  // Nothing waits for the fetch here. The next log line means that it was requested, and its
  // result shows later in the is_remote_config flags.
  fetch([](bool) {});
  engine::Log::Info("Firebase Check done->remote config done");
}

void FirebaseManager::fetch(std::function<void(bool)> completionHandler) {
  engine::RemoteConfigKit& kit = engine::RemoteConfig();
  kit.SetConfigSettings(kit.ConfigSettings());
  std::string error;
  const engine::Weak<FirebaseManager> self(this);
  // A cache age of zero: the values always come from the server.
  const bool started = kit.FetchAsync(
      0,
      [self, completionHandler = std::move(completionHandler)](engine::FetchStatus status, const std::string&) {
        if (!self) return;
        // Done means finished, whatever the result; is_remote_config_success tells the two apart.
        self->is_remote_config_done = true;
        if (status != engine::FetchStatus::Success) {
          engine::Log::Warning("fetchTask Firebase Fail");
          self->is_remote_config_success = false;
          if (completionHandler) completionHandler(false);
          return;
        }
        engine::Log::Warning("fetchTask Firebase Commplete");
        // Fetched values cannot be read until they are activated, so this has to come before
        // RefrectProperties.
        engine::RemoteConfig().Activate();
        // This call sets the success flag itself, after the last key has been read. The handler's
        // `true` below follows from the fetch.
        self->RefrectProperties();
        if (completionHandler) completionHandler(true);
      },
      &error);
  if (!started) {
    // A fetch that never started also counts as done, so code polling the flag does not wait for
    // it.
    is_remote_config_done = true;
    engine::Log::Error(error);
  }
}

namespace {

// One key read as its type, or why it could not be.
struct Reading {
  // A reference, not a copy: the reading is used only within RefrectProperties, while the kit
  // outlives it.
  const engine::RemoteConfigKit& kit;
  // Empty while all is well. The first problem fills it, and from then on each reader returns
  // nothing without looking at its key, so the first reason is the one logged.
  std::string failure;

  std::optional<bool> Bool(const char* key) {
    if (!failure.empty()) return std::nullopt;
    // An empty optional means unreadable, while a readable `false` is a value like any other;
    // callers must test the optional and not its content.
    const auto v = kit.GetValue(key).AsBool();
    if (!v) failure = std::string("the value of \"") + key + "\" cannot be read as a boolean";
    return v;
  }
  std::optional<std::int64_t> Long(const char* key) {
    if (!failure.empty()) return std::nullopt;
    const auto v = kit.GetValue(key).AsLong();
    if (!v) failure = std::string("the value of \"") + key + "\" cannot be read as a number";
    return v;
  }
  AdsManager* Ads() {
    if (!failure.empty()) return nullptr;
    // A missing object counts as a failure like an unreadable key, so it also stops the settings
    // that do not belong to adverts.
    if (!AdsManager::Exists()) failure = "there is no advert orchestration object";
    return failure.empty() ? AdsManager::instance.get() : nullptr;
  }
};

}  // namespace

void FirebaseManager::RefrectProperties() {
  // In the table's order, each setting written as soon as its key is read; the first key that
  // cannot be read stops the rest.
  Reading r{engine::RemoteConfig(), {}};
  auto ads = [&r] { return r.Ads(); };
  // The object is asked for before the key is read, so without it the failure names the missing
  // object and not the key. Each line asks again, which is also how an earlier failure skips it.
  if (AdsManager* a = ads()) if (auto v = r.Bool("AOA_FirstOpen")) a->AOA_FirstOpen = *v;
  if (AdsManager* a = ads()) if (auto v = r.Bool("AOA_SessionStart")) a->AOA_SessionStart = *v;
  if (AdsManager* a = ads()) if (auto v = r.Bool("AOA_SwitchApps")) a->AOA_SwitchApps = *v;
  if (AdsManager* a = ads()) if (auto v = r.Long("AOA_SwitchApps_Seconds")) a->AOA_SwitchApps_Seconds = *v;
  if (AdsManager* a = ads()) if (auto v = r.Bool("isShowAdsInLv1_2")) a->isShowAdsInLv1_2 = *v;
  // These three are static settings, so they are written even if no game manager exists. The
  // remote whole number becomes a float: 30 is stored as 30.0.
  if (auto v = r.Long("cappingInter")) MyConst::FLOAT_MAX_CAPPING = static_cast<float>(*v);
  if (auto v = r.Long("cappingInterDaily")) MyConst::FLOAT_MAX_CAPPING_DAILY = static_cast<float>(*v);
  if (auto v = r.Long("cappingInterTrueWrong")) MyConst::FLOAT_DEFAULT_ACT_CAPPING = static_cast<float>(*v);
  if (AdsManager* a = ads()) if (auto v = r.Bool("forceInternet")) a->forceInternet = *v;
  // The last key. If it fails, the nine settings before it keep their new remote values, but the
  // test addition and the success flag below are skipped.
  if (auto v = r.Long("specialTime"); v && r.failure.empty()) {
    if (GameManager::Exists())
      GameManager::instance->specialTime = static_cast<int32_t>(*v);
    else
      r.failure = "there is no game manager";
  }
  if (!r.failure.empty()) {
    engine::Log::Error("Error RefrectProperties: " + r.failure);
    return;
  }
  // The test version adds 10 to each cap: a remote cappingInter of 30 ends as 40. A repeated fetch
  // does not pile this up, since all three were overwritten with remote values just above.
  if (GameManager::Exists() && GameManager::instance->isTestCappingVer) {
    MyConst::FLOAT_MAX_CAPPING += 10;
    MyConst::FLOAT_MAX_CAPPING_DAILY += 10;
    MyConst::FLOAT_DEFAULT_ACT_CAPPING += 10;
  }
  is_remote_config_success = true;
}

// ---- User properties ----

void FirebaseManager::OnSetProperty(const std::string& key, const std::string& value) {
  // Properties follow the same switch as events, so a development build sets none.
  if (!reporting::AnalyticsEnabled()) return;
  const std::string failure = engine::Analytics().SetUserProperty(key, value);
  if (!failure.empty()) engine::Log::Error("Lỗi UserProperty của Firebase: " + key + " _ " + failure);
}

void FirebaseManager::OnSetUserProperty() { StartRoutine(SetUserProperties()); }

engine::Routine FirebaseManager::SetUserProperties() {
  // Waits for readiness and not merely for the end of the check, so a failed check sets no
  // properties.
  co_await engine::Until([this] { return fireBaseReady; });
  if (!reporting::AnalyticsEnabled()) co_return;
  std::string failure;
  if (!AdsManager::Exists()) {
    failure = "there is no advert orchestration object";
  } else {
    const AdsManager& ads = *AdsManager::instance;
    engine::AnalyticsKit& kit = engine::Analytics();
    // Both times are in seconds and 86400 seconds make a day: an install at 1000000 and a last
    // open at 1259200 differ by 259200, which gives "3".
    failure = kit.SetUserProperty("retent_type", std::to_string((ads.timeLastOpen - ads.timeInstall) / 86400));
    // Tried only if the first property went through, so `failure` still holds the first reason
    // when it is logged.
    if (failure.empty()) failure = kit.SetUserProperty("days_played", std::to_string(ads.daysPlayed));
  }
  if (!failure.empty()) engine::Log::Error("Firebase: (Userproperties) Error: " + failure);
}

// ---- Reports ----

std::int64_t FirebaseManager::Duration() { return GameManager::Exists() ? GameManager::instance->CurrentDuration() : 0; }

// The label is joined without a separator: content "5" gives "start5". The special maps below put
// an underscore before the name.
void FirebaseManager::checkpoint_start_level(const std::string& content) { reporting::Analytics("start" + content); }
void FirebaseManager::checkpoint_end_level(const std::string& content) { reporting::Analytics("end" + content); }
void FirebaseManager::play_special(const std::string& mapName) { reporting::Analytics("startSpecial_" + mapName); }
void FirebaseManager::win_special(const std::string& mapName) { reporting::Analytics("winSpecial_" + mapName); }
void FirebaseManager::lost_special(const std::string& mapName) { reporting::Analytics("lostSpecial_" + mapName); }

void FirebaseManager::checkpoint_tut_start() { reporting::Analytics("checkpoint_tut_start"); }
void FirebaseManager::checkpoint_tut_1st_item() { reporting::Analytics("checkpoint_tut_1st_item"); }
void FirebaseManager::checkpoint_tut_button_continue() { reporting::Analytics("checkpoint_tut_button_continue"); }

void FirebaseManager::checkpoint_tut_next_item(int32_t n) {
  reporting::Analytics("checkpoint_tut_next_item_" + std::to_string(n), {{"duration", Duration()}});
}

void FirebaseManager::checkpoint_tut_unlock_area(int32_t areaIndex) {
  static constexpr const char* kOrdinals[] = {"2nd", "3rd", "4th"};
  // Keeps the table index within 0 to 2. Area 0 has no unlock event, and any index above 3 is
  // dropped silently.
  if (areaIndex < 1 || areaIndex > 3) return;
  // Area indices count from 0 while the event names count from first, so area 1 is the "2nd" and
  // sits at table position 0.
  reporting::Analytics(std::string("checkpoint_tut_unlock_") + kOrdinals[areaIndex - 1] + "_area", {{"duration", Duration()}});
}

void FirebaseManager::checkpoint_tut_end_compass() {
  reporting::Analytics("checkpoint_tut_end_compass", {{"duration", Duration()}});
}

// The day is part of the event name and not a parameter: 3 gives "fb_login_day3", a separate event
// for each day.
void FirebaseManager::fb_track_login(int32_t dayplayed) { reporting::Analytics("fb_login_day" + std::to_string(dayplayed)); }
void FirebaseManager::fb_7daylogin() { reporting::Analytics("fb_firstopen_7days"); }

void FirebaseManager::watched_35_inter() {
  // Analytics would drop the event by itself; the check is here for the DeleteKey below, so that a
  // build which sends nothing keeps its stored count.
  if (!reporting::AnalyticsEnabled()) return;
  reporting::Analytics("watched_35_inter");
  engine::Prefs().DeleteKey(MyConst::KEY_INTER_COUNT);
}

void FirebaseManager::fb_start_event_daily() { reporting::Analytics("fb_start_event_daily"); }

void FirebaseManager::fb_win_daily_event(int32_t time) {
  reporting::Analytics("win_daily_event", {{"time", std::to_string(time)}});
}

void FirebaseManager::fb_exit_daily_event(int32_t lv, int32_t time) {
  // The level goes into the parameter's name and the time into its text: level 4 after 90 seconds
  // sends "level_4" with "90 sec".
  reporting::Analytics("exit_daily_event", {{"level_" + std::to_string(lv), std::to_string(time) + " sec"}});
}

void FirebaseManager::claim_quest(const std::string& questName) { reporting::Analytics("claim_quest_" + questName); }

void FirebaseManager::claim_quest_reward(EventRewardType questReward) {
  // The stored progress shows where the player stood when claiming; "endProgress" is sent when
  // nothing has been stored yet.
  const std::string claimAt = engine::Prefs().GetString(MyConst::KEY_END_PROGRESS, "endProgress");
  reporting::Analytics(std::string("claim_quest_reward_") + ToString(questReward), {{"claimAt", claimAt}});
}

void FirebaseManager::ads_inter_load() { reporting::Analytics("ads_inter_load"); }
void FirebaseManager::ads_inter_show(const std::string& placement) {
  reporting::Analytics("ads_inter_show", {{"placement", placement}});
}
// Unlike the rewarded failure below, this one carries no placement, only the error text.
void FirebaseManager::ads_inter_fail(const std::string& errormsg) {
  reporting::Analytics("ads_inter_fail", {{"errormsg", errormsg}});
}
void FirebaseManager::ads_reward_click(const std::string& placement) {
  reporting::Analytics("ads_reward_click", {{"placement", placement}});
}
void FirebaseManager::ads_reward_show(const std::string& placement) {
  reporting::Analytics("ads_reward_show", {{"placement", placement}});
}
void FirebaseManager::ads_reward_fail(const std::string& placement, const std::string& errormsg) {
  reporting::Analytics("ads_reward_fail", {{"placement", placement}, {"errormsg", errormsg}});
}
void FirebaseManager::ads_reward_complete(const std::string& placement) {
  reporting::Analytics("ads_reward_complete", {{"placement", placement}});
}

void FirebaseManager::ad_impression_qev(const AdImpressionPaid& e) {
  reporting::Analytics("ad_impression_qev", {{"ad_platform", e.adPlatform},
                                             {"ad_source", e.adSource},
                                             {"ad_unit_name", e.adUnitName},
                                             {"ad_format", e.adFormat},
                                             {"value", e.value},
                                             {"currency", e.currency}});
}

void FirebaseManager::ADS_RevenuePain(const ImpressionData& data) {
  // Platform and currency are fixed texts here, whereas ad_impression_qev takes both from its
  // announcement. The remaining parameters come straight from the impression data.
  reporting::Analytics("ad_revenue_pain", {{"ad_platform", std::string("applovin")},
                                           {"ad_source", data.NetworkName},
                                           {"ad_unit_name", data.AdUnitIdentifier},
                                           {"currency", std::string("USD")},
                                           {"value", data.Revenue},
                                           {"placement", data.Placement},
                                           {"country_code", data.CountryCode},
                                           {"ad_format", data.AdFormat}});
}
