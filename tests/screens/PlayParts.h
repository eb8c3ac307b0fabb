#pragma once
// The game scene's parts around its configuration, as the screen tests build them: the
// camera with its needle, sound, the progress store, the level controller and the screen.
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/MapFixture.h"
#include "scenes/InGameScreen.h"
#include "state/DataManager.h"
#include "state/SoundManager.h"

namespace testing_support {

inline void AddPlayParts(engine::Scene& scene) {
  engine::Node& cameraNode = scene.CreateRoot("Main Camera");
  cameraNode.localPosition = {0, 0, -10};
  cameraNode.AddComponent<engine::Camera>().orthographicSize = 5;
  cameraNode.AddComponent<CameraControl>();
  engine::Node& needle = cameraNode.AddChild("compas");
  scene.CreateRoot("SoundManager").AddComponent<SoundManager>();
  scene.CreateRoot("DataManager").AddComponent<DataManager>();
  auto& core = scene.CreateRoot("CoreGameManager").AddComponent<CoreGameManager>();
  core.layerSelect = engine::LayerBit(kItemLayer) | engine::LayerBit(0);
  core.limitFound = {100};
  core.limitWrong = {100};
  core.compass = needle;
  BuildInGameScreen(scene);
}

}  // namespace testing_support
