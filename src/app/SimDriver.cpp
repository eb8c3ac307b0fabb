/*
 * Runs the game headless from a script. RunSim picks the script and the store's path; RunScript
 * builds the launch, applies the options, registers the commands and starts the game; Run then
 * feeds lines to Execute. Execute has Split cut a line into words, looks up the first and calls
 * its handler, which answers through Print or Fail. The line and its words are state shared with
 * the handlers, and a `repeat` overwrites both as it runs its command. The exit status is 2 when
 * the set-up fails and 3 when a command failed.
 */
#include "app/SimDriver.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/AdCommands.h"
#include "app/DrawingCommands.h"
#include "app/InputCommands.h"
#include "app/Launch.h"
#include "app/PlayCommands.h"
#include "app/ScriptNumbers.h"
#include "app/ServiceCommands.h"
#include "app/UiCommands.h"
#include "platform/AnalyticsKit.h"
#include "platform/Audio.h"
#include "platform/DevelopmentBuild.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/Haptics.h"
#include "platform/JsonIO.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SimulatedDisk.h"
#include "state/GameHelper.h"

namespace {

// What a script may ask for. A wait, a clock move or a repeat past these is a mistake in the
// script (or a number that wrapped), and it is an error rather than hours of frames.
constexpr double kMaxWaitSeconds = 864'000;                       // ten days of game time
// 51,840,000 fits an int, so the casts in Wait and in `frames` lose nothing.
constexpr long long kMaxFrames = 60 * 864'000;                    // as many frames
constexpr double kMaxClockShiftSeconds = 100 * 365.25 * 86'400;   // a century either way
constexpr long long kMaxRepeatedCommands = 100'000;               // all the repeats of one line
constexpr int kMaxRepeatDepth = 8;                                // repeats inside repeats

std::string ErrorJson(const std::string& message) {
  engine::Json j;
  j["error"] = message;
  return engine::DumpJson(j);
}

}  // namespace

// Options and the script may come in any order. Fields are written as they are read, so after an
// error `o` may be partly filled and the caller must not run with it.
std::string ParseSimArguments(const std::vector<std::string>& args, SimOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option, whatever it looks like, and moves `i` past it so that
    // the loop does not read it again.
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--content") {
      if (!value(o.content)) return "--content needs a folder";
    } else if (a == "--save") {
      if (!value(o.save)) return "--save needs a file";
    } else if (a == "--now") {
      if (!value(o.now)) return "--now needs a date-time such as 2026-12-22T10:00:00";
    } else if (a == "--net-time") {
      if (!value(o.netTime)) return "--net-time needs a date-time such as 2026-12-22T10:00:00";
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--tz") {
      if (!value(o.timeZone)) return "--tz needs a time zone";
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v) || !ParseWhole(v, 0, 0xffffffffLL, n)) return "--seed needs a number";
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--screen") {
      int w = 0, h = 0;
      char x = 0;
      // A missing value becomes an empty stream, which fails the same test as a bad size. For
      // `1080x1920` the reads give 1080, `x` and 1920; `1080` alone stops at the missing `x`.
      std::istringstream in(value(v) ? v : "");
      if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192)
        return "--screen needs a size such as 1080x1920";
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfig)) return "--remote-config needs a file";
    } else if (a == "--geo") {
      if (!value(v) || v.empty()) return "--geo needs a region, no-region, none or slow";
      o.geo.push_back(v);
    } else if (a == "--consent") {
      o.consent = true;
    } else if (a == "--development") {
      o.development = true;
    } else if (a == "--services-unavailable") {
      o.servicesUnavailable = true;
    } else if (a == "--showcase") {
      o.showcase = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return "unknown option " + a;
    } else if (o.script.empty()) {
      o.script = a;
    } else {
      return "only one script can be given";
    }
  }
  if (o.script.empty()) return "sim needs a script file (or - for standard input)";
  return {};
}

SimDriver::SimDriver(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) { RegisterBuiltins(); }

// Flushes after each line, so a program on the other end of a pipe can read the answer to one
// command before it writes the next.
void SimDriver::Print(const std::string& jsonLine) { out_ << jsonLine << '\n' << std::flush; }

// Reports an error without ending the script: later lines still run, and the flag turns the exit
// status into 3. The counter is for `repeat`, which must tell a new failure from an earlier one.
void SimDriver::Fail(const std::string& message) {
  failed_ = true;
  ++failures_;
  Print(ErrorJson(message));
}

void SimDriver::Register(std::string name, int minArgs, Handler handler) {
  commands_[std::move(name)] = {minArgs, std::move(handler)};
}

// Joins word by word once a quote is involved, because the raw line would still hold the quote
// marks: `"a  b" c` gives `a  b c`, while an unquoted `a  b` is cut straight from the line with
// both spaces.
std::string SimDriver::RawFrom(std::size_t index) const {
  if (index >= words_.size()) return {};
  const auto quoted = [](const Word& w) { return w.quoted; };
  if (std::none_of(words_.begin() + static_cast<std::ptrdiff_t>(index), words_.end(), quoted)) return LineFrom(index);
  std::string text;
  for (std::size_t i = index; i < words_.size(); ++i) text += (i > index ? " " : "") + words_[i].text;
  return text;
}

// The offsets in words_ refer to line_, so both must come from the same Split. Ending at the last
// word drops trailing spaces.
std::string SimDriver::LineFrom(std::size_t index) const {
  if (index >= words_.size()) return {};
  return line_.substr(words_[index].start, words_.back().end - words_[index].start);
}

void SimDriver::Wait(double seconds) {
  // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s gives 1 (0.6 rounded up) and 0.005 s gives
  // 0.
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  Frames(frames);
}

void SimDriver::Frames(int n) {
  for (int i = 0; i < n && !engine_.quitRequested(); ++i) engine_.Frame(1.0 / 60);
}

std::string SimDriver::Split(const std::string& raw) {
  words_.clear();
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  while (true) {
    while (i < raw.size() && space(raw[i])) ++i;
    if (i >= raw.size() || raw[i] == '#') break;
    Word w{.text = {}, .start = i, .end = i, .quoted = raw[i] == '"'};
    if (!w.quoted) {
      // As ever, a `#` anywhere outside quotes ends the line, even inside a word.
      while (i < raw.size() && !space(raw[i]) && raw[i] != '#') w.text += raw[i++];
    } else {
      for (++i;; ++i) {
        if (i >= raw.size()) return "a quoted argument needs its closing quote";
        if (raw[i] == '"') break;
        // Drops the backslash of `\"` and `\\` and takes the next character as it is, so an
        // escaped quote does not end the word.
        if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) ++i;
        w.text += raw[i];
      }
      ++i;
      if (i < raw.size() && !space(raw[i]) && raw[i] != '#') return "a closing quote needs a space after it";
    }
    w.end = i;
    words_.push_back(std::move(w));
  }
  // Copying from position 0 keeps the word offsets valid for LineFrom. An error returns before
  // this, so line_ still holds the previous line, and Execute leaves before a handler can see it.
  line_ = raw.substr(0, i);
  return {};
}

// Returns false only when the run should stop. A malformed line, an unknown command or a missing
// argument is reported with Fail and returns true, as does a blank or comment line.
bool SimDriver::Execute(const std::string& raw) {
  if (std::string error = Split(raw); !error.empty()) {
    Fail(error);
    return true;
  }
  if (words_.empty()) return true;
  const std::string name = words_.front().text;
  words_.erase(words_.begin());
  // Handlers get their own copy of the words: `repeat` calls Execute again, which refills words_
  // while the outer handler still holds its arguments.
  Args words;
  for (const Word& w : words_) words.push_back(w.text);
  auto it = commands_.find(name);
  if (it == commands_.end()) {
    Fail("unknown command: " + name);
    return true;
  }
  if (static_cast<int>(words.size()) < it->second.minArgs) {
    Fail(name + " needs " + std::to_string(it->second.minArgs) + " argument(s)");
    return true;
  }
  it->second.handler(*this, words);
  return !stop_;
}

int SimDriver::Run(std::istream& script) {
  std::string line;
  while (!stop_ && std::getline(script, line))
    if (!Execute(line)) break;
  if (!stop_) engine_.Quit();  // the end of a script is a quit, with its saves
  out_ << std::flush;
  return failed_ ? 3 : exitStatus_;
}

void SimDriver::RegisterBuiltins() {
  Register("wait", 1, [](SimDriver& d, const Args& a) {
    double s = 0;
    if (!ParseDecimal(a[0], 0, kMaxWaitSeconds, s))
      return d.Fail("wait needs a number of seconds from 0 to " + std::to_string(static_cast<long long>(kMaxWaitSeconds)));
    d.Wait(s);
  });
  Register("frames", 1, [](SimDriver& d, const Args& a) {
    long long n = 0;
    if (!ParseWhole(a[0], 0, kMaxFrames, n))
      return d.Fail("frames needs a number of frames from 0 to " + std::to_string(kMaxFrames));
    d.Frames(static_cast<int>(n));
  });
  // The rest of the line, N times; it stops at the first repetition that fails. Repeats inside
  // repeats multiply: the line as a whole runs at most kMaxRepeatedCommands commands.
  Register("repeat", 2, [](SimDriver& d, const Args& a) {
    long long n = 0;
    if (!ParseWhole(a[0], 0, kMaxRepeatedCommands, n))
      return d.Fail("repeat needs a count from 0 to " + std::to_string(kMaxRepeatedCommands) + " and a command");
    if (d.repeatDepth_ >= kMaxRepeatDepth)
      return d.Fail("repeat goes at most " + std::to_string(kMaxRepeatDepth) + " repeats deep");
    // Dividing instead of multiplying avoids overflow, and `n > 0` guards the division. Inside an
    // outer count of 1,000, a count of 100 passes (100,000 / 100 = 1,000) and 101 is refused (the
    // quotient is 990).
    if (n > 0 && d.repeatedCommands_ > kMaxRepeatedCommands / n)
      return d.Fail("repeat runs at most " + std::to_string(kMaxRepeatedCommands) + " commands in all");
    // Copied before the loop because each Execute overwrites line_. LineFrom keeps the quote
    // marks, which Split needs when it reads the command again.
    const std::string command = d.LineFrom(1);
    const long long outer = d.repeatedCommands_;
    d.repeatedCommands_ = outer * std::max(n, 1LL);
    ++d.repeatDepth_;
    // failed_ would not do here, as it stays set after an earlier line's failure. A failure in an
    // inner repeat raises the count too, so the outer ones stop with it.
    const int failuresBefore = d.failures_;
    for (long long i = 0; i < n && d.failures_ == failuresBefore && !d.stop_; ++i) d.Execute(command);
    --d.repeatDepth_;
    d.repeatedCommands_ = outer;
  });
  // Written out directly: a JSON object with a member per key in key order, without the
  // look-up per member that makes building one grow with the square of its size.
  Register("store", 0, [](SimDriver& d, const Args&) {
    std::string line = "{";
    for (const auto& e : d.engine().store().All()) {
      if (line.size() > 1) line += ',';
      line += engine::DumpJson(engine::Json(e.key));
      line += ':';
      // Numbers print bare and texts quoted; an entry with neither value prints as an empty text.
      line += e.intValue ? std::to_string(*e.intValue) : engine::DumpJson(engine::Json(e.textValue.value_or("")));
    }
    d.Print(line + "}");
  });
  Register("set-store", 3, [](SimDriver& d, const Args& a) {
    if (a[1] == "int") {
      long long n = 0;
      if (!ParseWhole(a[2], INT32_MIN, INT32_MAX, n)) return d.Fail("set-store int needs a 32-bit integer");
      d.engine().store().SetInt(a[0], static_cast<std::int32_t>(n));
    } else if (a[1] == "text") {
      d.engine().store().SetString(a[0], d.RawFrom(2));
    } else {
      d.Fail("set-store needs int or text");
    }
  });
  Register("del-store", 1, [](SimDriver& d, const Args& a) { d.engine().store().DeleteKey(a[0]); });
  Register("clock", 1, [](SimDriver& d, const Args& a) {
    if (!d.engine().clock().SetDeviceTime(a[0])) d.Fail("clock needs a date-time such as 2026-12-22T10:00:00");
  });
  Register("advance-clock", 1, [](SimDriver& d, const Args& a) {
    double s = 0;
    if (!ParseDecimal(a[0], -kMaxClockShiftSeconds, kMaxClockShiftSeconds, s))
      return d.Fail("advance-clock needs a number of seconds within a century either way");
    d.engine().clock().AdvanceDeviceClock(s);
  });
  // The store's disk: full (every write to it fails as on a full disk) or free again.
  Register("disk", 1, [](SimDriver& d, const Args& a) {
    if (!d.disk) return d.Fail("the run has no simulated disk");
    if (a[0] != "full" && a[0] != "free") return d.Fail("disk needs full or free");
    d.disk->full = a[0] == "full";
  });
  // The two sound channels as the player would hear them: muted or not, and what was asked to play.
  Register("sound", 0, [](SimDriver& d, const Args&) {
    const engine::Audio& audio = engine::Sound();
    auto channel = [&](engine::AudioChannel c) {
      return engine::Json{{"muted", audio.muted(c)}, {"plays", audio.playCount(c)}, {"clip", audio.clip(c)}};
    };
    d.Print(engine::DumpJson(
        engine::Json{{"music", channel(engine::AudioChannel::Music)}, {"effects", channel(engine::AudioChannel::Effects)}}));
  });
  // Vibrations as the player would feel them: light impacts since the launch.
  Register("haptics", 0, [](SimDriver& d, const Args&) {
    d.Print(engine::DumpJson(engine::Json{{"lightImpacts", engine::Haptics::lightImpactCount()}}));
  });
  Register("log", 0, [](SimDriver& d, const Args&) {
    for (const auto& l : engine::Log::TakeCaptured())
      d.out_ << '[' << engine::ToString(l.level) << "] " << l.text << '\n';
    d.out_ << std::flush;
  });
  // Setting stop_ ends the script and the repeats around this command, and keeps Run from calling
  // Quit a second time.
  Register("quit", 0, [](SimDriver& d, const Args&) {
    d.engine().Quit();
    d.stop_ = true;
  });
  Register("kill", 0, [](SimDriver& d, const Args&) {
    // Nothing more is saved: the process ends here, as a killed app would.
    d.out_ << std::flush;
    std::cout << std::flush;
    if (d.onKill) d.onKill();
    // _exit runs no destructors and flushes no streams, so the flushes and the folder's removal
    // have to come before it.
    _exit(d.failed_ ? 3 : 0);
  });
}

namespace {

// Without --save the store lives in a fresh folder, which goes with this object; `kill`, which
// ends the process at once, removes it first.
class TemporaryFolder {
public:
  TemporaryFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable string; path_ is set only if the
    // folder was made.
    std::string pattern = (std::filesystem::temp_directory_path() / "spyglass-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() { Remove(); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }
  // The error_code overload keeps a failed removal from throwing out of the destructor, and the
  // emptied path makes a second call do nothing.
  void Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
  }

private:
  std::filesystem::path path_;
};

int RunScript(const SimOptions& options, const std::string& savePath, std::istream& script,
              std::function<void()> onKill) {
  // Capture starts before the launch so that `log` can show what was logged during it.
  engine::Log::StartCapture();
  engine::SimulatedDisk disk;  // in place before the store opens its file
  Launch launch({.clock = engine::Clock::Kind::Virtual,
                 .storePath = savePath,
                 .content = options.content,
                 .screenWidth = options.screenWidth,
                 .screenHeight = options.screenHeight,
                 .showcase = options.showcase,
                 // The events log and the installation's id go beside the save.
                 .serviceState = std::filesystem::path(savePath).parent_path(),
                 .remoteConfig = options.remoteConfig,
                 .askConsent = options.consent});
  engine::Engine& engine = launch.engine();
  if (options.development) engine::SetDevelopmentBuild(true);
  if (options.servicesUnavailable) engine::Analytics().deviceStatus = engine::DependencyStatus::UnavailableMissing;
  if (!options.timeZone.empty() && !engine.clock().SetTimeZone(options.timeZone)) {
    std::cerr << "spyglass sim: unknown time zone " << options.timeZone << '\n';
    return 2;
  }
  if (!options.now.empty() && !engine.clock().SetDeviceTime(options.now)) {
    std::cerr << "spyglass sim: --now needs a date-time such as 2026-12-22T10:00:00\n";
    return 2;
  }
  if (options.seed) GameHelper::SeedRandom(*options.seed);
  // The network's time starts right, whatever the device says later, unless told otherwise.
  if (engine::FakeNetwork* net = engine::FakeNet()) {
    // Works on a copy, so `--net-time` sets the network's time without moving the device clock.
    // The copy is taken after `--now` is applied, so without `--net-time` both start at the same
    // moment.
    engine::Clock reading = engine.clock();
    if (!options.netTime.empty() && !reading.SetDeviceTime(options.netTime)) {
      std::cerr << "spyglass sim: --net-time needs a date-time such as 2026-12-22T10:00:00\n";
      return 2;
    }
    net->SetTime(reading.UtcMicroseconds());
    net->online = !options.offline;
    for (const std::string& geo : options.geo) SetGeolocation(*net, geo);
  }

  SimDriver driver(engine, std::cout);
  driver.onKill = std::move(onKill);
  driver.disk = &disk;
  RegisterInputCommands(driver);
  RegisterDrawingCommands(driver);
  RegisterUiCommands(driver);
  RegisterPlayCommands(driver);
  RegisterAdCommands(driver);
  RegisterServiceCommands(driver);
  // The commands are registered first so that the event record is already listening when the game
  // starts. The single frame after this lets the game run once before the script's first command.
  launch.Start();
  engine.Frame();
  return driver.Run(script);
}

}  // namespace

int RunSim(const SimOptions& options) {
  std::ifstream file;
  std::istream* script = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "spyglass sim: cannot read " << options.script << '\n';
      return 2;
    }
    script = &file;
  }
  // A store named with `--save` is meant to outlast the run, so `kill` gets no clean-up to do.
  if (!options.save.empty()) return RunScript(options, options.save, *script, {});
  // Declared outside RunScript, the folder outlives the launch and its store, and the lambda's
  // reference stays valid for the whole run.
  TemporaryFolder folder;
  if (folder.path().empty()) {
    std::cerr << "spyglass sim: cannot make a temporary folder\n";
    return 2;
  }
  return RunScript(options, (folder.path() / "store.db").string(), *script, [&folder] { folder.Remove(); });
}
