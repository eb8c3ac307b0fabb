/*
 * Shifts the linked bar from its placed position; without a game manager nothing moves.
 */
#include "screens/UIScaleIpad.h"

#include "state/GameManager.h"

void UIScaleIpad::Start() {
  if (!panelBot || !GameManager::Exists()) return;
  panelBot->anchoredPosition = panelBot->anchoredPosition + engine::Vec2{0, -0.3f} * GameManager::instance->delta;
}
