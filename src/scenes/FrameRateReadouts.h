#pragma once
// The two frame-rate readouts (`spyglass play --fps`): the draggable HUDFPS window at the
// top left and the FPSScript label at the top right, on a canvas of their own that draws
// over every screen and is kept across scene changes.
#include "platform/Scene.h"

// Builds them as a root of `scene` (the persistent scene, for the whole run).
engine::Node& BuildFrameRateReadouts(engine::Scene& scene);
