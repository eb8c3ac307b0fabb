/*
 * Shifts the three dates of an event file by one common amount, working on the raw text instead of
 * a parsed JSON tree so the rest stays as it was. The new start is brought to the event's date
 * form, and the three old values are located, parsed and checked for order before any text
 * changes. Each value is then spliced in place and the file rewritten. Bad arguments return 2, a
 * file that cannot be used returns 1.
 */
#include "tools/EventDates.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "daily/EventDates.h"

namespace {

constexpr const char* kKeys[] = {"startEventTimeStr", "endQuestTimeStr", "endRewardTimeStr"};

// Does no bounds check: the caller must know that `t` reaches `at + n`.
bool Digits(const std::string& t, std::size_t at, std::size_t n) {
  for (std::size_t i = at; i < at + n; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// "2027-06-01T09:30:00" or "2027-06-01" in the event's own form.
std::optional<std::string> FromIso(const std::string& iso) {
  const bool dateOnly = iso.size() == 10;
  // The length test comes first, so the indexing after it stays inside the string.
  if (!dateOnly && (iso.size() != 19 || iso[10] != 'T' || iso[13] != ':' || iso[16] != ':' || !Digits(iso, 11, 2) ||
                    !Digits(iso, 14, 2) || !Digits(iso, 17, 2)))
    return std::nullopt;
  if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-' || !Digits(iso, 0, 4) || !Digits(iso, 5, 2) || !Digits(iso, 8, 2))
    return std::nullopt;
  const std::string time = dateOnly ? "00:00:00" : iso.substr(11, 8);
  // "2027-06-01T09:30:00" becomes "06/01/2027 09:30:00".
  const std::string text = iso.substr(5, 2) + "/" + iso.substr(8, 2) + "/" + iso.substr(0, 4) + " " + time;
  // The shape tests would let month 13 through, so the event parser has the last word.
  // RunEventDates relies on this when it dereferences Parse of the result untested.
  if (!event_dates::Parse(text)) return std::nullopt;
  return text;
}

// Where the text value of `"key": "…"` lies in `json`: its first character and its length.
struct Span {
  std::size_t at = 0, length = 0;
};
// Takes the first place the quoted key occurs and ends the value at the next quote, with no
// handling of escapes. For `"a": "xy"` the result is {6, 2}.
std::optional<Span> ValueOf(const std::string& json, const char* key) {
  const std::string quoted = std::string("\"") + key + "\"";
  std::size_t i = json.find(quoted);
  if (i == std::string::npos) return std::nullopt;
  i += quoted.size();
  auto skip = [&] {
    while (i < json.size() && (json[i] == ' ' || json[i] == '\t' || json[i] == '\n' || json[i] == '\r')) ++i;
  };
  skip();
  if (i >= json.size() || json[i++] != ':') return std::nullopt;
  skip();
  if (i >= json.size() || json[i++] != '"') return std::nullopt;
  const std::size_t close = json.find('"', i);
  if (close == std::string::npos) return std::nullopt;
  return Span{i, close - i};
}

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
    const std::optional<Span> span = ValueOf(text, kKeys[k]);
    const std::optional<std::int64_t> ticks = span ? event_dates::Parse(text.substr(span->at, span->length)) : std::nullopt;
    if (!ticks) {
      err << "event-dates: " << file.string() << ": " << kKeys[k] << " is missing or not MM/dd/yyyy HH:mm:ss\n";
      return 1;
    }
    old[k] = *ticks;
  }
  // Equal dates pass; a period may be empty.
  if (!(old[0] <= old[1] && old[1] <= old[2])) {
    err << "event-dates: " << file.string() << ": the dates are out of order; nothing was moved\n";
    return 1;
  }
  // Negative when the event moves to an earlier date.
  const std::int64_t shift = *event_dates::Parse(*start) - old[0];
  for (int k = 0; k < 3; ++k) {
    const std::string moved = event_dates::Format(old[k] + shift);
    // Looked up afresh because a replacement of another length would move the values behind it.
    const Span span = *ValueOf(text, kKeys[k]);  // found above
    text.replace(span.at, span.length, moved);
    out << kKeys[k] << ": " << moved << '\n';
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return 0;
}
