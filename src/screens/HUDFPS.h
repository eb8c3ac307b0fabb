#pragma once
// A frame-rate readout for diagnosis: a small window, draggable with a finger, showing the
// average frame rate over the last `frequency` seconds and coloured by it (green at 30 or
// more, red above 10, yellow at 10 or less). It sits on its own node with a RectTransform
// and an Image (the window); `style` is the label inside it.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

class HUDFPS : public engine::Component {
public:
  // Where the window starts, from the canvas's top left corner, in units; it grows to fit
  // its text.
  engine::Rect startRect{10, 10, 75, 50};
  bool updateColor = true;
  bool allowDrag = true;
  float frequency = 0.5f;  // seconds between readings
  int nbDecimal = 1;

  float accum = 0;  // time scale ÷ frame time, summed over the frames of this reading
  int frames = 0;
  engine::Color color{1, 1, 1, 1};
  std::string sFPS;
  engine::Weak<engine::Text> style;

  static constexpr engine::Color kGood{0, 1, 0, 1};
  static constexpr engine::Color kPoor{1, 0, 0, 1};
  static constexpr engine::Color kBad{1, 1, 0, 1};
  // The window's colour for a frame rate.
  static engine::Color ColorFor(float fps);
  // "59.9 FPS" for 59.94 at one decimal.
  static std::string Format(float fps, int decimals);

  void Start() override;
  void Update() override;
  void OnDisable() override { dragFinger_ = kNoFinger; }

  // Ends the current reading now, as the timer does every `frequency` seconds.
  void TakeReading();

private:
  static constexpr int kNoFinger = -1000;
  engine::Routine Readings();
  void Drag();
  void Show();
  int dragFinger_ = kNoFinger;
};
