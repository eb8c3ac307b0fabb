/*
 * Starts the consent flow in the boot scene only; with another or no active scene, the node goes.
 */
#include "services/IronRuler.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "state/MyConst.h"

void IronRuler::Start() {
  const engine::Scene* active = engine::Scenes().activeScene();
  if (!active || active->buildIndex() != MyConst::SCENE_LOAD) {
    engine::Destroy(node());
    return;
  }
  StartRoutine(StartUp(false));
}
