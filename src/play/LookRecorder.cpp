/*
 * Adds the camera's view to the progress store's looked-at grid after each frame's updates, and
 * saves that grid when the component is disabled or the game pauses or quits. The static readers
 * give other code the grid, the open rectangle and the share already seen.
 */
#include "play/LookRecorder.h"

#include <cmath>

#include "platform/Engine.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "state/DataManager.h"

void LookRecorder::Awake() {
  if (!camera) camera = node().GetComponent<engine::Camera>();
}

void LookRecorder::RecordFrame(LookedGrid& grid, engine::Rect view, float size, float dt) {
  // A larger orthographic size shows more map, so a view at 5.3 records and one at 6 does not.
  if (size <= kPlayZoom) grid.Record(view, dt);
}

void LookRecorder::LateUpdate() {
  const engine::Camera* cam = camera.get();
  if (!cam || !DataManager::Exists()) return;
  if (CoreGameManager::Exists() && CoreGameManager::instance->isWin) return;
  // Frame time, so a paused game looks at nothing.
  RecordFrame(DataManager::instance->looked, cam->viewRect(), cam->orthographicSize, engine::Time().deltaTime());
}

void LookRecorder::Flush() {
  if (DataManager::Exists()) DataManager::instance->SaveLooked();
}

void LookRecorder::OnDisable() { Flush(); }

void LookRecorder::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void LookRecorder::OnApplicationQuit() { Flush(); }

const LookedGrid* LookRecorder::Grid() {
  if (!DataManager::Exists() || DataManager::instance->looked.empty()) return nullptr;
  return &DataManager::instance->looked;
}

engine::Rect LookRecorder::OpenRect() {
  if (!CameraControl::Exists()) return {};
  const CameraControl& control = *CameraControl::instance;
  // Until the camera has finite limits and a rectangle with a positive area, the result is empty.
  if (!std::isfinite(control.mapMinX) || control.clamp.width <= 0 || control.clamp.height <= 0) return {};
  return control.clamp;
}

float LookRecorder::LookedShare() {
  const LookedGrid* grid = Grid();
  const engine::Rect open = OpenRect();
  if (!grid) return 0;
  // Without an open rectangle the share is taken over the whole grid.
  return grid->SeenShare(open.width > 0 ? open : grid->area);
}
