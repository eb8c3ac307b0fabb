/*
 * Applies the handedness setting to the layout of the node's direct children. Apply records the
 * authored values once through Remember, restores them, and flips them only for a left-handed
 * player, so repeated calls do not add up.
 */
#include "screens/LeftHandedMirror.h"

#include "state/ComfortStore.h"
#include "state/GameManager.h"

void LeftHandedMirror::OnEnable() {
  // Read afresh on each enabling, because changes announced while disabled are not heard.
  Apply(GameManager::Exists() && GameManager::instance->Comfort().leftHanded);
  listening_.To<ComfortChanged>([this](const ComfortChanged& e) { Apply(e.settings.leftHanded); });
}

void LeftHandedMirror::OnDisable() { listening_.Clear(); }

// The layout as built, before any flip: flipping always starts from it.
void LeftHandedMirror::Remember() {
  if (remembered_) return;
  remembered_ = true;
  for (const auto& child : node().children()) {
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (rect) authored_.push_back({rect, rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition});
  }
}

void LeftHandedMirror::Apply(bool leftHanded) {
  Remember();
  mirrored = leftHanded;
  for (const Authored& a : authored_) {
    engine::RectTransform* rect = a.rect.get();
    if (!rect) continue;
    rect->anchorMin = a.anchorMin;
    rect->anchorMax = a.anchorMax;
    rect->pivot = a.pivot;
    rect->anchoredPosition = a.anchoredPosition;
    if (!leftHanded) continue;
    // The edges swap roles so that min stays below max: anchors 0.75 to 1 become 0 to 0.25.
    rect->anchorMin.x = 1 - a.anchorMax.x;
    rect->anchorMax.x = 1 - a.anchorMin.x;
    rect->pivot.x = 1 - a.pivot.x;
    rect->anchoredPosition.x = -a.anchoredPosition.x;
  }
}
