#pragma once
// Announces a newly opened area of a classic map's first level; its button runs the action
// it was shown with (the latest showing's action replaces any earlier one).
#include <functional>

#include "platform/Object.h"
#include "platform/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class PanelNewArea : public engine::Component {
public:
  engine::Weak<engine::Image> imgNewArea;
  engine::Weak<engine::Button> btUnlockNewArea;
};
