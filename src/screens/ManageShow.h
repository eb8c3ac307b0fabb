#pragma once
// On an overlay that wants the whole screen: while its node is enabled the in-game
// screen's top and bottom halves are hidden, and they come back when it goes.
#include "platform/Component.h"

class ManageShow : public engine::Component {
public:
  void OnEnable() override;
  void OnDisable() override;
};
