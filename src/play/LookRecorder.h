#pragma once
// Records, frame by frame, which cells of the map's looked-at grid lie under the view while
// the player is zoomed in to play (the grid itself is the progress store's, stored with the
// map's record). Sits on the map's camera.
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneSingleton.h"
#include "records/LookedGrid.h"

class LookRecorder : public engine::SceneSingleton<LookRecorder> {
public:
  // Play zoom: zoomed in at least as far as a map opens (the camera's opening size, 5.3);
  // the fly-overs and a zoomed-out sweep show too little of each item to count as looking.
  static constexpr float kPlayZoom = 5.3f + 0.05f;

  engine::Weak<engine::Camera> camera;  // taken from this node when left unset

  void Awake() override;
  void LateUpdate() override;
  // The stored grid catches up when the player leaves, pauses or quits; finds write it too.
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The grid being filled; null before the map's progress is loaded.
  static const LookedGrid* Grid();
  // The part of the map the view may show now (the camera's rectangle); empty before it has one.
  static engine::Rect OpenRect();
  // The share of the open part's cells seen, 0..1.
  static float LookedShare();

  // One frame's record: `view` under the eye for `dt` seconds at orthographic size `size`.
  static void RecordFrame(LookedGrid& grid, engine::Rect view, float size, float dt);

private:
  static void Flush();
};
