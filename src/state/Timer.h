#pragma once
// Delayed calls. A call runs as a routine of the component that scheduled it, so it dies
// with that component: a host destroyed (or deactivated) before the delay ends never runs it.
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

class Timer {
public:
  // The component that scheduled the latest call.
  static inline engine::Weak<engine::Component> behaviour;

  // Runs `task` once, on `host`, after `delay` seconds of scaled game time.
  static void Schedule(engine::Component& host, float delay, std::function<void()> task);
};
