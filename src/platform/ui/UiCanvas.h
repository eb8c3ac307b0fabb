#pragma once
// The root of a screen of interface: a ScreenLayer that lays out and draws the widgets
// under its node, and routes fingers to them.
//
// Everything is laid out for a reference screen of 1080 × 1920 units (portrait) and scaled
// to the window by one factor, the largest that keeps the whole reference on screen:
// min(width / 1080, height / 1920). The canvas is then at least the reference in both
// directions; a taller phone gets extra height, a wider tablet extra width, and widgets
// anchored to the edges follow the edges. Text is rasterised at the scaled size, so it
// stays crisp in any window.
//
// Widgets draw in tree order (a parent below its children); the last drawn is the one a
// finger meets first. A UiCanvas under another one draws (and takes fingers) on its own.
#include <vector>

#include "platform/Math.h"
#include "platform/ScreenLayer.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class UiCanvas : public ScreenLayer {
public:
  static constexpr Vec2 kReference{1080, 1920};

  Vec2 referenceResolution = kReference;

  static float ScaleFor(int screenWidth, int screenHeight, Vec2 reference = kReference);
  float scaleFactor() const;  // screen pixels per unit
  Vec2 size() const;          // the screen in units
  UiFrame rootFrame() const;  // the canvas's own rectangle: the whole screen
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen * (1 / scaleFactor()); }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }

  void Draw(Canvas& canvas) override;
  // Answers the touch input's "is this point over the interface" from here on.
  void Awake() override;
  // Routes this frame's fingers to buttons and scroll views (once a frame for all canvases).
  void Update() override;

  // The canvas that draws `node` (the nearest above it, itself included); null if none.
  static UiCanvas* Of(const Node& node);
  // Enabled canvases, in drawing order.
  static std::vector<UiCanvas*> all();
};

}  // namespace engine
