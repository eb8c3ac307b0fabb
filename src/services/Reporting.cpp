/*
 * Forwards reports to the two kits; the build switch applies to analytics alone.
 */
#include "services/Reporting.h"

#include <utility>

#include "platform/AnalyticsKit.h"
#include "platform/AttributionKit.h"
#include "platform/DevelopmentBuild.h"

namespace reporting {

// Callers with side effects of their own, such as deleting a stored count, ask this first.
bool AnalyticsEnabled() { return !engine::IsDevelopmentBuild(); }

void Analytics(std::string name, std::vector<Param> params) {
  if (!AnalyticsEnabled()) return;
  engine::Analytics().LogEvent(std::move(name), std::move(params));
}

void Attribution(const std::string& name, const std::map<std::string, std::string>& values) {
  engine::Attribution().SendEvent(name, values);
}

}  // namespace reporting
