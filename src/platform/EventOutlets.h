#pragma once
// Where the run's analytics and attribution events end up: the events log (always, once the
// launch names its file), a forwarder to collectors (when the launch configures one), and
// whoever listens to engine::Announce<ReportedEvent> (the headless driver). The kits deliver
// here; the game reports through its own interface, never to this directly.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/EventForwarder.h"
#include "platform/EventLog.h"
#include "platform/ReportedEvent.h"

namespace engine {

class EventOutlets {
public:
  // The installation's id, sent with forwarded events; the launch reads or makes it.
  std::string installId;

  void OpenLog(std::filesystem::path file);
  void Forward(CollectorSettings settings, HttpClient* client = nullptr);
  EventLog* log() { return log_.get(); }
  EventForwarder* forwarder() { return forwarder_.get(); }

  // Stamps the event with the clock's readings and hands it on.
  void Deliver(ReportedEvent event);
  // Once a frame: moves the forwarder on and logs any problem of the outlets, once.
  void Pump();
  // Every event delivered so far is written (quit, tests).
  void Flush();

private:
  std::unique_ptr<EventLog> log_;
  std::unique_ptr<EventForwarder> forwarder_;
};

// The run's outlets.
EventOutlets& Outlets();

// A stable id for this installation kept in `file` (made on first use); a fresh one for the
// run when the file cannot be read or written.
std::string InstallIdIn(const std::filesystem::path& file);

}  // namespace engine
