#pragma once
// `spyglass sim`: the whole game headless on the virtual clock, driven by a script of
// one command per line. Tests, tools and reviewers play the game through it.
//
// A line is words split at spaces; `#` outside quotes starts a comment. A word that starts
// with `"` runs to the next unescaped `"` and may hold spaces and `#`; inside it `\"` is a
// quote and `\\` a backslash (any other backslash stays as written).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SimulatedDisk;
}

struct SimOptions {
  std::string script;   // a file, or "-" for standard input
  std::string content;  // content folder; empty: the in-tree one
  std::string save;     // key-value store file; empty: a fresh temporary one
  std::string now;      // device clock at start (ISO 8601)
  std::string timeZone;
  std::string netTime;  // what the network says the time is at start (ISO 8601); empty: the device's
  bool offline = false;  // the network is off from the start
  std::optional<std::uint32_t> seed;
  int screenWidth = 1080, screenHeight = 1920;
  bool showcase = false;
  std::string remoteConfig;      // the remote configuration's answer: a file; empty: the fetch fails
  bool consent = false;          // the boot asks for privacy consent
  bool development = false;      // play as a development build: no analytics event is sent
  bool servicesUnavailable = false;  // the analytics services are missing on this device
  std::vector<std::string> geo;  // what the geolocation service answers from the start (as `net geo`, in turn)
};

// Parses the arguments after "sim". Returns an error text, empty on success.
std::string ParseSimArguments(const std::vector<std::string>& args, SimOptions& options);

class SimDriver {
public:
  using Args = std::vector<std::string>;
  using Handler = std::function<void(SimDriver&, const Args&)>;

  SimDriver(engine::Engine& engine, std::ostream& out);

  // Runs just before `kill` ends the process, which skips every destructor.
  std::function<void()> onKill;
  // The disk the store writes to, which `disk full` fills; null: the command is refused.
  engine::SimulatedDisk* disk = nullptr;

  // Runs every line of the script; returns the exit status (0, or 3 if a command failed).
  int Run(std::istream& script);

  // For command handlers.
  engine::Engine& engine() { return engine_; }
  void Print(const std::string& jsonLine);
  void Fail(const std::string& message);
  void Register(std::string name, int minArgs, Handler handler);
  // A free text value from argument `index` on: the rest of the line with its spacing kept,
  // or, where any of those arguments is quoted, their texts joined by single spaces.
  std::string RawFrom(std::size_t index) const;
  // Advances whole 1/60 s frames until `seconds` have passed.
  void Wait(double seconds);
  void Frames(int n);

private:
  struct Command {
    int minArgs = 0;
    Handler handler;
  };
  // One argument of the current line: its text, and where it stands in the line.
  struct Word {
    std::string text;
    std::size_t start = 0, end = 0;
    bool quoted = false;
  };
  void RegisterBuiltins();
  bool Execute(const std::string& line);
  // Fills line_ (the line up to its comment) and words_; returns an error text, empty when
  // the line splits.
  std::string Split(const std::string& raw);
  // The current line from argument `index` on exactly as written, quotes included.
  std::string LineFrom(std::size_t index) const;

  engine::Engine& engine_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::string line_;
  std::vector<Word> words_;  // the arguments, the command's name not among them
  bool failed_ = false;
  int failures_ = 0;
  bool stop_ = false;
  int exitStatus_ = 0;
  int repeatDepth_ = 0;               // repeats running inside one another
  long long repeatedCommands_ = 1;    // the product of their counts
};

int RunSim(const SimOptions& options);
