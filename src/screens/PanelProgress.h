#pragma once
// The level's progress bar on the in-game screen. When it fills, its punch hands the
// level to the win of the mode being played: the one place a completed level becomes a win.
#include "platform/Object.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PanelProgress : public engine::SceneSingleton<PanelProgress> {
public:
  static constexpr float kPunchSeconds = 1;

  engine::Weak<engine::Image> imgProgress;  // filled horizontally
  engine::Weak<engine::Text> txtProgress;

  // Redraws from the progress store; a full bar punches and then starts the win.
  void Refresh();

private:
  bool punching_ = false;
};
