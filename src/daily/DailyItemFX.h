#pragma once
// A claimed reward's picture flying from its day to the daily collection point: it pops,
// then travels while it settles, and goes back to the pool on landing.
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

class DailyItemFX : public engine::Component {
public:
  static constexpr float kEndScale = 1;
  static constexpr float kFlightTime = 1;

  engine::Weak<engine::Image> imgItem;
  engine::Weak<engine::Node> layout;  // the visible part, active only in flight

  // The spawner has already placed it at the start.
  void Setup(const std::string& picture);
  void Reset();
};

class SpriteHolder;

// Spawns the home screen's reward trail (DailyConfig's template, in its canvas) at the
// picture `from` shows, carrying that picture; false when the screen has no trail.
bool FlyDailyTrail(const SpriteHolder& from);
