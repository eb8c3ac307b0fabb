#pragma once
// The settings panel as the home scene places it: hidden until its Show, with the three
// switches, the links, the consent button and the debug date controls, and its comfort page.
#include "platform/Node.h"

class PanelSetting;

PanelSetting& BuildSettingsPanel(engine::Node& screen);
