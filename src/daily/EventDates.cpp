#include "daily/EventDates.h"

#include <cstdio>

#include "platform/Clock.h"
#include "state/GameManager.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t y = 1970;
  unsigned m = 1, d = 1;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool Digits(const std::string& t, std::size_t at, std::size_t n) {
  for (std::size_t i = at; i < at + n; ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

namespace event_dates {

std::optional<std::int64_t> Parse(const std::string& t) {
  // Exactly MM/dd/yyyy HH:mm:ss: two-digit fields, a four-digit year.
  if (t.size() != 19 || t[2] != '/' || t[5] != '/' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
  for (std::size_t at : {0u, 3u, 11u, 14u, 17u})
    if (!Digits(t, at, 2)) return std::nullopt;
  if (!Digits(t, 6, 4)) return std::nullopt;
  auto num = [&t](std::size_t at, std::size_t n) { return std::stoi(t.substr(at, n)); };
  const int mo = num(0, 2), d = num(3, 2), y = num(6, 4), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  const Civil back = CivilFromDays(days);
  if (back.m != static_cast<unsigned>(mo) || back.d != static_cast<unsigned>(d)) return std::nullopt;  // 02/30 and the like
  const std::int64_t seconds = days * kSecondsPerDay + h * 3600 + mi * 60 + s;
  return GameManager::kTicksAt1970 + seconds * GameManager::kTicksPerSecond;
}

std::string Format(std::int64_t ticks) {
  const std::int64_t seconds = engine::Clock::FloorDiv(ticks - GameManager::kTicksAt1970, GameManager::kTicksPerSecond);
  const std::int64_t days = engine::Clock::FloorDiv(seconds, kSecondsPerDay);
  const std::int64_t rest = seconds - days * kSecondsPerDay;
  const Civil c = CivilFromDays(days);
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04lld %02lld:%02lld:%02lld", c.m, c.d, static_cast<long long>(c.y),
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return text;
}

}  // namespace event_dates
