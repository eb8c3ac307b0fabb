#include "play/PanelFxShow.h"

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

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

// The PAIR tutorial (TutorialManager) gives its panel here.
engine::Node* PanelFxShow::PairTutorialPanel() const { return nullptr; }
// The play screen (UIManager::Exists()) answers here.
bool PanelFxShow::PlayScreenExists() const { return false; }
// The play screen (UIManager) shows the classic tutorial panel here.
void PanelFxShow::ShowClassicTutorial() {}
