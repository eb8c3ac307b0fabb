#pragma once
// The level-intro effect panel. When its effect ends it closes, and on the first CLASSIC
// or PAIR level ever played that is when the mode's tutorial starts.
#include <functional>

#include "platform/Component.h"
#include "platform/Node.h"

class PanelFxShow : public engine::Component {
public:
  std::function<void()> OnComplete;  // wired by the scene; may be empty

  // Called by the intro effect when it ends.
  void EventClose();

private:
  // Hand-overs to the tutorials, which do not exist yet; until then there is no panel to show.
  engine::Node* PairTutorialPanel() const;
  bool PlayScreenExists() const;
  void ShowClassicTutorial();
};
