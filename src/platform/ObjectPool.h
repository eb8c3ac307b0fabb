#pragma once
// Effects, labels and flying items are reused rather than rebuilt: a spawn takes an
// inactive copy of the same template when there is one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace engine {

class ObjectPool {
public:
  // An active copy of `t` at that place, under `parent` (a root of the active scene when null).
  Node& Spawn(const Template& t, Vec3 position, float rotation = 0, Node* parent = nullptr);
  // Deactivates a spawned copy and keeps it for its template; anything else is destroyed.
  void Despawn(Node& node);
  std::size_t IdleCount(std::string_view templateName) const;

private:
  struct Entry {
    Weak<Node> node;
    const Template* source = nullptr;
    bool inUse = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
