#pragma once
// Analytics and remote configuration: reports what players do to the analytics service
// under fixed event names (dashboards outside the game read them), and fetches the remote
// values that replace some shipped defaults for the run. One lives for the whole run, kept
// across scenes; a later copy destroys itself at once.
//
// Every report goes through reporting::Analytics (Reporting.h). Lower layers do not call in
// here: they announce (the profile's launch days, the first map's checkpoints, the
// interstitial count, a daily-event start, the ad adapter's reports), and this listens.
//
// Start-up checks the service kit, then fetches once with a cache age of zero and copies the
// ten remote values into their settings (RefrectProperties). The kit hands its completions
// to the main thread, so the flags below are only ever written there.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdEvents.h"
#include "ads/FirstInstanceWins.h"
#include "platform/Announce.h"
#include "platform/Routine.h"
#include "records/EventRewardData.h"

class FirebaseManager : public FirstInstanceWins<FirebaseManager> {
public:
  bool firebaseIniting = true;  // the dependency check is still running
  bool fireBaseReady = false;   // the services are there: reports and user properties may go
  bool is_remote_config_done = false;
  bool is_remote_config_success = false;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // ---- Remote configuration ----
  // Fetches and applies the remote values; `completionHandler(true)` after applying them,
  // `(false)` when the fetch failed.
  void fetch(std::function<void(bool)> completionHandler);
  void RefrectProperties();

  // ---- User properties ----
  void OnSetProperty(const std::string& key, const std::string& value);
  // Waits for the services, then sets "retent_type" and "days_played". Nothing in the
  // game's own flow starts it.
  void OnSetUserProperty();

  // ---- Levels: "start"/"end" + the level label ----
  void checkpoint_start_level(const std::string& content);
  void checkpoint_end_level(const std::string& content);
  void play_special(const std::string& mapName);
  void win_special(const std::string& mapName);
  void lost_special(const std::string& mapName);
  // ---- The first-play tutorial and the first map's checkpoints ----
  void checkpoint_tut_start();
  void checkpoint_tut_1st_item();
  void checkpoint_tut_button_continue();
  // "checkpoint_tut_next_item_" + n, with the run's duration (n = 2 … 180 as progress
  // reaches it, 185 at the first map's win).
  void checkpoint_tut_next_item(int32_t n);
  // "checkpoint_tut_unlock_2nd_area" for area index 1, "_3rd_" for 2, "_4th_" for 3.
  void checkpoint_tut_unlock_area(int32_t areaIndex);
  void checkpoint_tut_end_compass();
  // ---- Launch days, interstitials and the daily event ----
  void fb_track_login(int32_t dayplayed);
  void fb_7daylogin();
  void watched_35_inter();
  void fb_start_event_daily();
  void fb_win_daily_event(int32_t time);
  void fb_exit_daily_event(int32_t lv, int32_t time);
  // ---- The seasonal event ----
  void claim_quest(const std::string& questName);
  void claim_quest_reward(EventRewardType questReward);
  // ---- Adverts, as the ad adapter reports them ----
  void ads_inter_load();
  void ads_inter_show(const std::string& placement);
  void ads_inter_fail(const std::string& errormsg);
  void ads_reward_click(const std::string& placement);
  void ads_reward_show(const std::string& placement);
  void ads_reward_fail(const std::string& placement, const std::string& errormsg);
  void ads_reward_complete(const std::string& placement);
  void ad_impression_qev(const AdImpressionPaid& impression);
  void ADS_RevenuePain(const ImpressionData& data);

private:
  engine::Routine StartUp();
  engine::Routine SetUserProperties();
  static std::int64_t Duration();

  engine::Listening listening_;
};
