#pragma once
// A launch of the game as the driver starts one (boot scene first, the fake network, the
// virtual clock), with the analytics and attribution events it delivers kept for the test,
// a remote configuration written to a file of the test's own, and the shipped capping
// values put back afterwards (they are the process's, and a fetch changes them).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "platform/Announce.h"
#include "platform/FakeNetwork.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/ReportedEvent.h"
#include "state/MyConst.h"

namespace testing_support {

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spyglass-services-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
  }
};

struct CappingDefaults {
  float max = MyConst::FLOAT_MAX_CAPPING, daily = MyConst::FLOAT_MAX_CAPPING_DAILY, act = MyConst::FLOAT_DEFAULT_ACT_CAPPING;
  ~CappingDefaults() {
    MyConst::FLOAT_MAX_CAPPING = max;
    MyConst::FLOAT_MAX_CAPPING_DAILY = daily;
    MyConst::FLOAT_DEFAULT_ACT_CAPPING = act;
  }
};

struct ServicesWorldOptions {
  std::string remoteConfig{};   // the document's text; empty: no source configured
  bool askConsent = false;
  std::string store{};          // a store file, for launches that follow one another
  std::function<void()> beforeStart{};  // the fake network's answers, the kits' settings
};

class ServicesWorld {
public:
  explicit ServicesWorld(ServicesWorldOptions o = {})
      : launch_({.clock = engine::Clock::Kind::Virtual,
                 .storePath = o.store,
                 .content = {},
                 .screenWidth = 1080,
                 .screenHeight = 1920,
                 .showcase = false,
                 .serviceState = folder_.path,
                 .remoteConfig = o.remoteConfig.empty() ? "" : folder_.Write("remote.json", o.remoteConfig).string(),
                 .askConsent = o.askConsent}) {
    engine::Log::StartCapture();
    engine::Announcements<engine::ReportedEvent>().Subscribe(
        [this](const engine::ReportedEvent& e) { events.push_back(e); });
    if (o.beforeStart) o.beforeStart();
    launch_.Start();
    engine().Frame();
  }
  ~ServicesWorld() { engine::Log::StopCapture(); }

  engine::Engine& engine() { return launch_.engine(); }
  engine::FakeNetwork& net() { return *engine::FakeNet(); }
  void Run(double seconds) { engine().RunFor(seconds); }
  const std::filesystem::path& folder() const { return folder_.path; }

  std::vector<std::string> Names(engine::EventSinkKind sink) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.sink == sink) out.push_back(e.name);
    return out;
  }
  std::vector<std::string> LogLines() {
    for (auto& l : engine::Log::TakeCaptured()) log_.push_back(l.text);
    return log_;
  }
  bool Logged(const std::string& text) {
    for (const auto& l : LogLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<engine::ReportedEvent> events;

private:
  CappingDefaults capping_;
  Folder folder_;
  Launch launch_;
  std::vector<std::string> log_;
};

}  // namespace testing_support
