#pragma once
// A finger down and up on the middle of a button's rectangle, as a player presses it.
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

// False when the node is not shown, holds no button, or something else took the finger.
inline bool PressButton(engine::Engine& engine, engine::Node* node) {
  engine::Button* button = node && node->activeInHierarchy() ? node->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  const engine::Vec2 at = node->GetComponent<engine::RectTransform>()->screenRect().center();
  bool clicked = false;
  const engine::ListenerToken token = button->AddListener([&clicked] { clicked = true; });
  const engine::Weak<engine::Button> alive(button);  // the press may take its screen away
  engine::Input().FingerDown(0, at);
  engine.Frame();
  engine::Input().FingerUp(0, at);
  engine.Frame();
  if (alive) alive->RemoveListener(token);
  return clicked;
}

}  // namespace testing_support
