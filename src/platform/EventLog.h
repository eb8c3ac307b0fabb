#pragma once
// The events log: one JSON line per analytics or attribution event, appended to a file by
// a writer thread of its own, so a report costs the frame only a queue push. Past the size
// limit the file moves to FILE.1 (replacing the one before) and a new one starts. A file that
// cannot be opened or written (a read-only folder, a full disk) is told once through
// TakeProblem; the lines keep being tried, and play goes on either way.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class EventLog {
public:
  static constexpr std::uintmax_t kRotateBytes = 10 * 1024 * 1024;
  // Lines waiting past this are dropped (a writer stuck on a dead disk must not eat memory).
  static constexpr std::size_t kMaxWaiting = 100'000;

  explicit EventLog(std::filesystem::path file, std::uintmax_t rotateBytes = kRotateBytes);
  // Writes what is waiting, then stops the writer.
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // Queues one line (without its newline). Never blocks on the disk.
  void Append(std::string line);
  // Returns once every line appended before the call has been written or given up on.
  void Flush();
  // The first problem with the file, once; empty afterwards and while there is none.
  std::optional<std::string> TakeProblem();

private:
  void Run();
  bool WriteLine(const std::string& line);
  bool Open();
  void Fail(std::string what);

  std::filesystem::path file_;
  std::uintmax_t rotateBytes_;
  std::mutex mutex_;
  std::condition_variable wake_, drained_;
  std::deque<std::string> waiting_;
  std::uint64_t appended_ = 0, handled_ = 0;
  bool stop_ = false;
  std::optional<std::string> problem_;
  bool problemTold_ = false;
  // The writer's own.
  std::FILE* out_ = nullptr;
  std::uintmax_t size_ = 0;
  std::thread writer_;
};

}  // namespace engine
