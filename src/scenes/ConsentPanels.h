#pragma once
// The privacy-consent controller of the boot scene with its two panels (GDPR wording, and
// CCPA wording for California), kept across scenes until a level starts; and the second
// controller, which waits for a scene event to call its Setup().
#include "platform/Scene.h"

void BuildConsentPanels(engine::Scene& scene);

// Whether this run's boot asks for consent at all: a launch in the window does; the headless
// driver leaves the controllers out unless told (`sim --consent`), so a script about
// something else never finds a panel over its screen.
struct ConsentSetting {
  bool ask = true;
};
bool ConsentAsked();
