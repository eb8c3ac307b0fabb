/*
 * Flies a pooled picture across the event screen. FlyEventTrail spawns the node, centres it on the
 * source and hands over the destination; Setup then chains the tweens, a punch followed by a scale
 * and a move together, and the end of the move calls Reset, which returns the node to the pool.
 */
#include "daily/EventItemFX.h"

#include <optional>

#include "platform/Engine.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "play/ItemFlight.h"

namespace {

// The offset from `node`'s centre to `target`'s, in the units `node` moves in (its parent's).
std::optional<engine::Vec3> LocalTarget(const engine::Node& node, const engine::Node& target) {
  // Both centres are measured in the parent's frame and only their difference is added, so the
  // pivot does not matter: centres at x 10 and 50 with localPosition.x 3 give 43.
  const auto* rect = target.GetComponent<engine::RectTransform>();
  const auto* own = node.GetComponent<engine::RectTransform>();
  engine::UiFrame frame;
  engine::Vec2 to, from;
  if (!rect || !own || !node.parent() || !engine::FrameOf(*node.parent(), frame) ||
      !frame.ScreenToLocal(rect->screenRect().center(), to) || !frame.ScreenToLocal(own->screenRect().center(), from))
    return std::nullopt;
  return node.localPosition + engine::Vec3{to.x - from.x, to.y - from.y, 0};
}

}  // namespace

void EventItemFX::Setup(const std::string& picture, bool isSock) {
  using namespace item_flight;
  engine::Node& self = node();
  // Undoes the pooled scale that Reset leaves on the node; the punch must start from full size.
  self.localScale = {1, 1, 1};
  if (imgItem) imgItem->SetPicture(picture);
  if (layout) layout->SetActive(true);
  const float endScale = isSock ? kSockEndScale : kRewardEndScale;
  // The callbacks hold a weak reference because the component may be gone by the time a tween
  // completes.
  const engine::Weak<EventItemFX> owner(this);
  engine::Tweens()
      .PunchScale(self, {kPunch, kPunch, kPunch}, kPunchTime, 1, kPunchElasticity)
      .SetId(kPunchId)
      .SetLink(*this)
      .OnComplete([owner, endScale] {
        if (!owner) return;
        engine::Node& n = owner->node();
        engine::Tweens().Scale(n, endScale, kSettleTime).SetLink(*owner);
        // Measured after the pop, not at spawn, so a destination that moved meanwhile is still
        // hit.
        const std::optional<engine::Vec3> to = owner->destination ? LocalTarget(n, *owner->destination) : std::nullopt;
        // Without a target the move goes to the node's own position; it still has to run, since
        // its completion is what calls Reset.
        engine::Tweens().LocalMove(n, to.value_or(n.localPosition), kFlightTime).SetLink(*owner).OnComplete([owner] {
          if (owner) owner->Reset();
        });
      });
}

void EventItemFX::Reset() {
  if (layout) layout->SetActive(false);
  engine::Node& self = node();
  engine::Engine::Current().pool().Despawn(self);
  self.localScale = {item_flight::kPooledScale, item_flight::kPooledScale, item_flight::kPooledScale};
}

bool FlyEventTrail(const std::string& trail, engine::Node* canvas, const engine::Node* from, engine::Node* to,
                   const std::string& picture, bool isSock) {
  const engine::Template* t = trail.empty() ? nullptr : engine::Engine::Current().templates().Find(trail);
  if (!t || !canvas || !from) return false;
  engine::Node& fx = engine::Engine::Current().pool().Spawn(*t, {}, 0, canvas);
  auto* rect = fx.GetComponent<engine::RectTransform>();
  const auto* start = from->GetComponent<engine::RectTransform>();
  engine::UiFrame frame;
  engine::Vec2 at, origin;
  if (rect && start && engine::FrameOf(*canvas, frame) && frame.ScreenToLocal(start->screenRect().center(), at)) {
    // With anchors centred and offsets zeroed, the rect's measured centre shows where the local
    // origin falls; the source's centre minus that is the position needed.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    fx.localPosition = {};
    if (frame.ScreenToLocal(rect->screenRect().center(), origin)) fx.localPosition = {at.x - origin.x, at.y - origin.y, 0};
  }
  auto* item = fx.GetComponent<EventItemFX>();
  if (!item) return false;
  // A null `to` is allowed and leaves the destination empty.
  item->destination = engine::Weak<engine::Node>(to);
  item->Setup(picture, isSock);
  return true;
}
