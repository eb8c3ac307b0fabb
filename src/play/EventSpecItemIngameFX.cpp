/*
 * Leaves the item's flight and landing to item_flight, supplying the target point through a
 * callback.
 */
#include "play/EventSpecItemIngameFX.h"

#include "platform/ui/RectTransform.h"
#include "play/ItemFlight.h"

void EventSpecItemIngameFX::Setup(const std::string& picture) {
  // The callback captures this, so it must not run once the component is gone.
  item_flight::FlyToScreen(*this, imgItem.get(), picture, layout.get(), kEndScale, kFlightTime,
                           [this] { return DestinationOnScreen(); });
}

void EventSpecItemIngameFX::Reset() { item_flight::Land(node(), layout.get()); }

std::optional<engine::Vec2> EventSpecItemIngameFX::DestinationOnScreen() const {
  const auto* rect = destination ? destination->GetComponent<engine::RectTransform>() : nullptr;
  // Also taken when the destination node exists but has no RectTransform.
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
}
