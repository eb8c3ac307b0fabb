#include "scenes/InGameScreen.h"

void BuildLevelEndPanels(UIManager&, engine::Node&) {}
void RegisterPopupTemplates(engine::Templates&) {}
