/*
 * Draws the widget tree under a canvas and supplies the scale and root frame that layout and hit
 * testing start from. Draw recurses from the canvas's node, handing placement and tint down by
 * value, so a fade or press affects a node and its descendants but not its siblings. Awake
 * installs the touch input's hooks, and Update routes fingers through the same function.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Node.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Enabled.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEvents.h"

namespace engine {
namespace {

// `frame` scaled by `k` about the middle of its rectangle.
UiFrame ScaledAboutCentre(const UiFrame& f, float k) {
  // The translation c * (1 - k) holds the centre still: with the centre at 50 and k 0.9, 45 + 5 is
  // 50 again.
  const Vec2 c = f.rect.center();
  const Affine2D s{k, 0, 0, k, c.x * (1 - k), c.y * (1 - k)};
  return {f.toScreen * s, f.rect};
}

void DrawTree(Canvas& canvas, Node& n, UiFrame f, Color tint, float ppu, bool isRoot) {
  if (!n.activeSelf()) return;
  // A nested canvas has its own Draw, so entering it here would draw its widgets twice.
  if (!isRoot && n.GetComponent<UiCanvas>()) return;
  if (const FadeGroup* g = EnabledOn<FadeGroup>(n)) tint.a *= Clamp01(g->alpha);
  if (tint.a <= 0) return;  // nothing below shows
  if (const Button* b = EnabledOn<Button>(n)) {
    b->TouchArea(f.rect);  // warns about a button too small for a thumb
    if (b->isPressed()) {
      // Children are placed from the changed frame, so a label shrinks with its button. Hit
      // testing does not apply this scale, so a press leaves the touch area as it was.
      f = ScaledAboutCentre(f, b->pressedScale);
      tint = Multiply(tint, b->pressedTint);
    } else if (!b->IsInteractable()) {
      tint = Multiply(tint, b->disabledTint);
    }
  }
  for (const auto& c : n.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsPendingDestroy())
      g->DrawUi(canvas, f, tint, ppu);
  const bool clips = EnabledOn<ScrollView>(n) != nullptr;
  // Pushed after the node's own graphics, so only the children are cut. The clip is the upright
  // bounding box of the window, even when the window is turned.
  if (clips) canvas.PushClip(f.ScreenBounds());
  for (std::size_t i = 0; i < n.childCount(); ++i) {
    Node& child = n.child(i);
    DrawTree(canvas, child, ChildFrame(f, child), tint, ppu, false);
  }
  if (clips) canvas.PopClip();
}

}  // namespace

float UiCanvas::ScaleFor(int w, int h, Vec2 reference) {
  // A 1080 × 2400 screen gives min(1, 1.25) = 1 and a canvas 2400 units high; 1620 × 1920 gives
  // min(1.5, 1) = 1 and one 1620 wide.
  return std::min(static_cast<float>(w) / reference.x, static_cast<float>(h) / reference.y);
}

float UiCanvas::scaleFactor() const { return ScaleFor(Screen::width(), Screen::height(), referenceResolution); }

Vec2 UiCanvas::size() const {
  const float k = 1 / scaleFactor();
  return {static_cast<float>(Screen::width()) * k, static_cast<float>(Screen::height()) * k};
}

UiFrame UiCanvas::rootFrame() const {
  const float k = scaleFactor();
  const Vec2 s = size();
  return {Affine2D{k, 0, 0, k, 0, 0}, Rect{0, 0, s.x, s.y}};
}

void UiCanvas::Draw(Canvas& canvas) { DrawTree(canvas, node(), rootFrame(), Color{}, scaleFactor(), true); }

void UiCanvas::Awake() {
  // Each canvas assigns the same two functions, so it does not matter which wakes last.
  Input().isOverUi = IsPointerOverUi;
  Input().routeUi = ProcessUiPointers;
}

// Without attached touch input nothing routes the fingers earlier in the frame.
void UiCanvas::Update() { ProcessUiPointers(); }

UiCanvas* UiCanvas::Of(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (auto* c = n->GetComponent<UiCanvas>()) return c;
  return nullptr;
}

std::vector<UiCanvas*> UiCanvas::all() {
  std::vector<UiCanvas*> out;
  // Keeps the layers' order, which RaycastUi walks backwards to meet the topmost canvas first.
  for (ScreenLayer* l : ScreenLayer::allLayers())
    if (auto* c = dynamic_cast<UiCanvas*>(l)) out.push_back(c);
  return out;
}

}  // namespace engine
