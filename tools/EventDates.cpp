#include "tools/EventDates.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>

#include "daily/EventDates.h"

namespace {

constexpr const char* kKeys[] = {"startEventTimeStr", "endQuestTimeStr", "endRewardTimeStr"};

// "2027-06-01T09:30:00" or "2027-06-01" in the event's own form.
std::optional<std::string> FromIso(const std::string& iso) {
  std::smatch m;
  const std::regex form(R"(^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}):(\d{2}))?$)");
  if (!std::regex_match(iso, m, form)) return std::nullopt;
  const std::string time = m[4].matched ? m[4].str() + ":" + m[5].str() + ":" + m[6].str() : "00:00:00";
  const std::string text = m[2].str() + "/" + m[3].str() + "/" + m[1].str() + " " + time;
  if (!event_dates::Parse(text)) return std::nullopt;
  return text;
}

std::regex FieldOf(const char* key) { return std::regex(std::string("(\"") + key + R"re("\s*:\s*")([^"]*)("))re"); }

}  // namespace

int RunEventDates(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3 || args[1] != "--start") {
    err << "usage: spyglass content event-dates FILE --start YYYY-MM-DD[THH:MM:SS]\n";
    return 2;
  }
  const std::filesystem::path file = args[0];
  const std::optional<std::string> start = FromIso(args[2]);
  if (!start) {
    err << "event-dates: " << args[2] << " is not a date such as 2027-06-01 or 2027-06-01T09:00:00\n";
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "event-dates: cannot read " << file.string() << '\n';
    return 1;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  in.close();

  std::int64_t old[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    std::smatch m;
    const std::regex field = FieldOf(kKeys[k]);
    const std::optional<std::int64_t> ticks =
        std::regex_search(text, m, field) ? event_dates::Parse(m[2].str()) : std::nullopt;
    if (!ticks) {
      err << "event-dates: " << file.string() << ": " << kKeys[k] << " is missing or not MM/dd/yyyy HH:mm:ss\n";
      return 1;
    }
    old[k] = *ticks;
  }
  if (!(old[0] <= old[1] && old[1] <= old[2])) {
    err << "event-dates: " << file.string() << ": the dates are out of order; nothing was moved\n";
    return 1;
  }
  const std::int64_t shift = *event_dates::Parse(*start) - old[0];
  for (int k = 0; k < 3; ++k) {
    const std::string moved = event_dates::Format(old[k] + shift);
    std::smatch m;
    std::regex_search(text, m, FieldOf(kKeys[k]));  // found above
    text.replace(static_cast<std::size_t>(m.position(2)), static_cast<std::size_t>(m.length(2)), moved);
    out << kKeys[k] << ": " << moved << '\n';
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return 0;
}
