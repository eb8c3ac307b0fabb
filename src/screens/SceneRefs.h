#pragma once
// Acting on a scene reference that may be missing: a controller whose scene lacks an object
// skips it rather than failing.
#include <string>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

inline void SetActive(const engine::Weak<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

template <class T>
void SetActive(const engine::Weak<T>& component, bool on) {
  if (component) component->node().SetActive(on);
}

inline void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
