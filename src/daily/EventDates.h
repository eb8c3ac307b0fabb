#pragma once
// The seasonal event's date texts, local time in the form "MM/dd/yyyy HH:mm:ss", and the
// local-time ticks the trusted clock reads.
#include <cstdint>
#include <optional>
#include <string>

namespace event_dates {

// Nothing for a text not exactly in the form, or naming a day the calendar does not have.
std::optional<std::int64_t> Parse(const std::string& text);
std::string Format(std::int64_t ticks);

}  // namespace event_dates
