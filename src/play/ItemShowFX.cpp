#include "play/ItemShowFX.h"

#include "play/ItemFlight.h"
#include "play/ScrollControl.h"

void ItemShowFX::Setup(const std::string& picture) {
  if (imgItem) {
    imgItem->SetPicture(picture);
    imgItem->SetEnabled(true);
  }
  item_flight::Plan plan;
  plan.endScale = kEndScale;
  plan.flightTime = kFlightTime;
  plan.destination = [this]() -> std::optional<engine::Vec3> {
    if (!ScrollControl::Exists()) return std::nullopt;
    return item_flight::ScreenToEffectsWorld(ScrollControl::instance->ScreenPosition(), node().position().z);
  };
  item_flight::Start(*this, layout.get(), std::move(plan), [this] { Reset(); });
}

void ItemShowFX::Reset() { item_flight::Land(node(), layout.get()); }
