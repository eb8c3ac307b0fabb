#pragma once
// Shared test scaffolding: an engine on the virtual clock with one running scene.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace testing_support {

// Registers a scene 0 with an empty root and loads it, so tests can add nodes at once.
struct EngineWithScene {
  engine::Engine engine;
  explicit EngineWithScene(engine::EngineOptions options = {}) : engine(std::move(options)) {
    engine.scenes().Register(0, "Test", [](engine::Scene& s) { s.CreateRoot("Root"); });
    engine.scenes().LoadScene(0);
    engine.Frame();
  }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }
  engine::Node& root() { return *scene().FindRoot("Root"); }
};

// Records lifecycle calls as "name:Event".
class Recorder : public engine::Component {
public:
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override { log_.push_back(name_ + ":Awake"); }
  void OnEnable() override { log_.push_back(name_ + ":OnEnable"); }
  void Start() override { log_.push_back(name_ + ":Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) log_.push_back(name_ + ":Update");
  }
  void OnDisable() override { log_.push_back(name_ + ":OnDisable"); }
  void OnDestroy() override { log_.push_back(name_ + ":OnDestroy"); }
  int updates = 0;
  bool logUpdates = false;

private:
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace testing_support
