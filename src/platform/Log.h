#pragma once
// The debug log: plain text at three levels. Lines go to stderr unless echo is off,
// and a test can capture them to check what was reported. Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  // On by default: each line is echoed to stderr as "[info] text".
  static void SetEcho(bool toStderr);

  // From StartCapture on, every line is also kept until TakeCaptured hands it out.
  static void StartCapture();
  static std::vector<LogLine> TakeCaptured();  // the lines kept since the last call
  static void StopCapture();                   // lines already kept can still be taken
};

const char* ToString(LogLevel level);  // "info", "warning", "error"

}  // namespace engine
