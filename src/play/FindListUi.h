#pragma once
// The find list's pieces of the play screen, as the scene builder places them: the bottom
// strip, the found popup and the quick progress; and the templates of a list entry and of
// the flights of a found item and of a seasonal event item. The scene builder points
// GameConfig's itemHunt and found-effect names at those templates.
#include "platform/Node.h"
#include "platform/Template.h"

class ItemFoundPopup;
class ScrollControl;
class UIQuickProgress;

inline constexpr const char* kItemHuntTemplate = "ItemHunt";
inline constexpr const char* kItemShowFxTemplate = "ItemShowFX";
inline constexpr const char* kEventSpecItemFxTemplate = "EventSpecItemIngameFX";

struct FindListUi {
  ScrollControl* scroll = nullptr;    // node "ScrollControl", holding myScrollRect/contentPanel and txtItemName
  ItemFoundPopup* popup = nullptr;    // node "objSpawn", hidden
  UIQuickProgress* quick = nullptr;   // node "UIQuickProgress"; the caller sets its panelProgress
};

// Builds the strip along the bottom of `bottomPanel` (the sliding bottom panel), and the
// popup and the quick progress under `screenRoot`, which stays put when the panel hides.
// Both are nodes under a UiCanvas; they may be the same node.
FindListUi BuildFindListUi(engine::Node& bottomPanel, engine::Node& screenRoot);
void RegisterFindListTemplates(engine::Templates& templates);
