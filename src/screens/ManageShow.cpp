/*
 * Ties the in-game halves to this node's enabling, when a UIManager exists.
 */
#include "screens/ManageShow.h"

#include "screens/UIManager.h"

void ManageShow::OnEnable() {
  if (UIManager::Exists()) UIManager::instance->HideCanvasGroup();
}

void ManageShow::OnDisable() {
  if (UIManager::Exists()) UIManager::instance->ShowCanvanGroup();
}
