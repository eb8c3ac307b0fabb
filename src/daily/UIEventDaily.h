#pragma once
// The daily event's run clock in a level: the seconds played across the run's five maps,
// its stars and its progress markers. It does not count the first 2 seconds of each map's
// scene, and stands still while the run is paused (a popup covers the level) and once a
// level is won; both are announced to it.
#include <string>
#include <vector>

#include "platform/Announce.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class UIEventDaily : public engine::SceneSingleton<UIEventDaily> {
public:
  static constexpr float kStartDelay = 2;
  static constexpr float kMarkerY = -5;
  static constexpr float kReachedScale = 1.15f;

  engine::Weak<engine::Text> txtTimePlayed;
  engine::Weak<engine::Node> objTimePlayed;
  std::vector<engine::Weak<engine::Node>> stars;
  engine::Weak<engine::RectTransform> objFullProgress;
  std::string imgLocationProgress;  // the marker template
  engine::Picture sprUnlockProgress;
  bool isPlaying = true;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Pause() { isPlaying = false; }
  void Resume() { isPlaying = true; }
  // The stars of the run so far, shown.
  void UpdateStars();

private:
  void UpdateText();
  void BuildMarkers();
  engine::Routine Tick();
  engine::Listening listening_;
};
