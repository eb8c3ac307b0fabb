#pragma once
// `spyglass sim`: the whole game headless on the virtual clock, driven by a script of
// one command per line. Tests, tools and reviewers play the game through it.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

struct SimOptions {
  std::string script;   // a file, or "-" for standard input
  std::string content;  // content folder; empty: the in-tree one
  std::string save;     // key-value store file; empty: a fresh temporary one
  std::string now;      // device clock at start (ISO 8601)
  std::string timeZone;
  std::optional<std::uint32_t> seed;
  int screenWidth = 1080, screenHeight = 1920;
  bool showcase = false;
};

// Parses the arguments after "sim". Returns an error text, empty on success.
std::string ParseSimArguments(const std::vector<std::string>& args, SimOptions& options);

class SimDriver {
public:
  using Args = std::vector<std::string>;
  using Handler = std::function<void(SimDriver&, const Args&)>;

  SimDriver(engine::Engine& engine, std::ostream& out);

  // Runs every line of the script; returns the exit status (0, or 3 if a command failed).
  int Run(std::istream& script);

  // For command handlers.
  engine::Engine& engine() { return engine_; }
  void Print(const std::string& jsonLine);
  void Fail(const std::string& message);
  void Register(std::string name, int minArgs, Handler handler);
  // The current line's text from argument `index` on, spacing kept (for free text values).
  std::string RawFrom(std::size_t index) const;
  // Advances whole 1/60 s frames until `seconds` have passed.
  void Wait(double seconds);
  void Frames(int n);

private:
  struct Command {
    int minArgs = 0;
    Handler handler;
  };
  void RegisterBuiltins();
  bool Execute(const std::string& line);

  engine::Engine& engine_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::string line_;
  std::vector<std::size_t> argStarts_;
  bool failed_ = false;
  int failures_ = 0;
  bool stop_ = false;
  int exitStatus_ = 0;
};

int RunSim(const SimOptions& options);
