/*
 * Log calls all go through one shared state: a line is echoed to stderr, kept for a later reader,
 * or both, depending on two independent flags.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
  bool echo = true;
  bool capturing = false;
  std::vector<LogLine> captured;
};

// Never destroyed, so a line written from a static destructor at exit is still safe.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.echo) {
    std::string line = std::string("[") + ToString(level) + "] ";
    line.append(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (state.capturing) state.captured.push_back({level, std::string(text)});
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

void Log::StartCapture() {
  // Lines left over from an earlier capture are dropped here, so take them before starting again.
  State().capturing = true;
  State().captured.clear();
}

// Hands over the whole list and leaves an empty one; capturing goes on if it was on.
std::vector<LogLine> Log::TakeCaptured() { return std::exchange(State().captured, {}); }

void Log::StopCapture() { State().capturing = false; }

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum, so callers always get a valid string.
  return "info";
}

}  // namespace engine
