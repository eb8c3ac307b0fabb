#pragma once
// The seasonal event's item that shows up in a level: it pops where it dropped and flies
// to the play screen's home button, in the effects layer like a found item.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

class EventSpecItemIngameFX : public engine::Component {
public:
  static constexpr float kEndScale = 1;
  static constexpr float kFlightTime = 0.8f;

  engine::Weak<engine::SpriteRenderer> imgItem;
  engine::Weak<engine::Node> layout;  // the visible part, active only in flight
  // The play screen's home button, set by whoever spawns the item; without one the item
  // lands where it popped.
  engine::Weak<engine::Node> destination;

  // The spawner has already placed the picture where the item dropped.
  void Setup(const std::string& picture);
  void Reset();

private:
  std::optional<engine::Vec2> DestinationOnScreen() const;
};
