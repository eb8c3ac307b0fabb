#pragma once
// The marker drawn over a selected item in PAIR play: the kind's picture, its longer side
// always the same length, in a ring: whole, or dashed when the player asked for shape marks.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/SpriteRenderer.h"
#include "records/ItemGroup.h"

class HighlighPair : public engine::Component {
public:
  static constexpr float kLongSide = 0.64f;  // world units

  engine::Weak<engine::SpriteRenderer> item;
  engine::Weak<engine::SpriteRenderer> ring;
  engine::Picture wholeRing, dashedRing;

  void Setup(ItemGroup kind);
};
