/*
 * Sends the picture of a found item on its flight to the screen position of the find list and
 * lands it again on reset.
 */
#include "play/ItemShowFX.h"

#include "play/ItemFlight.h"
#include "play/ScrollControl.h"

void ItemShowFX::Setup(const std::string& picture) {
  item_flight::FlyToScreen(*this, imgItem.get(), picture, layout.get(), kEndScale, kFlightTime,
                           []() -> std::optional<engine::Vec2> {
                             // With no list in the scene the target is empty.
                             if (!ScrollControl::Exists()) return std::nullopt;
                             return ScrollControl::instance->ScreenPosition();
                           });
}

void ItemShowFX::Reset() { item_flight::Land(node(), layout.get()); }
