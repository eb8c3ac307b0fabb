#pragma once
// `spyglass content event-dates FILE --start ISO`: moves a seasonal event's three dates so it
// starts at ISO (YYYY-MM-DDTHH:MM:SS, or a date for its midnight), keeping the lengths of its
// quest and reward periods, so an author can run the same event in another season. Only
// the three date texts of FILE change; the rest of it is left byte for byte.
#include <iosfwd>
#include <string>
#include <vector>

int RunEventDates(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
