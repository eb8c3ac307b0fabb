#pragma once
// The settings panel on a canvas of its own, as the home screen will hold it: a scene with
// the game manager and the sound service, the panel built by BuildSettingsPanel from the
// in-tree content (app.json), every opened address recorded.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PressButton.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/OpenUrl.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "scenes/BootScreen.h"
#include "scenes/SettingsPanel.h"
#include "screens/PanelSetting.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace testing_support {

struct SettingsOptions {
  std::string storePath;  // empty: in memory
  bool isTest = false;
  std::filesystem::path content = SPYGLASS_SOURCE_DIR "/content";
};

struct SettingsScene {
  engine::Engine engine;
  PanelSetting* panel = nullptr;
  std::vector<std::string> opened;

  explicit SettingsScene(SettingsOptions o = {}) : engine(EngineOptionsOf(o)) {
    engine::Screen::SetSize(1080, 1920);
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine::AttachTouch(engine);
    ResetSound();
    engine::Pictures().SetContentRoot(o.content);
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // The game manager lives from the boot scene on, so the home's panel finds it built.
    engine.scenes().Register(0, "Boot", [o](engine::Scene& s) {
      s.CreateRoot("GameManager").AddComponent<GameManager>().isTest = o.isTest;
      AddSoundManager(s.CreateRoot("SoundManager"));
    });
    engine.scenes().Register(1, "Home", [this](engine::Scene& s) {
      engine::Node& canvas = s.CreateRoot("Home");
      canvas.AddComponent<engine::UiCanvas>();
      panel = &BuildSettingsPanel(canvas);
    });
    engine.scenes().LoadScene(0);
    engine.Frame();
    engine.scenes().LoadScene(1);
    engine.Frame();
    engine.Frame();
  }
  ~SettingsScene() {
    engine::SetUrlOpener({});
    engine::Input().Reset();
    ResetSound();
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }
  static void ResetSound() {
    for (auto c : {engine::AudioChannel::Music, engine::AudioChannel::Effects}) {
      engine::Sound().Stop(c);
      engine::Sound().SetMuted(c, false);
    }
    engine::Sound().ResetCounts();
  }

  static engine::EngineOptions EngineOptionsOf(const SettingsOptions& o) {
    engine::EngineOptions e;
    e.storePath = o.storePath;
    return e;
  }
  static SettingsOptions TestBuild() {
    SettingsOptions o;
    o.isTest = true;
    return o;
  }
  static SettingsOptions StoredIn(std::string path) {
    SettingsOptions o;
    o.storePath = std::move(path);
    return o;
  }
  static SettingsOptions ContentIn(std::filesystem::path dir) {
    SettingsOptions o;
    o.content = std::move(dir);
    return o;
  }

  GameManager& gm() { return *GameManager::instance; }
  engine::Node* Find(const std::string& name) { return engine.scenes().activeScene()->FindDeep(name); }
  bool Shown(const std::string& name) {
    engine::Node* n = Find(name);
    return n && n->activeInHierarchy();
  }

  // A finger down and up on the middle of the button, as a player presses it; false when
  // it is not shown or something else took the finger.
  bool Press(const std::string& name) { return PressButton(engine, Find(name)); }
};

// A store file in a fresh folder, removed again afterwards.
struct SettingsStoreFile {
  std::filesystem::path dir;
  explicit SettingsStoreFile(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("spyglass_settings_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~SettingsStoreFile() { std::filesystem::remove_all(dir); }
  std::string path() const { return (dir / "store.db").string(); }
};

}  // namespace testing_support
