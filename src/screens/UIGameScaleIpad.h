#pragma once
// Fits the in-game screen to the device's shape once, when the scene starts: a tablet gets
// the tablet cut-out and its bottom elements moved down by the game manager's `delta`, and
// every screen moves them down by `delta` once more (twice in all on a tablet).
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "records/RectReference.h"

class UIGameScaleIpad : public engine::Component {
public:
  engine::Weak<engine::RectTransform> cutOutRec;
  RectReference cutOutRecOnIpad;
  std::vector<engine::Weak<engine::RectTransform>> botTrans;
  engine::Weak<engine::RectTransform> rectPanelBot, rectPanelSpecial;
  RectReference rectBotIpad, rectSpecialIpad, rectBotOldIphone, rectSpecialOldIphone, rectBotTabs7;

  void Start() override;

  // For scene bindings; nothing in the game calls them.
  void ResetRectOnIpad();
  void ResetRectOnOldeIphone();
  void ResetRectOnTabs7();

  // How far Start moves the bottom elements up (negative: down), in units: what the bars
  // cover along the bottom edge grows by this.
  static float BottomLift(bool ipad, float delta) { return -(ipad ? 2.f : 1.f) * delta; }

private:
  void MoveBottomDown(float delta);
};
