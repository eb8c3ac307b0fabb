#include "platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool ParseOffset(std::string_view s, std::int64_t& seconds) {
  int h = 0, m = 0;
  if (s.size() != 6 || (s[0] != '+' && s[0] != '-') || s[3] != ':') return false;
  if (std::sscanf(std::string(s.substr(1)).c_str(), "%2d:%2d", &h, &m) != 2 || h > 23 || m > 59) return false;
  seconds = (h * 3600 + m * 60) * (s[0] == '-' ? -1 : 1);
  return true;
}

}  // namespace

Clock::Clock(Kind kind) : kind_(kind) {
  startMachine_ = MachineSeconds();
  lastFrameMachine_ = startMachine_;
  // The device clock starts at the machine's time; tests then set it explicitly.
  virtualUtcMicros_ = MachineUtcMicroseconds();
  if (kind_ == Kind::Virtual) {
    zone_ = "UTC";
    fixedOffset_ = true;
  } else {
    zone_ = "local";
  }
}

double Clock::MachineSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::MachineUtcMicroseconds() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

double Clock::realtimeSinceStartup() const {
  return kind_ == Kind::Virtual ? virtualReal_ : MachineSeconds() - startMachine_;
}

void Clock::BeginFrame(double virtualDelta) {
  double real = virtualDelta;
  if (kind_ == Kind::Real) {
    const double now = MachineSeconds();
    real = now - lastFrameMachine_;
    lastFrameMachine_ = now;
  } else {
    virtualReal_ += virtualDelta;
    virtualUtcMicros_ += static_cast<std::int64_t>(virtualDelta * 1e6);
  }
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(real < maxDeltaTime ? real : maxDeltaTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
}

std::int64_t Clock::UtcMicroseconds() const {
  return kind_ == Kind::Virtual ? virtualUtcMicros_ : MachineUtcMicroseconds() + deviceOffsetMicros_;
}

std::int64_t Clock::UtcOffsetSeconds(std::int64_t utcSeconds) const {
  if (fixedOffset_) return fixedOffsetSeconds_;
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

std::int64_t Clock::LocalSeconds() const {
  const std::int64_t utc = UtcSeconds();
  return utc + UtcOffsetSeconds(utc);
}

LocalDateTime Clock::LocalNow() const {
  const std::int64_t micros = UtcMicroseconds();
  const std::int64_t utc = FloorDiv(micros, 1'000'000);
  const int ms = static_cast<int>((micros - utc * 1'000'000) / 1000);
  return FromLocalSeconds(utc + UtcOffsetSeconds(utc), ms);
}

bool Clock::SetTimeZone(std::string_view zone) {
  std::int64_t offset = 0;
  if (zone == "UTC" || zone == "Z") {
    fixedOffset_ = true;
    fixedOffsetSeconds_ = 0;
  } else if (ParseOffset(zone, offset)) {
    fixedOffset_ = true;
    fixedOffsetSeconds_ = offset;
  } else {
    // The C library silently treats an unknown name as UTC, so check the database first.
    const std::string name(zone);
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
        !std::filesystem::is_regular_file("/usr/share/zoneinfo/" + name))
      return false;
    setenv("TZ", name.c_str(), 1);
    tzset();
    fixedOffset_ = false;
  }
  zone_ = std::string(zone);
  return true;
}

bool Clock::SetDeviceTime(std::string_view iso) {
  LocalDateTime t;
  int consumed = 0;
  const std::string s(iso);
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &consumed) < 6) {
    consumed = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &t.year, &t.month, &t.day, &consumed) < 3) return false;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60)
    return false;
  std::string_view rest = std::string_view(s).substr(static_cast<std::size_t>(consumed));
  if (!rest.empty() && rest.front() == '.') {  // fractions of a second are ignored
    std::size_t i = 1;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
    rest.remove_prefix(i);
  }
  const std::int64_t local = ToLocalSeconds(t);
  std::int64_t utc = 0, offset = 0;
  if (rest == "Z") {
    utc = local;
  } else if (ParseOffset(rest, offset)) {
    utc = local - offset;
  } else if (rest.empty()) {
    // Local time in the device's zone: the offset at the instant itself (two passes
    // settle daylight-saving changes).
    utc = local - UtcOffsetSeconds(local);
    utc = local - UtcOffsetSeconds(utc);
  } else {
    return false;
  }
  SetDeviceUtcMicroseconds(utc * 1'000'000);
  return true;
}

void Clock::SetDeviceUtcMicroseconds(std::int64_t utcMicros) {
  if (kind_ == Kind::Virtual)
    virtualUtcMicros_ = utcMicros;
  else
    deviceOffsetMicros_ = utcMicros - MachineUtcMicroseconds();
}

void Clock::AdvanceDeviceClock(double seconds) {
  const auto delta = static_cast<std::int64_t>(seconds * 1e6);
  if (kind_ == Kind::Virtual)
    virtualUtcMicros_ += delta;
  else
    deviceOffsetMicros_ += delta;
}

void Clock::AdvanceRealTime(double seconds) {
  if (kind_ != Kind::Virtual) return;
  virtualReal_ += seconds;
  virtualUtcMicros_ += static_cast<std::int64_t>(seconds * 1e6);
}

std::int64_t Clock::ToLocalSeconds(const LocalDateTime& t) {
  return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
         t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime Clock::FromLocalSeconds(std::int64_t localSeconds, int millisecond) {
  LocalDateTime t;
  const std::int64_t days = FloorDiv(localSeconds, 86400);
  const std::int64_t rem = localSeconds - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  t.millisecond = millisecond;
  t.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
  return t;
}

}  // namespace engine
