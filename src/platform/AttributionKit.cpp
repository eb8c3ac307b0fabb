/*
 * Packs a name and text values into one event and delivers it to the run's outlets at once, with
 * no queue or readiness check.
 */
#include "platform/AttributionKit.h"

#include "platform/Engine.h"
#include "platform/EventOutlets.h"

namespace engine {

void AttributionKit::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  ReportedEvent event{.sink = EventSinkKind::Attribution, .name = name, .params = {}};
  event.params.reserve(values.size());
  // Parameters come out in the map's key order.
  for (const auto& [key, value] : values) event.params.push_back({key, value});
  Outlets().Deliver(std::move(event));
}

std::string AttributionKit::DeviceId() const { return Outlets().installId; }

AttributionKit& Attribution() { return Engine::Current().Shared<AttributionKit>(); }

}  // namespace engine
