#pragma once
// The marker drawn over a selected item in PAIR play: the kind's picture, its longer side
// always the same length.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "records/ItemGroup.h"

class HighlighPair : public engine::Component {
public:
  static constexpr float kLongSide = 0.64f;  // world units

  engine::Weak<engine::SpriteRenderer> item;

  void Setup(ItemGroup kind);
};
