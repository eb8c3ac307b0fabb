#pragma once
// The daily event's run clock in a level: the seconds played across the run's five maps,
// its stars and its progress markers. It stands still while the run is paused (a popup
// covers the level) and once a level is won; both are announced to it.
#include "platform/Announce.h"
#include "platform/SceneSingleton.h"

class UIEventDaily : public engine::SceneSingleton<UIEventDaily> {
public:
  bool isPlaying = true;

  void OnEnable() override;
  void OnDisable() override;

  void Pause() { isPlaying = false; }
  void Resume() { isPlaying = true; }

private:
  engine::Listening listening_;
};
