/*
 * Holds events back until a posted dependency check has answered. The first answer either hands
 * the queue to the outlets in the order logged or drops it, and later events are delivered or
 * discarded at once. User properties are never queued: they are refused until the services are
 * found available.
 */
#include "platform/AnalyticsKit.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/EventOutlets.h"

namespace engine {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    default: return "UnavailableOther";
  }
}

bool AnalyticsKit::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done, std::string* error) {
  // A repeat check after an answer is allowed; until it answers, events still follow the earlier
  // status.
  if (!checkStarts || checking_) {
    if (error) *error = checking_ ? "a dependency check is already under way" : "the dependency check cannot start";
    return false;
  }
  checking_ = true;
  Engine::Current().Post([this, done = std::move(done)] {
    checking_ = false;
    checked_ = true;
    // Read when the task runs, so a setting changed after the request still counts.
    status_ = deviceStatus;
    // Emptied whatever the status, so a later successful check cannot deliver these events.
    auto early = std::exchange(early_, {});
    if (ready())
      for (ReportedEvent& e : early) Outlets().Deliver(std::move(e));
    // Runs after the queue is delivered, so events logged from the callback follow the early ones.
    if (done) done(status_);
  });
  return true;
}

void AnalyticsKit::LogEvent(std::string name, std::vector<EventParameter> params) {
  ReportedEvent event{.sink = EventSinkKind::Analytics, .name = std::move(name), .params = std::move(params)};
  if (!checked_) {
    early_.push_back(std::move(event));
  } else if (ready()) {
    Outlets().Deliver(std::move(event));
  }
}

std::string AnalyticsKit::SetUserProperty(const std::string& name, const std::string& value) {
  if (!ready()) return "the analytics service is not available";
  // The service's own limits on a property's name and value.
  if (name.empty() || name.size() > 24) return "a user property's name has 1 to 24 characters";
  if (value.size() > 36) return "a user property's value has at most 36 characters";
  userProperties_[name] = value;
  return {};
}

AnalyticsKit& Analytics() { return Engine::Current().Shared<AnalyticsKit>(); }

}  // namespace engine
