#pragma once
// A tab button of the seasonal event screen: which list it shows.
#include <cstdint>

#include "platform/Component.h"

enum class EventButtonType : int32_t {
  QUEST = 0,
  REWARD = 1,
};

class ButtonEvent : public engine::Component {
public:
  EventButtonType type = EventButtonType::QUEST;
};
