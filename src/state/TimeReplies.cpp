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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is laid out as `layout`: a digit where it has 0, a letter where it has a, and
// its other characters as they stand. The date library, left to itself, reads numbers of any
// length in every field, and its seconds as floating point ("nan" among them), so only the
// forms' own shapes reach it.
bool FitsLayout(std::string_view text, std::string_view layout) {
  if (text.size() != layout.size()) return false;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const char c = text[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (layout[i] == '0' ? !IsDigit(c) : layout[i] == 'a' ? !letter : c != layout[i]) return false;
  }
  return true;
}

// "2026-12-20T10:31:28", then optionally a fraction of up to six digits, then "Z" or an
// offset "+07:00".
bool FitsIsoLayout(std::string_view text) {
  constexpr std::string_view kDateTime = "0000-00-00T00:00:00";
  if (text.size() < kDateTime.size() || !FitsLayout(text.substr(0, kDateTime.size()), kDateTime)) return false;
  std::string_view rest = text.substr(kDateTime.size());
  if (!rest.empty() && rest.front() == '.') {
    std::size_t digits = 1;
    while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
    // The library reads microseconds; given many more digits its fraction becomes 0/0.
    if (digits == 1 || digits > 7) return false;
    rest.remove_prefix(digits);
  }
  return rest == "Z" || rest == "z" ||
         (!rest.empty() && (rest.front() == '+' || rest.front() == '-') && FitsLayout(rest.substr(1), "00:00"));
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
  if (!FitsLayout(text, "aaa, 00 aaa 0000 00:00:00 GMT")) return std::nullopt;
  const auto at = ParseWhole<std::chrono::seconds>(text, "%a, %d %b %Y %H:%M:%S GMT");
  if (!at) return std::nullopt;
  return at->time_since_epoch().count();
}

std::optional<std::int64_t> ParseIsoDateTime(std::string_view text) {
  using Micros = std::chrono::microseconds;
  if (!FitsIsoLayout(text)) return std::nullopt;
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
