/*
 * Measures and shows the frame rate. Update adds each running frame to accum and frames; the
 * Readings routine has TakeReading turn them into an average, clear them and repaint through Show.
 * Drag runs from Update and moves the same rectangle that Show resizes.
 */
#include "screens/HUDFPS.h"

#include <algorithm>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Touch.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

namespace {

constexpr engine::Vec2 kPadding{24, 12};

}  // namespace

// The bounds differ: exactly 30 is kGood, while exactly 10 falls through to kBad.
engine::Color HUDFPS::ColorFor(float fps) {
  if (fps >= 30) return kGood;
  if (fps > 10) return kPoor;
  return kBad;
}

std::string HUDFPS::Format(float fps, int decimals) {
  char text[48];
  // Decimals outside 0 to 6 go to the nearer end, and snprintf cuts text that would overrun the
  // buffer.
  std::snprintf(text, sizeof text, "%.*f FPS", std::clamp(decimals, 0, 6), static_cast<double>(fps));
  return text;
}

void HUDFPS::Start() {
  if (auto* rect = node().GetComponent<engine::RectTransform>()) {
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // Anchored y grows upwards, so 10 units down from the top is -10.
    rect->anchoredPosition = {startRect.x, -startRect.y};
    rect->sizeDelta = {startRect.width, startRect.height};
  }
  StartRoutine(Readings());
}

void HUDFPS::Update() {
  // A paused frame (time scale 0) has no frame time to divide by.
  const float dt = engine::Time().deltaTime();
  if (dt > 0) {
    // Dividing the scale by the scaled time gives the real rate: at half speed a 1/60 second frame
    // reports 1/120, and 0.5 / (1/120) is 60.
    accum += engine::Time().timeScale / dt;
    ++frames;
  }
  if (allowDrag) Drag();
}

engine::Routine HUDFPS::Readings() {
  while (true) {
    // Real seconds: the readout keeps going while the game is paused.
    co_await engine::RealSeconds(frequency);
    TakeReading();
  }
}

void HUDFPS::TakeReading() {
  // With no frame counted, as during a pause, the last text and colour stay.
  if (frames > 0) {
    const float fps = accum / static_cast<float>(frames);
    sFPS = Format(fps, nbDecimal);
    if (updateColor) color = ColorFor(fps);
  }
  accum = 0;
  frames = 0;
  Show();
}

void HUDFPS::Show() {
  if (auto* window = node().GetComponent<engine::Image>()) window->color = color;
  if (!style) return;
  style->text = sFPS;
  if (auto* rect = node().GetComponent<engine::RectTransform>()) {
    const engine::Vec2 text = style->PreferredSize();
    rect->sizeDelta = {std::max(startRect.width, text.x + 2 * kPadding.x),
                       std::max(startRect.height, text.y + 2 * kPadding.y)};
  }
}

void HUDFPS::Drag() {
  auto* rect = node().GetComponent<engine::RectTransform>();
  const engine::UiCanvas* canvas = engine::UiCanvas::Of(node());
  if (!rect || !canvas) return;
  for (const engine::Finger& f : engine::Input().fingers()) {
    // The first finger to land on the window holds it; other fingers are skipped until it is
    // released.
    if (f.down && dragFinger_ == kNoFinger && rect->ContainsScreenPoint(f.screenPosition)) dragFinger_ = f.index;
    if (f.index != dragFinger_) continue;
    const engine::Vec2 move = canvas->ScreenToCanvas(f.ScreenDelta());
    // Kept whole on the canvas, so it can never be dragged out of reach.
    const engine::Vec2 room = canvas->size() - rect->sizeDelta;
    // On a canvas 1000 wide a window 100 wide may have x from 0 to 900. The max with 0 keeps the
    // bounds in order, as std::clamp requires, when the window is larger than the canvas.
    rect->anchoredPosition = {std::clamp(rect->anchoredPosition.x + move.x, 0.f, std::max(0.f, room.x)),
                              std::clamp(rect->anchoredPosition.y + move.y, -std::max(0.f, room.y), 0.f)};
    if (f.up) dragFinger_ = kNoFinger;
  }
  // A held finger can drop out of the input without its up being seen here; this frees the window
  // for the next one.
  if (dragFinger_ != kNoFinger && !engine::Input().Find(dragFinger_)) dragFinger_ = kNoFinger;
}
