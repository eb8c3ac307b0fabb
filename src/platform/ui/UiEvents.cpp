/*
 * Finds the widget under a screen point and turns finger movement into presses, clicks and
 * scrolling. RaycastUi walks canvases and nodes in the reverse of drawing order, and ButtonOf and
 * ScrollViewOf climb from the hit node to the widget that owns it. ProcessUiPointers keeps one
 * Pointer per finger between frames, remembering what it went down on. It drops vanished fingers
 * first, then updates the others, and runs the clicks last.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Enabled.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiCanvas.h"

namespace engine {
namespace {

bool TakesFinger(const Node& n, const UiFrame& f, Vec2 p) {
  if (const Button* b = EnabledOn<Button>(n); b && f.Contains(p, b->TouchArea(f.rect))) return true;
  // The whole window takes fingers, so a drag can also start in a gap between the content's
  // widgets.
  if (EnabledOn<ScrollView>(n) && f.Contains(p)) return true;
  for (const auto& c : n.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get());
        g && g->enabled() && !g->IsPendingDestroy() && g->raycastTarget && f.Contains(p))
      return true;
  return false;
}

// Children before their parent and later siblings first: the reverse of drawing.
Node* HitTree(Node& n, const UiFrame& f, Vec2 p, bool isRoot) {
  if (!n.activeSelf()) return nullptr;
  if (!isRoot && n.GetComponent<UiCanvas>()) return nullptr;  // draws, and is hit, on its own
  if (const FadeGroup* g = EnabledOn<FadeGroup>(n); g && !g->blocksRaycasts) return nullptr;
  // Content scrolled out of the window is not drawn, so it must not be hit either.
  if (EnabledOn<ScrollView>(n) && !f.Contains(p)) return nullptr;
  // The index is unsigned, so it is tested before the decrement; the body sees count - 1 down to
  // 0.
  for (std::size_t i = n.childCount(); i-- > 0;) {
    Node& child = n.child(i);
    if (Node* hit = HitTree(child, ChildFrame(f, child), p, false)) return hit;
  }
  return TakesFinger(n, f, p) ? &n : nullptr;
}

template <class T>
T* NearestAbove(Node* node) {
  for (Node* n = node; n; n = n->parent()) {
    // Tested before the canvas check, so a component on the canvas's own node still counts while
    // nothing above it does.
    if (T* t = EnabledOn<T>(*n)) return t;
    if (n->GetComponent<UiCanvas>()) break;
  }
  return nullptr;
}

// One finger from touch to lift. The widgets are held weakly because they may be destroyed while
// the finger is still down.
struct Pointer {
  int index = 0;
  Vec2 start{};
  Weak<Button> button;
  Weak<ScrollView> scroll;
  bool eligible = false;  // a lift on its button would click it
  bool dragging = false;
};

// The run's: an earlier engine's buttons are gone with it.
struct PointerState {
  std::int64_t frame = -1;
  std::vector<Pointer> pointers;
};

void Release(Pointer& p) {
  if (Button* b = p.button.get()) b->SetPressed(false);
  // Only the finger that is dragging ends the drag; another one lifted from the same view leaves
  // it running.
  if (ScrollView* s = p.scroll.get(); s && p.dragging) s->SetDragging(false);
}

}  // namespace

UiHit RaycastUi(Vec2 screen) {
  const std::vector<UiCanvas*> canvases = UiCanvas::all();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    UiCanvas* c = *it;
    if (Node* hit = HitTree(c->node(), c->rootFrame(), screen, true)) return {hit, c};
  }
  return {};
}

bool IsPointerOverUi(Vec2 screen) { return static_cast<bool>(RaycastUi(screen)); }

bool IsAnyFingerOverUi() {
  for (const Finger& f : Input().fingers())
    if (IsPointerOverUi(f.screenPosition)) return true;
  return false;
}

Button* ButtonOf(Node* node) { return NearestAbove<Button>(node); }
ScrollView* ScrollViewOf(Node* node) { return NearestAbove<ScrollView>(node); }

void ProcessUiPointers() {
  Engine& e = Engine::Current();
  PointerState& s = e.Shared<PointerState>();
  const std::int64_t frame = e.clock().frameCount();
  // A second pass in the same frame would apply each drag movement twice. The frame is recorded
  // before any work, so a call from a click listener also returns here.
  if (s.frame == frame) return;
  s.frame = frame;

  const std::vector<Finger>& fingers = Input().fingers();
  auto live = [&](int index) {
    return std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.index == index; });
  };
  // A finger that vanished without a lift releases its widgets but clicks nothing. This must come
  // before the erase, which forgets what it held.
  for (Pointer& p : s.pointers)
    if (!live(p.index)) Release(p);
  std::erase_if(s.pointers, [&](const Pointer& p) { return !live(p.index); });

  // Clicks run after the routing, so a listener may change anything, these lists included.
  std::vector<Weak<Button>> clicked;
  for (const Finger& f : fingers) {
    auto it = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const Pointer& p) { return p.index == f.index; });
    if (f.down) {
      // A new touch under an index still on record replaces the old one, which lets go of its
      // widgets first.
      if (it != s.pointers.end()) {
        Release(*it);
        s.pointers.erase(it);
      }
      Node* hit = RaycastUi(f.startScreenPosition).node;
      // Both may be set, as for a button inside a scroll view; the distance moved later decides
      // between click and drag.
      Pointer p{.index = f.index, .start = f.startScreenPosition, .button = ButtonOf(hit), .scroll = ScrollViewOf(hit)};
      p.eligible = p.button && p.button->IsInteractable();
      s.pointers.push_back(p);
      it = std::prev(s.pointers.end());
    }
    // A finger whose touch was not recorded here is ignored until it goes down again.
    if (it == s.pointers.end()) continue;
    Pointer& p = *it;
    ScrollView* scroll = p.scroll.get();
    // Measured from the start point, so slow movement adds up. The isDragging test lets one finger
    // at a time drag a view, and losing eligibility is final for this touch.
    if (scroll && !p.dragging && !scroll->isDragging() &&
        (f.screenPosition - p.start).Length() > Input().tapPixels) {
      p.dragging = true;
      p.eligible = false;
      scroll->SetDragging(true);
    }
    // Applies only this frame's movement, so the content does not jump by the distance it took to
    // start the drag.
    if (scroll && p.dragging && !f.down) scroll->DragBy(f.ScreenDelta());

    Button* b = p.button.get();
    // Casts again at the current point, so sliding off the button unpresses it and sliding back
    // presses it again.
    const bool over = b && ButtonOf(RaycastUi(f.screenPosition).node) == b;
    const bool clicks = p.eligible && over && b->IsInteractable();
    if (b) b->SetPressed(clicks && !f.up);
    if (f.up) {
      // The handle is copied before the pointer is erased. A touch that starts and ends within one
      // frame reaches this too and still clicks.
      if (clicks) clicked.push_back(p.button);
      Release(p);
      s.pointers.erase(it);
    }
  }
  // An earlier listener may have destroyed a later button, so each handle is checked just before
  // its call.
  for (const Weak<Button>& b : clicked)
    if (Button* button = b.get()) button->Invoke();
}

}  // namespace engine
