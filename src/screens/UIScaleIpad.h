#pragma once
// Fits the home screen's bottom bar to the device once, when the scene starts: it moves
// down by 0.3 × the game manager's `delta`.
#include "platform/Object.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/RectTransform.h"

class UIScaleIpad : public engine::SceneSingleton<UIScaleIpad> {
public:
  engine::Weak<engine::RectTransform> panelBot;

  void Start() override;
};
