#pragma once
// While the bottom strip is hidden, a compact copy of the progress bar (and, in timed
// play, the time left) takes its place.
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "records/GameMode.h"

class UIQuickProgress : public engine::Component {
public:
  static constexpr float kFadeFrom = 0.1f;
  static constexpr float kFadeTime = 1.5f;

  engine::Weak<engine::Text> txtProgress;
  engine::Weak<engine::Image> imgProgress;
  engine::Weak<engine::Text> txtTime;
  engine::Weak<engine::FadeGroup> cg;
  engine::Weak<engine::Node> panelProgress;  // the play screen's progress bar: its label and filled image are copied
  engine::Weak<engine::RectTransform> rectTranHideTime;
  // In the daily event the run clock's time label, copied as it shows; set with that clock.
  engine::Weak<engine::Text> txtDailyTimePlayed;
  GameMode crMode = GameMode::NONE;

  void Start() override;
  void Update() override;

  void ShowUIQuickProgress();
  void HideUIQuickProgress();

  // Seconds as "mm:ss"; minutes are not cut at 60 (3600 s is "60:00").
  static std::string FormatTime(int seconds);

private:
  bool IsWin() const;
  int TimerRemainingSeconds() const;
  std::string DailyPlayedTimeText() const;

  engine::Weak<engine::RectTransform> rect_;
  // The play screen shows and hides this as it hides and shows its bottom strip.
  bool stripShown_ = true;
};
