/*
 * Starts tweens on widget fields by giving the shared tweener a target, a property key, a getter,
 * a setter, an end value and a duration. The lambdas hold the widget by plain reference, so they
 * may run only while it exists.
 */
#include "platform/ui/UiTweens.h"

#include "platform/Engine.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Fades everything under the group's node. At zero nothing there is drawn, yet it still takes
// fingers while blocksRaycasts is set.
Tween& FadeTo(FadeGroup& g, float alpha, float duration) {
  return Tweens().To(
      g, property::kAlpha, std::function<float()>([&g] { return g.alpha; }),
      std::function<void(float)>([&g](float a) { g.alpha = a; }), alpha, duration);
}

Tween& FillTo(Image& image, float amount, float duration) {
  return Tweens().To(
      image, property::kFillAmount, std::function<float()>([&image] { return image.fillAmount; }),
      std::function<void(float)>([&image](float a) { image.fillAmount = a; }), amount, duration);
}

// The setter replaces the whole colour, alpha included.
Tween& ColorTo(Graphic& graphic, Color color, float duration) {
  return Tweens().To(
      graphic, property::kColor, std::function<Color()>([&graphic] { return graphic.color; }),
      std::function<void(Color)>([&graphic](Color c) { graphic.color = c; }), color, duration);
}

// Moves the layout position, leaving localPosition free for a shake at the same time.
Tween& AnchorMove(RectTransform& rect, Vec2 to, float duration) {
  return Tweens().To(
      rect, property::kAnchoredPosition, std::function<Vec2()>([&rect] { return rect.anchoredPosition; }),
      std::function<void(Vec2)>([&rect](Vec2 p) { rect.anchoredPosition = p; }), to, duration);
}

// The rectangle grows about its pivot. The end value is a sizeDelta, which equals the final size
// only where the anchors coincide.
Tween& SizeTo(RectTransform& rect, Vec2 to, float duration) {
  return Tweens().To(
      rect, property::Custom(0), std::function<Vec2()>([&rect] { return rect.sizeDelta; }),
      std::function<void(Vec2)>([&rect](Vec2 s) { rect.sizeDelta = s; }), to, duration);
}

}  // namespace engine
