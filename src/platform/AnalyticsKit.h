#pragma once
// The analytics service's kit as the game sees it: a dependency check that answers later,
// events with typed parameters, user properties. This one is local: events go to the run's
// outlets (EventOutlets.h). What the check finds is a setting, so a test can play a device
// without the services. Events logged before the check has answered wait for it, and go
// nowhere if it finds the services unavailable.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ReportedEvent.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus status);

class AnalyticsKit {
public:
  // What the check finds on this device, and whether it can be started at all.
  DependencyStatus deviceStatus = DependencyStatus::Available;
  bool checkStarts = true;

  // The answer comes on the main thread at the next frame. False (with `*error`) when the
  // check cannot start.
  bool CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done, std::string* error);
  bool checked() const { return checked_; }
  bool ready() const { return checked_ && status_ == DependencyStatus::Available; }

  void LogEvent(std::string name, std::vector<EventParameter> params = {});
  // Empty on success, else why it failed.
  std::string SetUserProperty(const std::string& name, const std::string& value);
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
  void SetLogLevelDebug() { debugLogging_ = true; }
  bool debugLogging() const { return debugLogging_; }

private:
  bool checked_ = false, checking_ = false;
  DependencyStatus status_ = DependencyStatus::UnavailableOther;
  std::vector<ReportedEvent> early_;
  std::map<std::string, std::string> userProperties_;
  bool debugLogging_ = false;
};

// The run's kit.
AnalyticsKit& Analytics();

}  // namespace engine
