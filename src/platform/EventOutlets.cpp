/*
 * Fans each delivered event out to the log, the forwarder and the announcement's listeners, in
 * that order, skipping a log or forwarder that has not been set up. Pump carries the outlets' own
 * troubles to the program's log. The current engine holds the object through Shared, so it lasts
 * as long as that engine.
 */
#include "platform/EventOutlets.h"

#include <fstream>
#include <random>
#include <system_error>

#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {

void EventOutlets::OpenLog(std::filesystem::path file) { log_ = std::make_unique<EventLog>(std::move(file)); }

void EventOutlets::Forward(CollectorSettings settings, HttpClient* client) {
  // Copied here, so installId must be set before Forward is called.
  if (settings.clientId.empty()) settings.clientId = installId;
  forwarder_ = std::make_unique<EventForwarder>(std::move(settings), client);
}

void EventOutlets::Deliver(ReportedEvent event) {
  event.at = Time().realtimeSinceStartup();
  event.utcMicros = Time().UtcMicroseconds();
  if (log_) log_->Append(EventLine(event));
  if (forwarder_) forwarder_->Enqueue(event);
  Announce(event);
}

void EventOutlets::Pump() {
  if (log_)
    if (auto problem = log_->TakeProblem()) Log::Error(*problem + "; play goes on without it");
  if (!forwarder_) return;
  forwarder_->Pump(Time().realtimeSinceStartup());
  while (auto notice = forwarder_->TakeNotice()) Log::Warning(*notice);
}

void EventOutlets::Flush() {
  if (log_) log_->Flush();
}

EventOutlets& Outlets() { return Engine::Current().Shared<EventOutlets>(); }

std::string InstallIdIn(const std::filesystem::path& file) {
  {
    // The block closes the reader before the same file is opened for writing. A cut-short or
    // malformed id fails the check and is replaced.
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos)
      return id;
  }
  std::random_device device;
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::trunc);
  if (out) out << id << '\n';
  return id;
}

}  // namespace engine
