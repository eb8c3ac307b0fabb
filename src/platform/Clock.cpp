/*
 * Keeps frame time, which advances only in BeginFrame, and a device clock of UTC microseconds with
 * a time zone on top. A virtual clock stores its readings in virtualReal_ and virtualUtcMicros_,
 * while a real one derives them from the machine and shifts the device clock by
 * deviceOffsetMicros_. Local readings go from UTC through UtcOffsetSeconds to FromLocalSeconds,
 * and SetDeviceTime goes the opposite way. The calendar helpers do the day arithmetic themselves
 * and leave only zone offsets to the C library.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace engine {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end: January and February belong
  // to the year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
  // 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // The inverse of DaysFromCivil. Negative days are shifted before dividing so that era rounds
  // down and doe stays within 0..146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 10 and 11 are January and February, and the line below moves
  // those to the next year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Exactly `count` digits at `at`, moving past them.
bool Digits(std::string_view s, std::size_t& at, int count, int& out) {
  // Too little text fails before `at` moves, but a bad character fails with `at` past it and `out`
  // partly filled, so callers give up on false.
  if (at + static_cast<std::size_t>(count) > s.size()) return false;
  out = 0;
  for (int k = 0; k < count; ++k) {
    const char c = s[at++];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Takes exactly a sign and hh:mm: "-07:30" gives -27000. `seconds` is written only on success.
bool ParseOffset(std::string_view s, std::int64_t& seconds) {
  int h = 0, m = 0;
  std::size_t at = 1;
  if (s.size() != 6 || (s[0] != '+' && s[0] != '-') || !Digits(s, at, 2, h) || s[at++] != ':' || !Digits(s, at, 2, m) ||
      h > 23 || m > 59)
    return false;
  seconds = (h * 3600 + m * 60) * (s[0] == '-' ? -1 : 1);
  return true;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // `month` must be 1..12, as it indexes the table.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The device clock stays within the years 1 to 9999, where every reading has a date.
constexpr std::int64_t kEarliestMicros = -62'135'596'800'000'000;  // 0001-01-01T00:00:00Z
constexpr std::int64_t kLatestMicros = 253'402'300'799'000'000;    // 9999-12-31T23:59:59Z

std::int64_t Moved(std::int64_t micros, double seconds) {
  // NaN leaves the clock where it is. The limits are compared as doubles, infinities included,
  // before the cast, because converting a value that does not fit an int64 is undefined.
  if (std::isnan(seconds)) return micros;
  const double target = static_cast<double>(micros) + seconds * 1e6;
  if (!(target > static_cast<double>(kEarliestMicros))) return kEarliestMicros;
  if (!(target < static_cast<double>(kLatestMicros))) return kLatestMicros;
  return static_cast<std::int64_t>(target);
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
  // The steady clock never goes back, so changing the machine's date does not disturb frame
  // lengths.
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
    // Real time and the device clock take the whole delta; the cap below applies only to frame
    // time. A 2 second frame moves them by 2 seconds but unscaledTime_ by 1/3 at the default cap.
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
  // Includes daylight saving at that instant, so the offset must be asked for anew for each time.
  return tm.tm_gmtoff;
}

std::int64_t Clock::LocalSeconds() const {
  const std::int64_t utc = UtcSeconds();
  return utc + UtcOffsetSeconds(utc);
}

LocalDateTime Clock::LocalNow() const {
  // The clock is read once so that seconds and milliseconds belong to the same instant. FloorDiv
  // keeps the remainder positive before 1970: -1 microsecond gives second -1 and 999 ms.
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
    // The name becomes part of a path, so absolute names and ".." are refused to stay within the
    // zone folder. Failure returns before anything has changed.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
        !std::filesystem::is_regular_file("/usr/share/zoneinfo/" + name))
      return false;
    // TZ belongs to the whole process, and tzset makes the C library take up the new value before
    // UtcOffsetSeconds next asks it.
    setenv("TZ", name.c_str(), 1);
    tzset();
    fixedOffset_ = false;
  }
  zone_ = std::string(zone);
  return true;
}

bool Clock::SetDeviceTime(std::string_view iso) {
  // "2026-12-22", "2026-12-22T10:00:00", with fractions of a second (ignored) and a zone
  // ("Z", "+07:00") after either; a day that its month does not have is no date.
  LocalDateTime t;
  std::size_t at = 0;
  if (!Digits(iso, at, 4, t.year) || at >= iso.size() || iso[at++] != '-' || !Digits(iso, at, 2, t.month) ||
      at >= iso.size() || iso[at++] != '-' || !Digits(iso, at, 2, t.day))
    return false;
  if (at < iso.size() && iso[at] == 'T') {
    ++at;
    if (!Digits(iso, at, 2, t.hour) || at >= iso.size() || iso[at++] != ':' || !Digits(iso, at, 2, t.minute) ||
        at >= iso.size() || iso[at++] != ':' || !Digits(iso, at, 2, t.second))
      return false;
    if (at < iso.size() && iso[at] == '.') {  // fractions of a second are ignored
      const std::size_t start = ++at;
      while (at < iso.size() && iso[at] >= '0' && iso[at] <= '9') ++at;
      if (at == start) return false;
    }
  }
  // The month is checked before DaysIn uses it. Second 60 is let through for leap seconds and
  // simply rolls over: 23:59:60 becomes 00:00:00 of the next day.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 60)
    return false;
  const std::string_view rest = iso.substr(at);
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
    // Say the zone goes from UTC-5 to UTC-4 at 07:00 UTC. For a local 03:30 the first pass uses -5
    // and gets 08:30 UTC; the second finds -4 there and gets 07:30, which is right.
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

// However far it is asked to go, the clock stops at the ends of the calendar.
void Clock::AdvanceDeviceClock(double seconds) {
  if (kind_ == Kind::Virtual) {
    virtualUtcMicros_ = Moved(virtualUtcMicros_, seconds);
  } else {
    // One machine reading serves both the sum and the subtraction, so the time passing between two
    // readings cannot slip into the offset.
    const std::int64_t machine = MachineUtcMicroseconds();
    deviceOffsetMicros_ = Moved(machine + deviceOffsetMicros_, seconds) - machine;
  }
}

void Clock::AdvanceRealTime(double seconds) {
  // A real clock moves by itself. Frame time and frameCount_ stay as they are, since no frame
  // begins.
  if (kind_ != Kind::Virtual) return;
  virtualReal_ += seconds;
  virtualUtcMicros_ += static_cast<std::int64_t>(seconds * 1e6);
}

std::int64_t Clock::ToLocalSeconds(const LocalDateTime& t) {
  // Fields are not checked here; the month must be 1..12, but seconds past 59 just carry over.
  return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
         t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime Clock::FromLocalSeconds(std::int64_t localSeconds, int millisecond) {
  LocalDateTime t;
  // Rounding down keeps the time of day positive before 1970: -1 gives day -1 and 86399 seconds,
  // so 23:59:59 on 31 December 1969.
  const std::int64_t days = FloorDiv(localSeconds, 86400);
  const std::int64_t rem = localSeconds - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  t.millisecond = millisecond;
  // Day 0 was a Thursday, hence the 4; the + 7 lifts the negative remainder of earlier days, so
  // day -1 gives 10 % 7 = 3, Wednesday.
  t.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
  return t;
}

}  // namespace engine
