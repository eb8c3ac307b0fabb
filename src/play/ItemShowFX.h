#pragma once
// The picture of a found item that pops up at the tap and flies to the find list. It lives
// in the effects layer, drawn by the effects camera in world units.
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

class ItemShowFX : public engine::Component {
public:
  static constexpr float kEndScale = 1;
  static constexpr float kFlightTime = 1;

  engine::Weak<engine::SpriteRenderer> imgItem;
  engine::Weak<engine::Node> layout;  // the visible part, active only in flight

  // The spawner has already placed the picture where the item was found.
  void Setup(const std::string& picture);
  void Reset();
};
