/*
 * Copies stored sizes and positions onto the play screen's rects: Start fits the cut-out and
 * lowers the bottom elements, and each Reset method resizes panels for one kind of device when
 * called.
 */
#include "screens/UIGameScaleIpad.h"

#include "platform/Screen.h"
#include "state/GameManager.h"

namespace {

void TakePlace(const engine::Weak<engine::RectTransform>& rect, const RectReference& from) {
  if (!rect) return;
  rect->sizeDelta = from.sizeDelta;
  rect->anchoredPosition = from.anchoredPosition;
}

void TakeSize(const engine::Weak<engine::RectTransform>& rect, const RectReference& from) {
  if (rect) rect->sizeDelta = from.sizeDelta;
}

}  // namespace

void UIGameScaleIpad::Start() {
  // Without a game manager delta is 0, so neither shift moves anything.
  const float delta = GameManager::Exists() ? GameManager::instance->delta : 0;
  if (GameManager::isIpad(engine::Screen::width(), engine::Screen::height())) {
    TakePlace(cutOutRec, cutOutRecOnIpad);
    // With a delta of 50, a tablet's elements drop 50 here and 50 more below, ending 100 units
    // lower.
    MoveBottomDown(delta);
  }
  MoveBottomDown(delta);
}

void UIGameScaleIpad::MoveBottomDown(float delta) {
  for (const auto& rect : botTrans)
    if (rect) rect->anchoredPosition = rect->anchoredPosition + engine::Vec2{0, -1} * delta;
}

void UIGameScaleIpad::ResetRectOnIpad() {
  TakeSize(rectPanelBot, rectBotIpad);
  TakeSize(rectPanelSpecial, rectSpecialIpad);
}

void UIGameScaleIpad::ResetRectOnOldeIphone() {
  TakeSize(rectPanelBot, rectBotOldIphone);
  TakeSize(rectPanelSpecial, rectSpecialOldIphone);
}

void UIGameScaleIpad::ResetRectOnTabs7() { TakeSize(rectPanelBot, rectBotTabs7); }
