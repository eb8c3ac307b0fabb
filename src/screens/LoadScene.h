#pragma once
// The boot scene's controller: fills the loading bar while the lasting services start,
// waits for the saved profile, then moves on to the home scene, or on a player's very
// first run straight into the first classic map.
#include <memory>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Image.h"

class LoadScene : public engine::SceneSingleton<LoadScene> {
public:
  static constexpr float kFillFrom = 0.3f, kFillTo = 0.9f;
  static constexpr float kFillSeconds = 2.5f;

  engine::Weak<engine::Image> imgFillLoading;

  void Start() override;

  // The scene chosen once the bar is full; -1 before that.
  int nextScene() const { return nextScene_; }
  // The background load, once started.
  const std::shared_ptr<engine::AsyncOperation>& loading() const { return loading_; }

private:
  engine::Routine Boot();
  void ChooseNextScene();

  bool barDone_ = false;
  int nextScene_ = -1;
  std::shared_ptr<engine::AsyncOperation> loading_;
};
