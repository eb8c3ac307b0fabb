/*
 * Folds the enabled fade groups on a node and its ancestors into one opacity and two yes/no
 * answers, all through one upward walk; with no group found they stay 1, true and true.
 */
#include "platform/ui/FadeGroup.h"

#include "platform/Math.h"
#include "platform/Node.h"

namespace engine {
namespace {

template <class Visit>
void ForEachGroup(const Node& node, Visit visit) {
  for (const Node* n = &node; n; n = n->parent())
    for (const auto& c : n->components())
      if (const auto* g = dynamic_cast<const FadeGroup*>(c.get()); g && g->enabled() && !g->IsPendingDestroy())
        visit(*g);
}

}  // namespace

float GroupAlpha(const Node& node) {
  float a = 1;
  // Clamped before multiplying, so an alpha above 1 cannot undo another group's fade: 0.5 and 0.4
  // give 0.2.
  ForEachGroup(node, [&](const FadeGroup& g) { a *= Clamp01(g.alpha); });
  return a;
}

bool GroupsAllowInteraction(const Node& node) {
  bool ok = true;
  ForEachGroup(node, [&](const FadeGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool GroupsBlockRaycasts(const Node& node) {
  bool ok = true;
  ForEachGroup(node, [&](const FadeGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
