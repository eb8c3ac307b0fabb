#pragma once
// The home screen's fit to the device's shape: its bottom bar moves by a share of the game
// manager's `delta` when the scene starts.
#include "platform/Node.h"

class UIScaleIpad;

// Puts the home's UIScaleIpad on `panelBot` (a node with a RectTransform) and points it there.
UIScaleIpad& AttachHomeScaling(engine::Node& panelBot);
