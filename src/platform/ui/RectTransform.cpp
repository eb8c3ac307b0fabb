/*
 * Places interface nodes by walking from their canvas down to them, and converts points between a
 * node's own units and screen pixels. FrameOf collects the ancestors and applies ChildFrame to
 * each in turn, starting from the canvas's root frame; the rectangle and hit queries of a
 * RectTransform go through it. No result is kept, so each query repeats the walk and sees the
 * current fields at once.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Node.h"
#include "platform/ui/UiCanvas.h"

namespace engine {
namespace {

// Translation after rotation after scale.
Affine2D Trs(Vec2 t, float degrees, Vec2 s) {
  // Without a turn the sine stays exactly zero, so b and c do too; Text::DrawUi compares them with
  // zero to pick its sharp path.
  float c = 1, n = 0;
  if (degrees != 0) {
    const SinCos turn = TurnOf(degrees);
    c = turn.cos;
    n = turn.sin;
  }
  return {c * s.x, n * s.x, -n * s.y, c * s.y, t.x, t.y};
}

}  // namespace

std::array<Vec2, 4> UiFrame::ScreenCorners() const {
  return {toScreen.Apply({rect.x, rect.y}), toScreen.Apply({rect.xMax(), rect.y}),
          toScreen.Apply({rect.xMax(), rect.yMax()}), toScreen.Apply({rect.x, rect.yMax()})};
}

Rect UiFrame::ScreenBounds() const { return BoundsOf(ScreenCorners()); }

bool UiFrame::ScreenToLocal(Vec2 screen, Vec2& local) const {
  const Affine2D& m = toScreen;
  const float det = m.a * m.d - m.b * m.c;
  // Written as a negated "greater than" so that a NaN determinant is refused as well.
  if (!(std::abs(det) > 1e-12f)) return false;
  const float x = screen.x - m.tx, y = screen.y - m.ty;
  local = {(m.d * x - m.c * y) / det, (m.a * y - m.b * x) / det};
  return true;
}

bool UiFrame::Contains(Vec2 screen, Rect local) const {
  Vec2 p;
  return ScreenToLocal(screen, p) && local.Contains(p);
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // The pivot is the centre, so unequal margins move it by half their difference. In a parent 100
  // wide, left 20 and right 10 give an offset of 5 and a width of 70, spanning 20 to 90.
  anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
  sizeDelta = {-(left + right), -(bottom + top)};
  return *this;
}

Rect RectTransform::rect() const {
  UiFrame f;
  if (FrameOf(node(), f)) return f.rect;
  return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::screenRect() const {
  UiFrame f;
  return FrameOf(node(), f) ? f.ScreenBounds() : Rect{};
}

Rect RectTransform::canvasRect() const {
  const UiCanvas* canvas = UiCanvas::Of(node());
  if (!canvas) return {};
  const Rect r = screenRect();
  // Dividing by the scale is enough because the root frame has no translation.
  const float k = 1 / canvas->scaleFactor();
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  UiFrame f;
  return FrameOf(node(), f) && f.Contains(screen);
}

UiFrame ChildFrame(const UiFrame& parent, const Node& child) {
  // These defaults make a node without a RectTransform fill its parent, with scale and rotation
  // acting about its middle.
  Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, position{}, delta{};
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    aMin = rt->anchorMin;
    aMax = rt->anchorMax;
    pivot = rt->pivot;
    position = rt->anchoredPosition;
    delta = rt->sizeDelta;
  }
  const Rect& p = parent.rect;
  const Vec2 lo{p.x + aMin.x * p.width, p.y + aMin.y * p.height};
  const Vec2 hi{p.x + aMax.x * p.width, p.y + aMax.y * p.height};
  const Vec2 size{hi.x - lo.x + delta.x, hi.y - lo.y + delta.y};
  // The reference point lies between the anchors at the pivot's fraction. With a parent from 0 to
  // 200, anchors 0.25 and 0.75, pivot 0 and delta 20, the span is 50 to 150, the size 120 and the
  // reference 50.
  const Vec2 reference{Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
  const Vec2 at = reference + position + child.localPosition.xy();
  const Affine2D local = Trs(at, child.localRotation, {child.localScale.x, child.localScale.y});
  return {parent.toScreen * local, Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
}

bool FrameOf(const Node& node, UiFrame& out) {
  // The chain from the node up to its canvas, then placed downwards.
  std::vector<const Node*> chain;
  const UiCanvas* canvas = nullptr;
  for (const Node* n = &node; n; n = n->parent()) {
    // The canvas's own node stays out of the chain, so a RectTransform or local transform on it
    // has no effect here.
    if ((canvas = n->GetComponent<UiCanvas>())) break;
    chain.push_back(n);
  }
  if (!canvas) return false;
  out = canvas->rootFrame();
  // Topmost first, since each step needs its parent's finished frame.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out = ChildFrame(out, **it);
  return true;
}

}  // namespace engine
