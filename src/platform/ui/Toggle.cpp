/*
 * Turns clicks on the node's button into an on/off state, mirrored by the check mark.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Button.h"

namespace engine {

void Toggle::Awake() {
  Set(isOn);
  if (Button* button = node().GetComponent<Button>()) {
    // Held weakly because the button's listener can outlast this toggle.
    const Weak<Toggle> self(this);
    button->AddListener([self] {
      if (self) self->Set(!self->isOn);
    });
  }
}

void Toggle::Set(bool on) {
  isOn = on;
  if (checkmark) checkmark->SetActive(on);
}

}  // namespace engine
