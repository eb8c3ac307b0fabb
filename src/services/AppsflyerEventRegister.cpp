/*
 * Turns game, profile and advert announcements into named events for the attribution service.
 * OnEnable subscribes to four kinds of announcement, and each handler passes its event on through
 * a small method ending in reporting::Attribution. Advert reports share one subscription and are
 * told apart by their kind. The level-end, play-mode and daily win or exit events have no
 * subscription here and go out only when their methods are called directly.
 */
#include "services/AppsflyerEventRegister.h"

#include <map>

#include "ads/AdEvents.h"
#include "services/Reporting.h"
#include "state/ProfileEvents.h"

void AppsflyerEventRegister::OnEnable() {
  // The handlers capture a bare `this`, so the subscriptions must not outlive the object;
  // OnDisable ends them.
  listening_.To<LaunchDayCounted>([this](const LaunchDayCounted& e) { TrackDayLogin(e.daysPlayed); });
  listening_.To<InterstitialsWatched35>([this](const InterstitialsWatched35&) { af_inters_displayed35(); });
  listening_.To<EventDailyStarted>([this](const EventDailyStarted&) { af_start_event_daily(); });
  listening_.To<AdReported>([this](const AdReported& e) {
    switch (e.kind) {
      case AdReportKind::InterstitialLoaded: af_inters_api_called(); break;
      case AdReportKind::InterstitialDisplayed: af_inters_displayed(); break;
      case AdReportKind::RewardedRequested: af_rewarded_ad_eligible(); break;
      case AdReportKind::RewardedLoaded: af_rewarded_api_called(); break;
      // Twice an advert: when it is asked to show and when it shows.
      case AdReportKind::RewardedShowCalled:
      case AdReportKind::RewardedDisplayed: af_rewarded_displayed(); break;
      case AdReportKind::RewardedCompleted: af_rewarded_ad_completed(); break;
      // Report kinds without an attribution event of their own are dropped here.
      default: break;
    }
  });
}

void AppsflyerEventRegister::OnDisable() { listening_.Clear(); }

void AppsflyerEventRegister::TrackDayLogin(int32_t dayPlayed) {
  // The day is part of the event's name, not a value: 3 sends "af_login_day3".
  reporting::Attribution("af_login_day" + std::to_string(dayPlayed));
}

void AppsflyerEventRegister::TrackEndLevelClassic(const std::string& content) {
  const std::map<std::string, std::string> values{{"endMap", content}};
  // One map end goes out twice with the same values: content "7" sends "af_endMap7", then the
  // general "af_endMap", both with endMap = "7".
  reporting::Attribution("af_endMap" + content, values);
  reporting::Attribution("af_endMap", values);
}

void AppsflyerEventRegister::af_map_playmode(const std::string& mapName, const std::string& modeName) {
  reporting::Attribution("af_map_playmode", {{"af_map", mapName}, {"af_mode", modeName}});
}

void AppsflyerEventRegister::af_inters_displayed35() { reporting::Attribution("af_inters_displayed35"); }
void AppsflyerEventRegister::af_start_event_daily() { reporting::Attribution("af_start_event_daily"); }

void AppsflyerEventRegister::af_win_event_daily(int32_t time) {
  // Values travel as text, so numbers are converted first.
  reporting::Attribution("af_win_event_daily", {{"time", std::to_string(time)}});
}

void AppsflyerEventRegister::af_exit_event_daily(int32_t level, int32_t time) {
  reporting::Attribution("af_exit_event_daily", {{"level", std::to_string(level)}, {"time", std::to_string(time)}});
}

void AppsflyerEventRegister::af_inters_api_called() { reporting::Attribution("af_inters_api_called"); }
void AppsflyerEventRegister::af_inters_displayed() { reporting::Attribution("af_inters_displayed"); }
void AppsflyerEventRegister::af_rewarded_ad_eligible() { reporting::Attribution("af_rewarded_ad_eligible"); }
void AppsflyerEventRegister::af_rewarded_api_called() { reporting::Attribution("af_rewarded_api_called"); }
void AppsflyerEventRegister::af_rewarded_displayed() { reporting::Attribution("af_rewarded_displayed"); }
void AppsflyerEventRegister::af_rewarded_ad_completed() { reporting::Attribution("af_rewarded_ad_completed"); }
