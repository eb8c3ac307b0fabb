#pragma once
// A claim's picture flying across the seasonal event screen: a special item to the balance
// (isSock), or a reward's picture to the reward list's corner. It pops, travels while it
// settles, and goes back to the pool on landing.
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

class EventItemFX : public engine::Component {
public:
  static constexpr float kSockEndScale = 0.8f;
  static constexpr float kRewardEndScale = 1;
  static constexpr float kFlightTime = 1;

  engine::Weak<engine::Image> imgItem;
  engine::Weak<engine::Node> layout;  // the visible part, active only in flight
  engine::Weak<engine::Node> destination;  // set by the spawner; none: it lands where it popped

  // The spawner has already placed it at the start.
  void Setup(const std::string& picture, bool isSock);
  void Reset();
};

// Spawns `trail` under `canvas` at the centre of `from`, flying `picture` to `to`; false
// when any of them is missing.
bool FlyEventTrail(const std::string& trail, engine::Node* canvas, const engine::Node* from, engine::Node* to,
                   const std::string& picture, bool isSock);
