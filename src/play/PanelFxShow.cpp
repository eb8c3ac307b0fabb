/*
 * Ends the level intro: it runs the scene's callback, then opens the mode's tutorial panel while
 * that mode's key is not yet stored.
 */
#include "play/PanelFxShow.h"

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

void PanelFxShow::EventClose() {
  if (OnComplete) OnComplete();
  const GameMode mode = GameManager::Exists() ? GameManager::instance->currentMode : GameMode::NONE;
  engine::KeyValueStore& store = engine::Prefs();
  if (mode == GameMode::PAIR && !store.HasKey(MyConst::KEY_1st_PAIR) && panelTutPair) {
    panelTutPair->SetActive(true);
    // Stored only once the panel exists and opens; the CLASSIC branch below reads its key without
    // writing it.
    store.SetString(MyConst::KEY_1st_PAIR, "done");
  }
  // The classic introduction: its button starts the tutorial's first step.
  if (mode == GameMode::CLASSIC && !store.HasKey(MyConst::KEY_1st_CLASSIC) && panelTutClassic)
    panelTutClassic->SetActive(true);
  node().SetActive(false);
}
