#pragma once
// The second consent controller: the same panels and rules as IronRuler, started only when
// a scene event calls Setup(), storing its answer under "CDPR/CCPA".
#include "services/ConsentController.h"

class CDPR_CCPA : public ConsentController<CDPR_CCPA> {
public:
  static constexpr const char* kStoredKey = "CDPR/CCPA";
  static constexpr const char* kPolicyPath = "/ct-policy.html";

  void Setup() { StartRoutine(StartUp(true)); }
};
