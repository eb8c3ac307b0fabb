#pragma once
// A layout rectangle a screen takes on for one screen shape: where its pivot sits from its
// anchors and its size, as a RectTransform holds them.
#include "platform/Math.h"
#include "records/GeometryFields.h"

struct RectReference {
  engine::Vec2 anchoredPosition{};
  engine::Vec2 sizeDelta{};
};

template <class V>
void Fields(V&& v, RectReference& r) {
  v("anchoredPosition", r.anchoredPosition);
  v("sizeDelta", r.sizeDelta);
}
