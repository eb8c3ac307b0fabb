/*
 * Converts between the event's fixed 19-character date text and local-time ticks, going through
 * whole seconds since 1970 in both directions. Parse checks the layout, then the ranges, then the
 * calendar, and returns nothing at the first failure.
 */
#include "daily/EventDates.h"

#include <cstdio>

#include "platform/Clock.h"
#include "state/GameManager.h"

namespace {

// Does no bounds check, so the caller must have checked the text's length first.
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
  // The day has no upper limit here; the round trip through seconds below rejects a day its month
  // lacks.
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  engine::LocalDateTime at;
  at.year = y, at.month = mo, at.day = d, at.hour = h, at.minute = mi, at.second = s;
  const std::int64_t seconds = engine::Clock::ToLocalSeconds(at);
  const engine::LocalDateTime back = engine::Clock::FromLocalSeconds(seconds);
  if (back.month != mo || back.day != d) return std::nullopt;  // 02/30 and the like
  return GameManager::kTicksAt1970 + seconds * GameManager::kTicksPerSecond;
}

std::string Format(std::int64_t ticks) {
  // Rounds down, not towards zero: one tick before 1970 belongs to second -1, where plain division
  // would give 0.
  const std::int64_t seconds = engine::Clock::FloorDiv(ticks - GameManager::kTicksAt1970, GameManager::kTicksPerSecond);
  const engine::LocalDateTime c = engine::Clock::FromLocalSeconds(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute, c.second);
  return text;
}

}  // namespace event_dates
