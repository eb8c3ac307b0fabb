/*
 * Keeps the click listeners, decides whether a click is allowed, and sizes the touch area.
 * AddListener records each token beside its subscription, and both removal methods keep the two in
 * step.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/FadeGroup.h"

namespace engine {

ListenerToken Button::AddListener(std::function<void()> listener) {
  const ListenerToken t = onClick_.Subscribe(std::move(listener));
  tokens_.push_back(t);
  return t;
}

void Button::RemoveListener(ListenerToken token) {
  onClick_.Unsubscribe(token);
  std::erase(tokens_, token);
}

void Button::RemoveAllListeners() {
  // Tokens are the only handle on the subscriptions, so the list is cleared only after each has
  // been unsubscribed.
  for (ListenerToken t : tokens_) onClick_.Unsubscribe(t);
  tokens_.clear();
}

bool Button::IsInteractable() const {
  return interactable && enabled() && !IsPendingDestroy() && node().activeInHierarchy() &&
         GroupsAllowInteraction(node());
}

Rect Button::TouchArea(Rect rect) const {
  if (rect.width >= kMinSize && rect.height >= kMinSize) return rect;
  if (!warnedSize_) {
    warnedSize_ = true;
    Log::Warning("Button \"" + node().name + "\" is " + std::to_string(static_cast<int>(rect.width)) + " x " +
                 std::to_string(static_cast<int>(rect.height)) + " units, smaller than a thumb; its touch area is " +
                 "grown to " + std::to_string(static_cast<int>(kMinSize)) + " x " +
                 std::to_string(static_cast<int>(kMinSize)));
  }
  // Only the short side grows, evenly about the centre: 60 x 120 centred on (100, 100) becomes 96
  // x 120 with its corner at (52, 40).
  const float w = std::max(rect.width, kMinSize), h = std::max(rect.height, kMinSize);
  const Vec2 c = rect.center();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
