#pragma once
// A button: a finger that goes down and lifts on it clicks it, and every listener runs.
// While it is held it looks pressed (darker and a little smaller); while it is not
// interactable (its own flag, or a fade group above it) it looks dimmed and ignores
// fingers. The node's rectangle is its touch area, grown to at least kMinSize units
// each way (with a warning once) so no button is too small for a thumb.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Notification.h"

namespace engine {

class Button : public Component {
public:
  static constexpr float kMinSize = 96;

  bool interactable = true;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};
  float pressedScale = 0.94f;

  // The token removes the listener again; listeners may add and remove while clicked.
  ListenerToken AddListener(std::function<void()> listener);
  void RemoveListener(ListenerToken token);
  void RemoveAllListeners();
  std::size_t listenerCount() const { return onClick_.size(); }
  // Runs every listener, as a click does, whether or not it is interactable.
  void Invoke() { onClick_.Notify(); }

  // Its own flag, enabled and active, and every fade group above it allowing it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The touch area in the node's units, from its rectangle.
  Rect TouchArea(Rect rect) const;

  // For the event system: the pressed look follows the finger on and off the button.
  void SetPressed(bool pressed) { pressed_ = pressed; }

  void OnDisable() override { pressed_ = false; }

private:
  Notification<> onClick_;
  std::vector<ListenerToken> tokens_;
  bool pressed_ = false;
  mutable bool warnedSize_ = false;
};

}  // namespace engine
