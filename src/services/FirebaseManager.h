#pragma once
// Analytics and remote configuration: reports what players do to the analytics service
// under fixed event names (dashboards outside the game read them), and fetches the remote
// values that replace some shipped defaults for the run. One lives for the whole run, kept
// across scenes. No analytics service is attached yet: reports go nowhere.
//
// Lower layers do not call in here: they announce (the profile's launch days, the first
// map's checkpoints, the interstitial count, a daily-event start, the ad adapter's reports),
// and this listens.
#include <cstdint>
#include <string>

#include "ads/AdEvents.h"
#include "platform/Announce.h"
#include "platform/SceneSingleton.h"

class FirebaseManager : public engine::SceneSingleton<FirebaseManager> {
public:
  FirebaseManager() { isDontDestroy = true; }

  void OnEnable() override;
  void OnDisable() override;

  // Levels: "start"/"end" + the level label.
  void checkpoint_start_level(const std::string& content);
  void checkpoint_end_level(const std::string& content);
  void play_special(const std::string& mapName);
  void win_special(const std::string& mapName);
  void lost_special(const std::string& mapName);
  // The first-play tutorial and the first map's checkpoints ("checkpoint_tut_next_item_" + n,
  // "checkpoint_tut_unlock_2nd_area" for area index 1 and so on, "checkpoint_tut_end_compass").
  void checkpoint_tut_start();
  void checkpoint_tut_1st_item();
  void checkpoint_tut_button_continue();
  void checkpoint_tut_next_item(int32_t n);
  void checkpoint_tut_unlock_area(int32_t areaIndex);
  void checkpoint_tut_end_compass();
  // Launch days, interstitials and the daily event.
  void fb_track_login(int32_t dayplayed);
  void fb_7daylogin();
  void watched_35_inter();
  void fb_start_event_daily();
  void fb_win_daily_event(int32_t time);
  void fb_exit_daily_event(int32_t lv, int32_t time);
  // Adverts, as the ad adapter reports them.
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
  engine::Listening listening_;
};
