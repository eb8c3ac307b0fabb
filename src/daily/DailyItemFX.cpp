/*
 * Flies a claimed reward's picture from where it is shown to the destination held by DailyConfig.
 * FlyDailyTrail spawns a pooled node under the effects canvas, lays it over the source picture and
 * calls Setup, which punches its scale and then scales and moves it; Reset hands it back to the
 * pool at the end. Positions are compared through the screen, since the nodes involved may have
 * different parents.
 */
#include "daily/DailyItemFX.h"

#include <optional>

#include "daily/DailyConfig.h"
#include "daily/SpriteHolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "play/ItemFlight.h"

namespace {

// Where `target` is, in the units `node` moves in (its parent's).
std::optional<engine::Vec3> LocalTarget(const engine::Node& node, const engine::Node& target) {
  const auto* rect = target.GetComponent<engine::RectTransform>();
  engine::UiFrame frame;
  engine::Vec2 local;
  if (!rect || !node.parent() || !engine::FrameOf(*node.parent(), frame) ||
      !frame.ScreenToLocal(rect->screenRect().center(), local))
    return std::nullopt;
  const auto* own = node.GetComponent<engine::RectTransform>();
  engine::Vec2 at = own ? own->screenRect().center() : engine::Vec2{};
  engine::Vec2 from;
  if (!own || !frame.ScreenToLocal(at, from)) return std::nullopt;
  // Adds the distance between the two centres, so the node's own pivot and anchors do not matter:
  // from a centre at (10, 20) to a target at (110, 50), the local position grows by (100, 30).
  return node.localPosition + engine::Vec3{local.x - from.x, local.y - from.y, 0};
}

}  // namespace

void DailyItemFX::Setup(const std::string& picture) {
  using namespace item_flight;
  engine::Node& self = node();
  // Reset leaves a pooled node at kPooledScale, so full size must be restored before the punch.
  self.localScale = {1, 1, 1};
  if (imgItem) {
    imgItem->SetPicture(picture);
    imgItem->node().SetActive(true);
  }
  if (layout) layout->SetActive(true);
  const engine::Weak<DailyItemFX> owner(this);
  engine::Tweens()
      .PunchScale(self, {kPunch, kPunch, kPunch}, kPunchTime, 1, kPunchElasticity)
      .SetId(kPunchId)
      .SetLink(*this)
      .OnComplete([owner] {
        if (!owner) return;
        engine::Node& n = owner->node();
        engine::Tweens().Scale(n, kEndScale, kSettleTime).SetLink(*owner);
        const engine::Node* destination = DailyConfig::Exists() ? DailyConfig::instance->itemDestination.get() : nullptr;
        // Without a destination that can be measured, the node moves to where it already is. The
        // tween still completes, and so Reset still returns the node to the pool.
        const std::optional<engine::Vec3> to = destination ? LocalTarget(n, *destination) : std::nullopt;
        engine::Tweens().LocalMove(n, to.value_or(n.localPosition), kFlightTime).SetLink(*owner).OnComplete([owner] {
          if (owner) owner->Reset();
        });
      });
}

void DailyItemFX::Reset() {
  if (layout) layout->SetActive(false);
  engine::Log::Info(node().name);
  engine::Node& self = node();
  engine::Engine::Current().pool().Despawn(self);
  self.localScale = {item_flight::kPooledScale, item_flight::kPooledScale, item_flight::kPooledScale};
}

bool FlyDailyTrail(const SpriteHolder& from) {
  const DailyConfig* config = DailyConfig::Exists() ? DailyConfig::instance.get() : nullptr;
  const engine::Template* trail =
      config && !config->fxTrail.empty() ? engine::Engine::Current().templates().Find(config->fxTrail) : nullptr;
  engine::Node* canvas = config ? config->canvasFXTf.get() : nullptr;
  // Both claim paths ignore this result, so a missing template or canvas costs the effect but not
  // the reward.
  if (!trail || !canvas) return false;
  engine::Node& fx = engine::Engine::Current().pool().Spawn(*trail, {}, 0, canvas);
  // From the picture: the trail takes its place on the screen, in the canvas's units.
  auto* start = from.node().GetComponent<engine::RectTransform>();
  auto* rect = fx.GetComponent<engine::RectTransform>();
  engine::UiFrame frame;
  engine::Vec2 local;
  if (start && rect && engine::FrameOf(*canvas, frame) && frame.ScreenToLocal(start->screenRect().center(), local)) {
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    fx.localPosition = {};
    // The centre is measured with the node at zero, then taken off the target, which corrects for
    // an off-centre pivot: a centre at (0, -5) and a target at (40, 60) give a position of (40,
    // 65).
    const engine::Vec2 centre = rect->screenRect().center();
    engine::Vec2 origin;
    if (frame.ScreenToLocal(centre, origin)) fx.localPosition = {local.x - origin.x, local.y - origin.y, 0};
  }
  if (auto* item = fx.GetComponent<DailyItemFX>()) item->Setup(from.GetSprite());
  return true;
}
