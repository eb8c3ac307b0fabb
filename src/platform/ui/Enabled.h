#pragma once
// How the interface finds a widget on a node: the first component of the type that is
// enabled and not being destroyed.
#include "platform/Node.h"

namespace engine {

template <class T>
T* EnabledOn(const Node& node) {
  for (const auto& c : node.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled() && !t->IsPendingDestroy()) return t;
  return nullptr;
}

}  // namespace engine
