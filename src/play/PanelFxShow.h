#pragma once
// The level-intro effect panel. When its effect ends it closes, and on the first CLASSIC
// or PAIR level ever played that is when the mode's tutorial starts.
#include <functional>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"

class PanelFxShow : public engine::Component {
public:
  std::function<void()> OnComplete;  // wired by the scene; may be empty
  // The in-game screen's first-time tutorial panels, set by the scene; either may be missing.
  engine::Weak<engine::Node> panelTutPair, panelTutClassic;

  // Called by the intro effect when it ends.
  void EventClose();
};
