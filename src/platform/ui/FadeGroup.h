#pragma once
// A group of widgets faded, switched off and let through together: everything under the
// node is drawn at `alpha` (groups multiply), its buttons respond only while every group
// above them is `interactable`, and fingers pass through it to what lies below when it
// does not `blocksRaycasts`.
#include "platform/Component.h"

namespace engine {

class Node;

class FadeGroup : public Component {
public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Sets all three, as a popup hides or shows itself.
  void Set(float a, bool interact, bool blocks) {
    alpha = a;
    interactable = interact;
    blocksRaycasts = blocks;
  }
};

// Over the enabled groups on the node and every node above it.
float GroupAlpha(const Node& node);
bool GroupsAllowInteraction(const Node& node);
bool GroupsBlockRaycasts(const Node& node);

}  // namespace engine
