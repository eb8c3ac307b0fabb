/*
 * Keeps scrolled content over its window by measuring both in the view's own units and moving the
 * content's anchoredPosition. Drags and normalized positions become a Shift in those units, after
 * which Clamp measures again and corrects what went past an edge. No scroll offset is stored: the
 * position is read back from the layout, so a resized window or content is corrected at the next
 * Clamp.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/Node.h"

namespace engine {
namespace {

// Maps a movement rather than a point, so the translation is left out.
Vec2 Linear(const Affine2D& m, Vec2 v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

bool InverseLinear(const Affine2D& m, Vec2 v, Vec2& out) {
  const float det = m.a * m.d - m.b * m.c;
  if (!(det > 1e-12f || det < -1e-12f)) return false;
  out = {(m.d * v.x - m.c * v.y) / det, (m.a * v.y - m.b * v.x) / det};
  return true;
}

// 0..1 of the way the window has travelled over the content along one axis.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize, float whenFixed) {
  const float room = contentSize - viewSize;
  // Also keeps the division below away from zero.
  if (room <= 1e-4f) return whenFixed;
  return Clamp01((viewMin - contentMin) / room);
}

}  // namespace

bool ScrollView::Measure(Rect& view, Rect& bounds) const {
  RectTransform* c = content.get();
  UiFrame self, inner;
  if (!c || !FrameOf(node(), self) || !FrameOf(c->node(), inner)) return false;
  view = self.rect;
  // Starts inverted so that the first corner sets both ends. Going through the corners gives
  // scaled or turned content its true extent in the view's units.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec2& s : inner.ScreenCorners()) {
    Vec2 p;
    if (!self.ScreenToLocal(s, p)) return false;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

void ScrollView::Shift(Vec2 delta) {
  RectTransform* c = content.get();
  UiFrame self, parent;
  if (!c || (delta.x == 0 && delta.y == 0) || !FrameOf(node(), self)) return;
  // The content's position is in its parent's units, which need not be ours.
  Vec2 d = delta;
  // A direct child already uses our units. Otherwise the movement goes through screen pixels:
  // under a parent at twice our scale, 10 of our units become 5 of its units.
  if (Node* p = c->node().parent(); p && p != &node()) {
    if (!FrameOf(*p, parent) || !InverseLinear(parent.toScreen, Linear(self.toScreen, delta), d)) return;
  }
  c->anchoredPosition = c->anchoredPosition + d;
}

Vec2 ScrollView::normalizedPosition() const {
  Rect view, b;
  if (!Measure(view, b)) return {0, 1};
  return {Normalized(view.x, view.width, b.x, b.width, 0), Normalized(view.y, view.height, b.y, b.height, 1)};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  Rect view, b;
  if (!Measure(view, b)) return;
  Vec2 delta{};
  // With a window from 0 to 100 and content 300 wide, 0.5 puts the content's left edge at -100.
  if (horizontal && b.width > view.width)
    delta.x = (view.x - Clamp01(n.x) * (b.width - view.width)) - b.x;
  if (vertical && b.height > view.height)
    delta.y = (view.y - Clamp01(n.y) * (b.height - view.height)) - b.y;
  Shift(delta);
  Clamp();
}

void ScrollView::DragBy(Vec2 screenDelta) {
  UiFrame self;
  Vec2 d;
  if (!FrameOf(node(), self) || !InverseLinear(self.toScreen, screenDelta, d)) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Shift(d);
  Clamp();
}

void ScrollView::Clamp() {
  Rect view, b;
  if (!Measure(view, b)) return;
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize, bool fromMax) {
    if (contentSize <= viewSize)  // rests at the start edge (left, or top)
      return fromMax ? (viewMin + viewSize - contentSize) - contentMin : viewMin - contentMin;
    // For a window from 0 to 100 and content 300 long, the content's start may lie from -200 to 0.
    // Shorter content has returned above, so lo stays below hi as std::clamp requires.
    const float lo = viewMin + viewSize - contentSize, hi = viewMin;
    return std::clamp(contentMin, lo, hi) - contentMin;
  };
  Shift({horizontal ? axis(view.x, view.width, b.x, b.width, false) : 0.f,
         vertical ? axis(view.y, view.height, b.y, b.height, true) : 0.f});
}

}  // namespace engine
