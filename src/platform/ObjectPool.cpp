/*
 * Recycles scene nodes made from templates: a spawn first drops entries whose node is gone, then
 * wakes an idle copy of the same template or builds a new one, and a despawn puts a known copy to
 * sleep.
 */
#include "platform/ObjectPool.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

Node& ObjectPool::Spawn(const Template& t, Vec3 position, float rotation, Node* parent) {
  std::erase_if(entries_, [](const Entry& e) { return !e.node || e.node->IsPendingDestroy(); });
  for (auto& e : entries_) {
    if (e.inUse || e.source != &t) continue;
    Node& n = *e.node;
    e.inUse = true;
    if (parent && n.parent() != parent) n.SetParent(parent, false);
    n.SetPosition(position);
    // `rotation` is a world angle, so the parent's is taken off: 90 under a parent at 30 is stored
    // as 60.
    n.localRotation = rotation - (n.parent() ? n.parent()->rotation() : 0.f);
    n.SetActive(true);
    return n;
  }
  Node& n = Instantiate(t, position, rotation, parent);
  entries_.push_back({Weak<Node>(n), &t, true});
  return n;
}

void ObjectPool::Despawn(Node& node) {
  for (auto& e : entries_)
    if (e.node.get() == &node) {
      e.inUse = false;
      node.SetActive(false);
      return;
    }
  Destroy(node);
}

std::size_t ObjectPool::IdleCount(std::string_view templateName) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.inUse && e.node && e.source->name == templateName;
  }));
}

}  // namespace engine
