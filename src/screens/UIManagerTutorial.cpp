#include "screens/UIManager.h"

void UIManager::ShowPanelTutClassic() {}
void UIManager::ActiveStep1ClassicTut() {}
void UIManager::ActiveStep2ClassicTut() {}
void UIManager::FinishTutClassic() {}
void UIManager::ShowPanelNewBooster() {}
void UIManager::ActiveTutBooster() {}
void UIManager::ActiveTutBooster_Highlight() {}
void UIManager::MoveTutArrow(engine::Vec3) {}
void UIManager::FinishTutBooster() {}
void UIManager::FinishTutBoosterHighlight() {}
void UIManager::HideCanvasGroup() {}
void UIManager::ShowCanvanGroup() {}
