#pragma once
// The home bottom bar's event dot. The seasonal screen keeps it while it is open; at the
// home screen's start this has the screen count what can be claimed, so the dot shows
// before the event panel is first opened.
#include "platform/Component.h"
#include "platform/Object.h"

class UIEventManager;

class EventBottomDot : public engine::Component {
public:
  engine::Weak<UIEventManager> screen;

  void Start() override;
};
