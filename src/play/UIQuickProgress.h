#pragma once
// While the bottom strip is hidden, a compact copy of the progress bar (and, in timed
// play, the time left) stands in for it.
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
  GameMode crMode = GameMode::NONE;

  void Start() override;
  void Update() override;

  void ShowUIQuickProgress();
  void HideUIQuickProgress();

  // Seconds as "mm:ss"; minutes are not cut at 60 (3600 s is "60:00").
  static std::string FormatTime(int seconds);

private:
  // Hand-overs to owners that do not exist yet; each gives the neutral answer until then.
  bool IsWin() const;               // the level controller's isWin
  bool BottomStripShown() const;    // the play screen's botIsShow
  int TimerRemainingSeconds() const;  // the timer panel's seconds left
  std::string DailyPlayedTimeText() const;  // the daily event's played-time text

  engine::Weak<engine::RectTransform> rect_;
};
