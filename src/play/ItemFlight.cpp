#include "play/ItemFlight.h"

#include <utility>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ObjectPool.h"
#include "platform/Tween.h"
#include "state/GameConfig.h"

namespace item_flight {

void Start(engine::Component& fx, engine::Node* layout, Plan plan, std::function<void()> landed) {
  engine::Node& node = fx.node();
  node.localScale = {1, 1, 1};
  if (layout) layout->SetActive(true);
  engine::Weak<engine::Component> owner(fx);
  engine::Tweens()
      .PunchScale(node, {kPunch, kPunch, kPunch}, kPunchTime, 1, kPunchElasticity)
      .SetId(kPunchId)
      .SetLink(fx)
      .OnComplete([owner, plan = std::move(plan), landed = std::move(landed)] {
        if (!owner) return;
        engine::Node& n = owner->node();
        engine::Tweens().Scale(n, plan.endScale, kSettleTime).SetLink(*owner);
        const std::optional<engine::Vec3> to = plan.destination ? plan.destination() : std::nullopt;
        engine::Tweens().Move(n, to.value_or(n.position()), plan.flightTime).SetLink(*owner).OnComplete(landed);
      });
}

void Land(engine::Node& fxNode, engine::Node* layout) {
  if (layout) layout->SetActive(false);
  engine::Engine::Current().pool().Despawn(fxNode);
  fxNode.localScale = {kPooledScale, kPooledScale, kPooledScale};
}

std::optional<engine::Vec3> ScreenToEffectsWorld(engine::Vec2 screen, float z) {
  engine::Camera* camera = nullptr;
  if (GameConfig::Exists() && GameConfig::instance->cameraFX)
    camera = GameConfig::instance->cameraFX->GetComponent<engine::Camera>();
  if (!camera || !camera->isActiveAndEnabled()) camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  world.z = z;
  return world;
}

void FlyToScreen(engine::Component& fx, engine::SpriteRenderer* picture, const std::string& pictureName,
                 engine::Node* layout, float endScale, float flightTime,
                 std::function<std::optional<engine::Vec2>()> screenTarget) {
  if (picture) {
    picture->SetPicture(pictureName);
    picture->SetEnabled(true);
  }
  Plan plan;
  plan.endScale = endScale;
  plan.flightTime = flightTime;
  engine::Node& node = fx.node();
  plan.destination = [&node, target = std::move(screenTarget)]() -> std::optional<engine::Vec3> {
    const std::optional<engine::Vec2> screen = target();
    if (!screen) return std::nullopt;
    return ScreenToEffectsWorld(*screen, node.position().z);
  };
  engine::Weak<engine::Node> weakLayout(layout);
  Start(fx, layout, std::move(plan), [&node, weakLayout] { Land(node, weakLayout.get()); });
}

}  // namespace item_flight
