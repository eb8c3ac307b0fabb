/*
 * Thins out one area's clouds through a chain of alpha tweens, each stage started by the end of
 * the one before, and finally switches the cloud object off. Fade returns null for a missing cloud
 * and Then goes straight on, so a gap shortens the chain instead of stopping it.
 * AttachCloudsControl fills the references the chain reads.
 */
#include "play/CloudsControl.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace {

engine::Tween* Fade(const engine::Weak<engine::Renderer>& cloud, float alpha, float seconds) {
  engine::Renderer* s = cloud.get();
  if (!s) return nullptr;
  return &engine::Tweens().To(
      *s, engine::property::kAlpha, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, seconds);
}

// Runs `next` when the fade ends, or at once when there was no cloud to fade.
void Then(engine::Tween* fade, const engine::Object& owner, std::function<void()> next) {
  if (fade) {
    fade->SetLink(owner).OnComplete(std::move(next));
  } else {
    next();
  }
}

}  // namespace

// With all three named clouds the awaited stages take 1.3 + 0.6 + 0.3 + 0.3 = 2.5 seconds; with
// none of them the object goes off at once.
void CloudsControl::CloudActive() {
  engine::Weak<CloudsControl> self(this);
  Then(Fade(cloud1, 0.4f, 1.3f), *this, [self] {
    if (!self) return;
    Then(Fade(self->cloud2, 0.5f, 0.6f), *self, [self] {
      if (!self) return;
      // Fades outside Then are not waited for: cloud2 alone times this stage.
      for (const auto& other : self->otherCloud) Fade(other, 0.1f, 0.3f);
      Fade(self->cloud1, 0.f, 0.3f);
      Fade(self->cloud3, 0.5f, 0.2f);
      Then(Fade(self->cloud2, 0.1f, 0.3f), *self, [self] {
        if (!self) return;
        Fade(self->cloud2, 0.f, 0.1f);
        Then(Fade(self->cloud3, 0.f, 0.3f), *self, [self] {
          if (self) self->node().SetActive(false);
        });
      });
    });
  });
}

CloudsControl& AttachCloudsControl(engine::Node& area) {
  if (auto* existing = area.GetComponent<CloudsControl>()) return *existing;
  auto& control = area.AddComponent<CloudsControl>();
  for (const auto& child : area.children()) {
    auto* drawer = child->GetComponent<engine::Renderer>();
    if (!drawer) continue;
    if (child->name == "cloud1") {
      control.cloud1 = drawer;
    } else if (child->name == "cloud2") {
      control.cloud2 = drawer;
    } else if (child->name == "cloud3") {
      control.cloud3 = drawer;
    } else {
      control.otherCloud.emplace_back(drawer);
    }
  }
  return control;
}
