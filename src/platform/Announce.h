#pragma once
// Announcements: what happened, told by type to whoever listens. A lower layer defines a
// plain struct for the event and announces it; a higher layer listens while it is enabled
// (subscribing in OnEnable, clearing in OnDisable), so the announcer never knows who hears.
// The engine owns one list per type: a listener may subscribe before the announcer exists,
// and nothing heard in one run reaches the next.
//
// Listeners are called in the order they subscribed. A step whose place in a sequence
// matters is a direct call, not an announcement.
#include <functional>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Notification.h"

namespace engine {

template <class Event>
Notification<const Event&>& Announcements() {
  return Engine::Current().Shared<Notification<const Event&>>();
}

template <class Event>
void Announce(const Event& event) {
  Announcements<Event>().Notify(event);
}

// The announcements one component listens to. Clear() in OnDisable; a set destroyed while
// its engine still runs clears itself, so a listener never outlives its owner.
class Listening {
public:
  Listening() = default;
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;
  ~Listening() {
    if (Engine::HasCurrent() && &Engine::Current() == engine_) Clear();
  }

  template <class Event>
  void To(std::function<void(const Event&)> listener) {
    Notification<const Event&>& list = Announcements<Event>();
    engine_ = &Engine::Current();
    const ListenerToken token = list.Subscribe(std::move(listener));
    leave_.push_back([&list, token] { list.Unsubscribe(token); });
  }

  void Clear() {
    auto leave = std::move(leave_);
    leave_.clear();
    for (auto& l : leave) l();
  }

  bool empty() const { return leave_.empty(); }

private:
  const Engine* engine_ = nullptr;
  std::vector<std::function<void()>> leave_;
};

}  // namespace engine
