#pragma once
// Until the home screen arrives, "home" sends the player on to the furthest unlocked classic
// map. When the last map could not be opened it stops on a small screen instead, so a broken
// map never loops the player through loads.
#include "platform/Scene.h"

void BuildHomeStandIn(engine::Scene& scene);
