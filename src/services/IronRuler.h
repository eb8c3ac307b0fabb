#pragma once
// The first launch's privacy-consent controller: it runs by itself when the boot scene
// starts it (anywhere else it destroys itself), asks the player's region, shows the consent
// panel with that region's wording and stores the answer under "IronRuler". It is kept
// across scenes until a level starts, which destroys it.
#include "services/ConsentController.h"

class IronRuler : public ConsentController<IronRuler> {
public:
  static constexpr const char* kStoredKey = "IronRuler";
  static constexpr const char* kPolicyPath = "/policy/";

  IronRuler() { isDontDestroy = true; }

  void Start() override;
  // The first "read" button, which does nothing.
  void Btn_Ruler1() {}
};
