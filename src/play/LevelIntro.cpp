/*
 * Runs the intro banner as one timed routine: pop in, hold, fade, then close the panel on the same
 * node.
 */
#include "play/LevelIntro.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiTweens.h"
#include "play/PanelFxShow.h"

void LevelIntro::Start() { StartRoutine(Play()); }

engine::Routine LevelIntro::Play() {
  engine::Node& self = node();
  self.localScale = {0.6f, 0.6f, 1};
  engine::Tweens().Scale(self, {1, 1, 1}, kPopSeconds).SetEase(engine::Ease::OutBack).SetLink(*this);
  // The tween runs beside the routine, so this wait covers the pop and the hold: 0.35 + 1.2 = 1.55
  // seconds.
  co_await engine::Seconds(kPopSeconds + kHoldSeconds);
  if (auto* group = self.GetComponent<engine::FadeGroup>()) engine::FadeTo(*group, 0, kFadeSeconds).SetLink(*this);
  co_await engine::Seconds(kFadeSeconds);
  if (auto* panel = self.GetComponent<PanelFxShow>()) panel->EventClose();
}
