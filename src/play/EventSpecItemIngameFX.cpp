#include "play/EventSpecItemIngameFX.h"

#include "play/ItemFlight.h"

void EventSpecItemIngameFX::Setup(const std::string& picture) {
  if (imgItem) {
    imgItem->SetPicture(picture);
    imgItem->SetEnabled(true);
  }
  item_flight::Plan plan;
  plan.endScale = kEndScale;
  plan.flightTime = kFlightTime;
  plan.destination = [this]() -> std::optional<engine::Vec3> {
    const std::optional<engine::Vec2> screen = HomeButtonScreenPosition();
    if (!screen) return std::nullopt;
    return item_flight::ScreenToEffectsWorld(*screen, node().position().z);
  };
  item_flight::Start(*this, layout.get(), std::move(plan), [this] { Reset(); });
}

void EventSpecItemIngameFX::Reset() { item_flight::Land(node(), layout.get()); }

// The play screen's home button gives its screen position here.
std::optional<engine::Vec2> EventSpecItemIngameFX::HomeButtonScreenPosition() const { return std::nullopt; }
