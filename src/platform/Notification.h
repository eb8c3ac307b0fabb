#pragma once
// A list of listeners to call when something happens. Subscribing hands back a token;
// a component keeps it and unsubscribes with it in OnDisable. Listeners may subscribe
// and unsubscribe (themselves or others) while a notification is being delivered:
// a listener removed during delivery is not called any more, one added waits for the
// next notification.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerToken = int;  // 0 is no listener

template <class... Args>
class Notification {
public:
  using Listener = std::function<void(Args...)>;

  ListenerToken Subscribe(Listener listener) {
    const ListenerToken token = nextToken_++;
    listeners_.push_back({token, std::move(listener)});
    return token;
  }

  // Unknown and already removed tokens are ignored, so OnDisable may run more than once.
  void Unsubscribe(ListenerToken token) {
    for (auto& l : listeners_)
      if (l.token == token) l.token = 0;
    if (delivering_ == 0) Compact();
  }

  void Notify(Args... args) {
    ++delivering_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].token == 0) continue;
      // A copy: the listener may unsubscribe itself, or add others, while it runs.
      Listener call = listeners_[i].call;
      call(args...);
    }
    if (--delivering_ == 0) Compact();
  }

  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.token != 0; }));
  }

private:
  struct Entry {
    ListenerToken token = 0;
    Listener call;
  };
  void Compact() {
    std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
  }

  std::vector<Entry> listeners_;
  ListenerToken nextToken_ = 1;
  int delivering_ = 0;
};

}  // namespace engine
