#pragma once
// The daily event's panel on the home screen: today's five-map run, its play button, the
// bronze, silver and gold chests earned by the run's time, and their claims. One lives in
// the home scene; its views and rules come with the daily event.
#include "platform/SceneSingleton.h"

class DailyEventManager : public engine::SceneSingleton<DailyEventManager> {};
