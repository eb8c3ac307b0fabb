#pragma once
// The home screen's daily button: its dot says a login reward is waiting.
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"

class DailyButton : public engine::Component {
public:
  engine::Weak<engine::Node> noti;
  void SetNotiActive(bool status) {
    if (noti) noti->SetActive(status);
  }
};
