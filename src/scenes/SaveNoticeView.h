#pragma once
// The save notices' view (screens/SaveNotice.h), the same on the home and in-game screens:
// two banners across the top of the canvas, `fromTop` units down, over everything built
// before them.
#include "platform/Node.h"

void BuildSaveNotice(engine::Node& canvas, float fromTop);
