#include "screens/UIManager.h"

void UIManager::Start() {}
void UIManager::Update() {}
void UIManager::OnDestroy() {}
void UIManager::OnApplicationQuit() {}
engine::Routine UIManager::HighlightCountdown() { co_return; }
engine::Routine UIManager::ResumeCappingLater() { co_return; }
engine::Routine UIManager::PreloadHome() { co_return; }
void UIManager::SettleCompassTutorial(bool) {}
void UIManager::Spawn(engine::Vec2, ItemGroup) {}
void UIManager::HideObjSpawn() {}
void UIManager::OnWrongClick(engine::Vec2) {}
void UIManager::UpdateUIPanelProgress() {}
void UIManager::UpdateBoosterText() {}
void UIManager::CheckTimeHighlight() {}
void UIManager::ShowPopupNoInternet() {}
void UIManager::OpenSpecialItemPopUp() {}
void UIManager::CloseSpecialItemPopUp() {}
void UIManager::SpawnToast(engine::Node&, engine::Node&) {}
void UIManager::PauseCappingAds() {}
void UIManager::ResumeCappingAds() {}
void UIManager::Reload() {}
void UIManager::LoadHomeScene() {}
void UIManager::SetMapName() {}
void UIManager::ShowPanelIAPBooster(Booster) {}
void UIManager::Hint() {}
void UIManager::CompassActive() {}
void UIManager::BtnHighlightActive() {}
void UIManager::ButtonOfferBoosterFreeAds() {}
void UIManager::HidePanelIAPBooster() {}
void UIManager::CloseOfferBooster() {}
void UIManager::PauseSpecialTime() {}
void UIManager::HidePanelMask() {}
void UIManager::SpawnItem() {}
void UIManager::ClickButtonBot() {}
