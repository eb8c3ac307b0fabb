/*
 * Covers the screen while something changes behind it. ShowOn fades the cover in, waits, runs the
 * callback and leaves the cover up; Show runs its callback once covered and then calls Reveal to
 * fade out. Without a cover both run the callback at once, so the change still happens. One
 * instance is kept across scene loads.
 */
#include "screens/ScreenSwitch.h"

#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UiTweens.h"
#include "state/GameConfig.h"

void ScreenSwitch::Start() {
  // A later copy destroys itself, so the first one stays in charge.
  if (ins && ins.get() != this) {
    engine::Destroy(node());
    return;
  }
  ins = this;
  engine::Scenes().DontDestroyOnLoad(node());
}

void ScreenSwitch::PlayDecoration() {
  engine::Node* deco = objAnim.get();
  // A loop still running is left alone; a second one would move the same node from wherever it
  // then stood.
  if (!deco || (transAnim && transAnim->active())) return;
  transAnim = &engine::Tweens()
                   .LocalMoveX(*deco, deco->position().x + kDecorationTravel, kDecorationSeconds)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Restart);
}

void ScreenSwitch::ShowOn(std::function<void()> callback) {
  if (engine::Node* deco = objAnim.get()) deco->SetActive(true);
  PlayDecoration();
  engine::FadeGroup* cover = group.get();
  if (!cover) {
    if (callback) callback();
    return;
  }
  cover->node().SetActive(true);
  // A fade-out still running from Reveal would pull the alpha down and, at its end, hide the cover
  // again.
  engine::Tweens().Kill(*cover);
  cover->alpha = 0;
  cover->blocksRaycasts = true;
  engine::Weak<ScreenSwitch> self(this);
  engine::FadeTo(*cover, 1, 0.3f).SetEase(engine::Ease::Linear).SetLink(*this).OnComplete([self, callback] {
    if (!self) return;
    // With the 0.3 second fade before it, the callback comes about 1.3 seconds after the call.
    engine::Tweens().DelayedCall(1, [callback] {
      if (callback) callback();
    }).SetLink(*self);
  });
}

void ScreenSwitch::Show(std::function<void()> callback, float alpha, bool isShowAnim) {
  if (engine::Node* deco = objAnim.get()) deco->SetActive(isShowAnim);
  engine::FadeGroup* cover = group.get();
  if (!cover) {
    if (callback) callback();
    return;
  }
  cover->node().SetActive(true);
  cover->blocksRaycasts = true;
  PlayDecoration();
  cover->alpha = alpha;
  engine::Weak<ScreenSwitch> self(this);
  auto proceed = [self, callback = std::move(callback)] {
    if (callback) callback();
    // Checked after the callback, which may itself have destroyed this component.
    if (self) self->Reveal();
  };
  // From 0.9 up the screen counts as covered and the callback runs before Show returns; an alpha
  // of 0 takes a 0.45 second fade first.
  if (alpha < 0.9f) {
    engine::FadeTo(*cover, 1, 0.45f).SetLink(*this).OnComplete(std::move(proceed));
  } else {
    proceed();
  }
}

void ScreenSwitch::Reveal() {
  engine::FadeGroup* cover = group.get();
  if (!cover) return;
  engine::Weak<engine::FadeGroup> fading(cover);
  engine::FadeTo(*cover, 0, 0.5f).SetLink(*this).OnComplete([fading] {
    if (!fading) return;
    // Touches stay blocked until the fade has ended, so nothing behind a half-clear cover can be
    // pressed.
    fading->blocksRaycasts = false;
    fading->node().SetActive(false);
  });
}

void ScreenSwitch::ShowHideUI() {
  engine::Node* container = GameConfig::Exists() ? GameConfig::instance->uiContainer.get() : nullptr;
  if (container) {
    std::vector<engine::FadeGroup*> groups;
    container->GetComponentsInChildren(groups, true);
    // Each group is set to fully clear or fully opaque, so a partial alpha is not restored by the
    // second call.
    for (engine::FadeGroup* g : groups) g->alpha = isShow ? 0.f : 1.f;
  }
  isShow = !isShow;
}
