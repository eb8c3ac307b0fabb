#include "play/EventSpecItemIngameFX.h"

#include "play/ItemFlight.h"

void EventSpecItemIngameFX::Setup(const std::string& picture) {
  item_flight::FlyToScreen(*this, imgItem.get(), picture, layout.get(), kEndScale, kFlightTime,
                           [this] { return HomeButtonScreenPosition(); });
}

void EventSpecItemIngameFX::Reset() { item_flight::Land(node(), layout.get()); }

// The play screen's home button gives its screen position here.
std::optional<engine::Vec2> EventSpecItemIngameFX::HomeButtonScreenPosition() const { return std::nullopt; }
