/*
 * Lines go from the callers of Append to one writer thread through waiting_, guarded by mutex_.
 * Run takes the whole queue at once and writes it unlocked, so a slow disk does not hold up
 * Append. Flush compares two running totals: appended_ counts lines queued, handled_ those
 * written, given up on or dropped. out_ and size_ need no lock, because the writer alone uses them
 * until it is joined.
 */
#include "platform/EventLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {

// writer_ is declared last, so the mutex, queue and counters exist before Run starts using them.
EventLog::EventLog(std::filesystem::path file, std::uintmax_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes), writer_([this] { Run(); }) {}

EventLog::~EventLog() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Run leaves once the queue is empty, so the join waits for the remaining lines; the file may be
  // closed only after it.
  writer_.join();
  if (out_) std::fclose(out_);
}

void EventLog::Append(std::string line) {
  bool wasEmpty = false;
  {
    std::lock_guard lock(mutex_);
    ++appended_;
    if (waiting_.size() >= kMaxWaiting) {
      waiting_.pop_front();
      // A dropped line counts as handled, or handled_ could never catch up with appended_ and a
      // Flush might not end.
      ++handled_;
    }
    wasEmpty = waiting_.empty();
    waiting_.push_back(std::move(line));
  }
  // Only an empty queue can have the writer asleep; waking it costs the frame a system call.
  if (wasEmpty) wake_.notify_one();
}

void EventLog::Flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = appended_;
  drained_.wait(lock, [&] { return handled_ >= target; });
}

std::optional<std::string> EventLog::TakeProblem() {
  std::lock_guard lock(mutex_);
  if (!problem_ || problemTold_) return std::nullopt;
  problemTold_ = true;
  return problem_;
}

void EventLog::Fail(std::string what) {
  std::lock_guard lock(mutex_);
  if (!problem_) problem_ = std::move(what);
}

bool EventLog::Open() {
  if (out_) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  out_ = std::fopen(file_.c_str(), "ab");
  if (!out_) {
    Fail("the events log " + file_.string() + " cannot be opened: " + std::strerror(errno));
    return false;
  }
  const auto size = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : size;
  return true;
}

bool EventLog::WriteLine(const std::string& line) {
  if (!Open()) return false;
  // The newline counts: with a limit of 100 and 90 bytes written, a 9-byte line fits and a 10-byte
  // one rotates. An empty file takes a line of any length, as rotating would make no room.
  if (size_ > 0 && size_ + line.size() + 1 > rotateBytes_) {
    std::fclose(out_);
    out_ = nullptr;
    std::error_code ec;
    std::filesystem::path old = file_;
    old += ".1";
    std::filesystem::rename(file_, old, ec);
    if (ec) Fail("the events log " + file_.string() + " cannot be rotated: " + ec.message());
    if (!Open()) return false;
  }
  const bool ok = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fputc('\n', out_) != EOF;
  if (!ok) {
    Fail("the events log " + file_.string() + " cannot be written: " + std::strerror(errno));
    // Reopened for the next line: the disk may have room again by then.
    std::fclose(out_);
    out_ = nullptr;
    return false;
  }
  size_ += line.size() + 1;
  return true;
}

void EventLog::Run() {
  std::vector<std::string> batch;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
    if (waiting_.empty() && stop_) return;
    batch.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
    waiting_.clear();
    lock.unlock();
    for (const std::string& line : batch) WriteLine(line);
    // On disk before the flush returns: a kill after it loses nothing.
    if (out_ && std::fflush(out_) != 0) Fail("the events log " + file_.string() + " cannot be written: " + std::strerror(errno));
    lock.lock();
    // Raised after the file is flushed, with failed lines included, so a full disk cannot leave
    // Flush waiting.
    handled_ += batch.size();
    batch.clear();
    drained_.notify_all();
  }
}

}  // namespace engine
