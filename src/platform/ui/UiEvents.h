#pragma once
// The interface's side of touch input: what a screen point lands on, and fingers routed
// to buttons and scroll views.
//
// A finger that goes down on a button presses it; lifting it on the same button clicks
// it, if the button is still interactable. A finger that goes down in a scroll view and
// moves further than a tap drags the content instead, and then clicks nothing.
#include "platform/Math.h"

namespace engine {

class Button;
class Node;
class ScrollView;
class UiCanvas;

struct UiHit {
  Node* node = nullptr;
  UiCanvas* canvas = nullptr;
  explicit operator bool() const { return node != nullptr; }
};

// The topmost element under a screen point: of the widgets that take fingers (images and
// texts that are raycast targets, buttons' touch areas, scroll views' windows), the last
// drawn one that is active, not under a fade group that lets fingers through and not cut
// off by a scroll view's window.
UiHit RaycastUi(Vec2 screen);
bool IsPointerOverUi(Vec2 screen);
// Whether a finger now on the screen is over the interface.
bool IsAnyFingerOverUi();

// The button or scroll view a node belongs to: the nearest at or above it, in its canvas.
Button* ButtonOf(Node* node);
ScrollView* ScrollViewOf(Node* node);

// Routes this frame's fingers. Every canvas calls it in its Update; only the first call of
// a frame does anything.
void ProcessUiPointers();

}  // namespace engine
