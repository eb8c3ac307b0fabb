#include "state/TimeReplies.h"

// GCC 12 takes a field of the date library's parser for uninitialised once inlined; it is set
// before every read. GCC 13 no longer says so.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <date/date.h>

#include <chrono>
#include <sstream>

#include "platform/JsonIO.h"

namespace {

// Longer than any well-formed value: nothing past this is even looked at.
constexpr std::size_t kLongestValue = 64;
// Years a clock can sensibly be anchored in.
constexpr int kFirstYear = 1970, kLastYear = 9999;

template <class Duration>
std::optional<date::sys_time<Duration>> ParseWhole(std::string_view text, const char* format) {
  if (text.size() > kLongestValue) return std::nullopt;
  std::istringstream in{std::string(text)};
  date::sys_time<Duration> at{};
  in >> date::parse(format, at);
  if (in.fail()) return std::nullopt;
  in.peek();
  if (!in.eof()) return std::nullopt;  // something follows the value
  const auto year = static_cast<int>(date::year_month_day(date::floor<date::days>(at)).year());
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  return at;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
  const auto at = ParseWhole<std::chrono::seconds>(text, "%a, %d %b %Y %H:%M:%S GMT");
  if (!at) return std::nullopt;
  return at->time_since_epoch().count();
}

std::optional<std::int64_t> ParseIsoDateTime(std::string_view text) {
  using Micros = std::chrono::microseconds;
  auto at = ParseWhole<Micros>(text, "%FT%T%Ez");
  if (!at && !text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
    at = ParseWhole<Micros>(text.substr(0, text.size() - 1), "%FT%T");
  }
  if (!at) return std::nullopt;
  return at->time_since_epoch().count();
}

std::optional<std::string> WorldTimeField(std::string_view body) {
  const auto json = engine::ParseJson(body);
  if (!json || !json->is_object()) return std::nullopt;
  const auto it = json->find("datetime");
  if (it == json->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
