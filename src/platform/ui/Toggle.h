#pragma once
// A check box: a click on the button of its node turns it on or off, and its check mark
// shows while it is on.
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"

namespace engine {

class Toggle : public Component {
public:
  bool isOn = false;
  Weak<Node> checkmark;

  void Awake() override;
  void Set(bool on);
};

}  // namespace engine
