#pragma once
// One launch of the game, the same in the window and in the headless driver: the engine on
// its clock and store, the screen's size, the content folder (the pictures' root and the
// run's GameContent), the outlets of its analytics and attribution events and the remote
// configuration's source, then the scenes, boot first, or the drawing layer's showcase. Each
// command adds only what is its own around it: the window loop, the script driver.
#include <filesystem>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"

struct LaunchOptions {
  engine::Clock::Kind clock = engine::Clock::Kind::Virtual;
  std::string storePath;          // empty: an in-memory store
  std::filesystem::path content;  // empty: the in-tree folder
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool showcase = false;
  // Where the events log (events.jsonl) and the installation's id go; empty: neither is
  // written and the id is made for the run.
  std::filesystem::path serviceState;
  // The remote configuration's source: a URL or a file; empty: none, the fetch fails.
  std::string remoteConfig;
  // Whether the boot asks for privacy consent.
  bool askConsent = true;
};

class Launch {
public:
  explicit Launch(const LaunchOptions& options);
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  engine::Engine& engine() { return engine_; }
  const std::filesystem::path& content() const { return content_; }

  // Registers the scenes and asks for the first; the next frame builds it.
  void Start();

private:
  engine::Engine engine_;
  std::filesystem::path content_;
  bool showcase_ = false;
};
