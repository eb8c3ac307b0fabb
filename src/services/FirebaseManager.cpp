#include "services/FirebaseManager.h"

#include "platform/KeyValueStore.h"
#include "state/MyConst.h"
#include "state/ProfileEvents.h"
#include "state/ProgressEvents.h"

void FirebaseManager::OnEnable() {
  listening_.To<LaunchDayCounted>([this](const LaunchDayCounted& e) {
    fb_track_login(e.daysPlayed);
    // Sent once, on the launch day exactly a week after install.
    auto& prefs = engine::Prefs();
    if (e.totalDays != 7 || prefs.HasKey(MyConst::KEY_7DAYS_LOGIN)) return;
    prefs.SetString(MyConst::KEY_7DAYS_LOGIN, "done");
    fb_7daylogin();
  });
  listening_.To<InterstitialsWatched35>([this](const InterstitialsWatched35&) { watched_35_inter(); });
  listening_.To<EventDailyStarted>([this](const EventDailyStarted&) { fb_start_event_daily(); });
  listening_.To<ItemCheckpointReached>([this](const ItemCheckpointReached& e) { checkpoint_tut_next_item(e.progress); });
  listening_.To<AreaCheckpointReached>([this](const AreaCheckpointReached& e) { checkpoint_tut_unlock_area(e.areaIndex); });
  listening_.To<AdReported>([this](const AdReported& e) {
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
  listening_.To<AdImpressionPaid>([this](const AdImpressionPaid& e) { ad_impression_qev(e); });
  listening_.To<RewardedRevenuePaid>([this](const RewardedRevenuePaid& e) { ADS_RevenuePain(e.data); });
}

void FirebaseManager::OnDisable() { listening_.Clear(); }

// No analytics service is attached: every report goes nowhere.
void FirebaseManager::checkpoint_start_level(const std::string& /*content*/) {}
void FirebaseManager::checkpoint_end_level(const std::string& /*content*/) {}
void FirebaseManager::play_special(const std::string& /*mapName*/) {}
void FirebaseManager::win_special(const std::string& /*mapName*/) {}
void FirebaseManager::lost_special(const std::string& /*mapName*/) {}
void FirebaseManager::checkpoint_tut_start() {}
void FirebaseManager::checkpoint_tut_1st_item() {}
void FirebaseManager::checkpoint_tut_button_continue() {}
void FirebaseManager::checkpoint_tut_next_item(int32_t /*n*/) {}
void FirebaseManager::checkpoint_tut_unlock_area(int32_t /*areaIndex*/) {}
void FirebaseManager::checkpoint_tut_end_compass() {}
void FirebaseManager::fb_track_login(int32_t /*dayplayed*/) {}
void FirebaseManager::fb_7daylogin() {}
void FirebaseManager::watched_35_inter() {}
void FirebaseManager::fb_start_event_daily() {}
void FirebaseManager::fb_win_daily_event(int32_t /*time*/) {}
void FirebaseManager::fb_exit_daily_event(int32_t /*lv*/, int32_t /*time*/) {}
void FirebaseManager::ads_inter_load() {}
void FirebaseManager::ads_inter_show(const std::string& /*placement*/) {}
void FirebaseManager::ads_inter_fail(const std::string& /*errormsg*/) {}
void FirebaseManager::ads_reward_click(const std::string& /*placement*/) {}
void FirebaseManager::ads_reward_show(const std::string& /*placement*/) {}
void FirebaseManager::ads_reward_fail(const std::string& /*placement*/, const std::string& /*errormsg*/) {}
void FirebaseManager::ads_reward_complete(const std::string& /*placement*/) {}
void FirebaseManager::ad_impression_qev(const AdImpressionPaid& /*impression*/) {}
void FirebaseManager::ADS_RevenuePain(const ImpressionData& /*data*/) {}
