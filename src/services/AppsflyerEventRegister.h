#pragma once
// Attribution: reports installs' progress to the attribution service under fixed event
// names, each with a map of text values, through reporting::Attribution (Reporting.h); they
// go in every build. One lives for the whole run, kept across scenes. It listens to what the
// profile, the game manager and the ad adapter announce, as the analytics object does.
#include <cstdint>
#include <string>

#include "platform/Announce.h"
#include "platform/SceneSingleton.h"

class AppsflyerEventRegister : public engine::SceneSingleton<AppsflyerEventRegister> {
public:
  AppsflyerEventRegister() { isDontDestroy = true; }

  void OnEnable() override;
  void OnDisable() override;

  void TrackDayLogin(int32_t dayPlayed);
  void TrackEndLevelClassic(const std::string& content);
  void af_map_playmode(const std::string& mapName, const std::string& modeName);
  void af_inters_displayed35();
  void af_start_event_daily();
  void af_win_event_daily(int32_t time);
  void af_exit_event_daily(int32_t level, int32_t time);
  // Adverts, as the ad adapter reports them.
  void af_inters_api_called();
  void af_inters_displayed();
  void af_rewarded_ad_eligible();
  void af_rewarded_api_called();
  void af_rewarded_displayed();
  void af_rewarded_ad_completed();

private:
  engine::Listening listening_;
};
