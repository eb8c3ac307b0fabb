#pragma once
// One analytics or attribution event as the kits take it: a name, typed parameters in the
// order given, and when it was reported. Analytics values are text, 64-bit integers or
// doubles; attribution values are always text.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using EventValue = std::variant<std::string, std::int64_t, double>;

struct EventParameter {
  std::string name{};
  EventValue value{};
};

enum class EventSinkKind { Analytics, Attribution };

struct ReportedEvent {
  EventSinkKind sink = EventSinkKind::Analytics;
  std::string name{};
  std::vector<EventParameter> params{};
  double at = 0;                 // the game's real-time clock, seconds since the start
  std::int64_t utcMicros = 0;    // the device's clock then
};

const char* ToString(EventSinkKind sink);  // "analytics", "attribution"
const char* TypeName(const EventValue& value);  // "text", "int", "double"

// The events log's line (no newline): {"at":…,"utc":…,"sink":…,"name":…,
// "params":{name:value,…},"types":{name:"text"|"int"|"double",…}}. Built without a JSON
// library, so a report stays cheap on the frame.
std::string EventLine(const ReportedEvent& event);
// Appends `"params":{…}` members' inner text for a post body: name:value pairs.
void AppendParams(std::string& out, const std::vector<EventParameter>& params);

}  // namespace engine
