#pragma once
// The settings panel as the home scene places it: hidden until its Show, with the three
// switches, the links, the consent button and the debug date controls.
#include "platform/Node.h"

class PanelSetting;

PanelSetting& BuildSettingsPanel(engine::Node& screen);
