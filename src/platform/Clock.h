#pragma once
// The one clock. The frame loop reads time once per frame through BeginFrame and
// every object reads it from here; nothing else looks at the wall clock.
//
// Real clocks (the windowed game) follow the machine. Virtual clocks (tests and the
// headless driver) move only when told, so a test can run a day in milliseconds and
// put the device's clock at any date and time zone.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A reading of the device's local calendar clock.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  int dayOfWeek = 4;  // 0 = Sunday; 1 January 1970 was a Thursday
};

class Clock {
public:
  enum class Kind { Real, Virtual };
  explicit Clock(Kind kind = Kind::Virtual);

  Kind kind() const { return kind_; }
  bool isVirtual() const { return kind_ == Kind::Virtual; }

  // Frame time. `deltaTime` is scaled by `timeScale`; a long stall is capped so one
  // frame never jumps more than maxDeltaTime of game time.
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::int64_t frameCount() const { return frameCount_; }
  float timeScale = 1.f;
  float maxDeltaTime = 1.f / 3;

  // Real seconds since start; it keeps counting between frames.
  double realtimeSinceStartup() const;

  // Starts a frame. Virtual: `virtualDelta` seconds pass (real time and the device clock
  // move with it). Real: the elapsed machine time is measured and the argument ignored.
  void BeginFrame(double virtualDelta = 1.0 / 60);

  // Device clock (UTC instant plus the device's time zone).
  std::int64_t UtcMicroseconds() const;
  std::int64_t UtcSeconds() const { return FloorDiv(UtcMicroseconds(), 1'000'000); }
  // Seconds from 1 January 1970 00:00 to the local clock reading (local "epoch" seconds).
  std::int64_t LocalSeconds() const;
  LocalDateTime LocalNow() const;
  // Offset of local time from UTC, in seconds, at the given UTC instant.
  std::int64_t UtcOffsetSeconds(std::int64_t utcSeconds) const;

  // Time zone: an IANA name ("Asia/Ho_Chi_Minh"), "UTC", or a fixed offset ("+07:00").
  // Returns false (and keeps the old zone) when the zone is not known.
  bool SetTimeZone(std::string_view zone);
  const std::string& timeZone() const { return zone_; }

  // Virtual clocks only: put the device clock at a date-time, given as ISO 8601
  // ("2026-12-22T10:00:00" is local time; a trailing "Z" or "+07:00" gives the offset).
  bool SetDeviceTime(std::string_view iso);
  void SetDeviceUtcMicroseconds(std::int64_t utcMicros);
  // Moves the device clock only (as a player changing the clock would), by any amount.
  void AdvanceDeviceClock(double seconds);
  // Lets real time pass without a frame (a blocking call, for example).
  void AdvanceRealTime(double seconds);

  // Converts a local date-time to local epoch seconds (no zone involved).
  static std::int64_t ToLocalSeconds(const LocalDateTime& t);
  static LocalDateTime FromLocalSeconds(std::int64_t localSeconds, int millisecond = 0);
  static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

private:
  double MachineSeconds() const;
  std::int64_t MachineUtcMicroseconds() const;

  Kind kind_;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  std::int64_t frameCount_ = 0;

  double startMachine_ = 0;    // real clocks: machine seconds at start
  double lastFrameMachine_ = 0;
  double virtualReal_ = 0;     // virtual clocks: real seconds since start
  std::int64_t deviceOffsetMicros_ = 0;  // real clocks: shift applied to the machine clock
  std::int64_t virtualUtcMicros_ = 0;    // virtual clocks: the device clock

  std::string zone_;
  bool fixedOffset_ = false;
  std::int64_t fixedOffsetSeconds_ = 0;
};

}  // namespace engine
