#include "play/PanelFxShow.h"

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "screens/UIManager.h"

void PanelFxShow::EventClose() {
  if (OnComplete) OnComplete();
  const GameMode mode = GameManager::Exists() ? GameManager::instance->currentMode : GameMode::NONE;
  engine::KeyValueStore& store = engine::Prefs();
  if (mode == GameMode::PAIR && !store.HasKey(MyConst::KEY_1st_PAIR)) {
    if (engine::Node* panel = PairTutorialPanel()) {
      panel->SetActive(true);
      store.SetString(MyConst::KEY_1st_PAIR, "done");
    }
  }
  if (mode == GameMode::CLASSIC && !store.HasKey(MyConst::KEY_1st_CLASSIC) && PlayScreenExists()) ShowClassicTutorial();
  node().SetActive(false);
}

engine::Node* PanelFxShow::PairTutorialPanel() const {
  return UIManager::Exists() ? UIManager::instance->panelTutPair.get() : nullptr;
}
bool PanelFxShow::PlayScreenExists() const { return UIManager::Exists(); }
void PanelFxShow::ShowClassicTutorial() { UIManager::instance->ShowPanelTutClassic(); }
