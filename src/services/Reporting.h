#pragma once
// The one way the game reports to the analytics and attribution services. Every report
// operation (FirebaseManager, AppsflyerEventRegister) builds its event and hands it here;
// nothing else formats an event or talks to the kits.
//
// Reports are fire-and-forget: a development build sends no analytics event (attribution
// events go in every build), and a device without the analytics services sends none either.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ReportedEvent.h"

namespace reporting {

using Param = engine::EventParameter;

// Whether analytics reports are sent in this build at all.
bool AnalyticsEnabled();

void Analytics(std::string name, std::vector<Param> params = {});
void Attribution(const std::string& name, const std::map<std::string, std::string>& values = {});

}  // namespace reporting
