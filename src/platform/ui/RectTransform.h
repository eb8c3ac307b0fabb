#pragma once
// Layout rectangles of the interface. A node under a UiCanvas is placed inside its
// parent's rectangle by
//   anchors           fractions of the parent's rectangle its edges hang from,
//   pivot             the fraction of its own rectangle that is its origin,
//   anchoredPosition  where the pivot sits from the anchors' reference point,
//   sizeDelta         its size beyond what the anchors span.
// A node without a RectTransform fills its parent. The node's own transform rides on
// top of the layout, so the engine's tweens work on widgets too: localPosition offsets
// the rectangle (shakes), localScale and localRotation act about the pivot (punches).
// Units are the canvas's reference units, y up.
#include <array>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WorldDrawer.h"

namespace engine {

class Node;

// Where a node of the interface is: its rectangle in its own units (the pivot at the
// origin) and the map from those units to screen pixels.
struct UiFrame {
  Affine2D toScreen{};
  Rect rect{};

  std::array<Vec2, 4> ScreenCorners() const;  // bottom left, bottom right, top right, top left
  Rect ScreenBounds() const;
  Vec2 LocalToScreen(Vec2 local) const { return toScreen.Apply(local); }
  // False when the map is degenerate (a scale of zero): nothing is then under any point.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  bool Contains(Vec2 screen) const { return Contains(screen, rect); }
  // Whether the point lies in `local`, a rectangle in the node's units.
  bool Contains(Vec2 screen, Rect local) const;
};

class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // Anchors and pivot at one point of the parent; the pivot `position` away from it.
  RectTransform& Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Fills the parent less the given margins.
  RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // From the current layout of the node's canvas; as if the parent were empty when the
  // node is under none.
  Rect rect() const;        // in its own units
  Vec2 size() const { return {rect().width, rect().height}; }
  Rect screenRect() const;  // bounds in pixels
  Rect canvasRect() const;  // bounds in the canvas's units
  bool ContainsScreenPoint(Vec2 screen) const;
};

// Placement of `child` inside its parent placed at `parent`.
UiFrame ChildFrame(const UiFrame& parent, const Node& child);
// Placement of any node under a UiCanvas (the nearest one above it); false under none.
bool FrameOf(const Node& node, UiFrame& out);

}  // namespace engine
