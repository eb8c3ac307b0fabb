#pragma once
// The boot scene's visible part and its lasting sound service.
#include "platform/Node.h"
#include "platform/Scene.h"

class LoadScene;
class SoundManager;

// A full-screen canvas with the game's title, a panel holding the loading bar
// "imgFillLoading", and the boot controller on the canvas.
LoadScene& BuildBootScreen(engine::Scene& scene);

// The sound service on `node`; it is kept across scenes.
SoundManager& AddSoundManager(engine::Node& node);
