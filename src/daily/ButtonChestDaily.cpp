/*
 * Swings the chest between -6 and 6 degrees while its glow is on, then stops and straightens it.
 */
#include "daily/ButtonChestDaily.h"

#include "platform/Engine.h"
#include "platform/Tween.h"

void ButtonChestDaily::ActiveGlow() {
  if (imgGlow) imgGlow->SetActive(true);
  // A repeated call must not start a second endless tween on the same rotation.
  if (glowing_) return;
  glowing_ = true;
  const engine::Weak<engine::Node> chest(node());
  engine::Tweens()
      .Value(-kShakeDegrees / 2, kShakeDegrees / 2, kShakeSeconds,
             [chest](float degrees) {
               if (chest) chest->localRotation = degrees;
             })
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetLink(*this);
}

void ButtonChestDaily::DeActiveGlow() {
  if (imgGlow) imgGlow->SetActive(false);
  glowing_ = false;
  engine::Tweens().Kill(*this);
  node().localRotation = 0;
}
