/*
 * Links the chest button to the chest panel. A press pauses the ad capping and opens the panel
 * with the button's own chestInfo; OpenChest then opens the chest in DataManager, refreshes the
 * button from the result and resumes the capping.
 */
#include "screens/ingame/Chests.h"

#include "screens/ButtonChest.h"
#include "screens/PanelChest.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "state/DataManager.h"
#include "state/LevelSituation.h"
#include "state/SoundManager.h"

void Chests::SetupButtonChest(const ChestInfo& info) {
  if (!refs.btChest) return;
  // The button keeps this callback, so it holds a weak handle that turns null once this component
  // is gone.
  const engine::Weak<Chests> self(this);
  refs.btChest->Setup(info, [self] {
    if (self) self->OpenPanelChest();
  });
}

void Chests::UpdateButtonChest() {
  if (refs.btChest) refs.btChest->UpdateButton();
}

void Chests::HideButtonChest() { SetActive(refs.btChest, false); }

void Chests::OpenPanelChest() {
  UIManager::PauseCappingAds();
  PlayClick();
  if (!refs.panelChest) return;
  refs.panelChest->node().SetActive(true);
  refs.panelChest->Setup(refs.btChest ? refs.btChest->chestInfo : ChestInfo{});
}

void Chests::OpenChest() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundChest();
  if (DataManager::Exists()) DataManager::instance->OpenChest();
  UpdateButtonChest();
  UIManager::ResumeCappingAds();
  SetActive(refs.panelChest, false);
}

void Chests::OpenChestx2() { SetActive(refs.panelChest, false); }
