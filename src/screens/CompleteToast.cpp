/*
 * Plays the toast from tweens started together on enabling, the fade being delayed until the pop
 * and the hold are over.
 */
#include "screens/CompleteToast.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiTweens.h"

void CompleteToast::OnEnable() {
  engine::Node& self = node();
  engine::FadeGroup* group = self.GetComponent<engine::FadeGroup>();
  if (group) group->alpha = 1;
  self.localScale = {0.6f, 0.6f, 1};
  engine::Tweens().Scale(self, {1, 1, 1}, kPopSeconds).SetEase(engine::Ease::OutBack).SetLink(*this);
  if (!group) return;
  // The fade starts at 0.2 + 0.45 = 0.65 seconds and ends at 0.95.
  engine::FadeTo(*group, 0, kFadeSeconds).SetDelay(kPopSeconds + kHoldSeconds).SetLink(*this).OnComplete([this] {
    OnCompleteToast();
  });
}

void CompleteToast::OnCompleteToast() { node().SetActive(false); }
