#include "services/AppsflyerEventRegister.h"

#include "state/ProfileEvents.h"

void AppsflyerEventRegister::OnEnable() {
  listening_.To<LaunchDayCounted>([this](const LaunchDayCounted& e) { TrackDayLogin(e.daysPlayed); });
  listening_.To<InterstitialsWatched35>([this](const InterstitialsWatched35&) { af_inters_displayed35(); });
  listening_.To<EventDailyStarted>([this](const EventDailyStarted&) { af_start_event_daily(); });
}

void AppsflyerEventRegister::OnDisable() { listening_.Clear(); }

// No attribution service is attached: every report goes nowhere.
void AppsflyerEventRegister::TrackDayLogin(int32_t /*dayPlayed*/) {}
void AppsflyerEventRegister::TrackEndLevelClassic(const std::string& /*content*/) {}
void AppsflyerEventRegister::af_map_playmode(const std::string& /*mapName*/, const std::string& /*modeName*/) {}
void AppsflyerEventRegister::af_inters_displayed35() {}
void AppsflyerEventRegister::af_start_event_daily() {}
void AppsflyerEventRegister::af_win_event_daily(int32_t /*time*/) {}
void AppsflyerEventRegister::af_exit_event_daily(int32_t /*level*/, int32_t /*time*/) {}
