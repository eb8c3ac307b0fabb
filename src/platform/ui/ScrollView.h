#pragma once
// A scroll view: its node's rectangle is the window onto `content` (a RectTransform
// under it, usually a direct child), which a finger drags along the allowed axes. What
// lies outside the window is cut off, for drawing and for fingers. Along the allowed axes
// the content is kept covering the window (clamped) after every drag and every frame;
// content smaller than the window rests at its left and top edges.
//
// A normalized position is 0 at the content's left (bottom) edge and 1 at its right (top)
// edge; 0 horizontally and 1 vertically when it cannot scroll that way.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class ScrollView : public Component {
public:
  Weak<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  // Moves the content by a finger's movement in screen pixels (along the allowed axes).
  void DragBy(Vec2 screenDelta);
  void Clamp();
  bool isDragging() const { return dragging_; }
  void SetDragging(bool on) { dragging_ = on; }  // for the event system

  void LateUpdate() override { Clamp(); }
  void OnDisable() override { dragging_ = false; }

private:
  // The window and the content's bounds, both in this node's units.
  bool Measure(Rect& view, Rect& contentBounds) const;
  // Moves the content by `delta` in this node's units.
  void Shift(Vec2 delta);

  bool dragging_ = false;
};

}  // namespace engine
