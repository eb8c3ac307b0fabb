#pragma once
// The login reward on the home screen, as the scene editor would have authored it: the daily
// button with its dot in the top bar, the reward panel with its seven days, the no-internet
// view with its retry, the trail layer and the gate that ties them to the trusted clock.
#include "platform/Node.h"
#include "platform/Template.h"

// `topBar` holds the daily button; the panel goes over everything under `root`.
void BuildDailyReward(engine::Node& root, engine::Node& topBar);
// The reward trail (a DailyItemFX) under the name DailyConfig gives it.
void RegisterDailyTemplates(engine::Templates& templates);
