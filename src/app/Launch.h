#pragma once
// One launch of the game, the same in the window and in the headless driver: the engine on
// its clock and store, the screen's size, the content folder (the pictures' root and the
// run's GameContent), then the scenes, boot first, or the drawing layer's showcase. Each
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
