#pragma once
// The hint ladder for a player who has gone five minutes without a find: the hint button
// pulses, and its presses give first the area of the map where an item is still hidden, then
// the quarter of that area, then the usual hint. A find starts the wait again; before the
// wait is over the hint button does exactly what it always does.
#include <string>
#include <vector>

#include "platform/Announce.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class PointConfig;

// Where a spot lies among a map's areas: which one, and which quarter of it.
struct AreaSpot {
  int area = 0;            // index into the area rectangles; -1 when it lies in none
  engine::Rect region{};   // the part of the map that area adds
  std::string areaName;    // "the second area"
  std::string quarter;     // "top left"
};

// `clamps` are the nested rectangles the map opens area by area (each holding the one before).
AreaSpot LocateSpot(engine::Vec2 at, const std::vector<engine::Rect>& clamps);
// The ladder's two texts for a spot.
std::string AreaStepText(const AreaSpot& spot);
std::string QuarterStepText(const AreaSpot& spot);

class HintLadder : public engine::Component {
public:
  static constexpr float kIdleSeconds = 300;
  static constexpr float kTextSeconds = 5;

  struct Refs {
    engine::Weak<engine::Button> btHint;
    engine::Weak<engine::Node> panelHintLadder;  // the text's panel
    engine::Weak<engine::Text> txtHintLadder;
  };
  Refs refs;

  float idleSeconds = 0;  // frame time since the level started or the last find
  int step = 0;           // ladder steps given since it became due (0: none yet)

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool Due() const { return idleSeconds >= kIdleSeconds; }
  // A press of the hint button: true when the ladder took it (an area or quarter step);
  // false when the button is to do what it always does (the ladder is then over).
  bool TakePress();
  // Back to the start of the wait: the pulse and the text go.
  void Reset();

private:
  void StartPulse();
  void StopPulse();
  void Show(const std::string& text);

  engine::Listening listening_;
  engine::Weak<PointConfig> target_;  // the item the steps point at
  bool pulsing_ = false;
  engine::Vec3 restScale_{1, 1, 1};
  engine::Weak<engine::Tween> pulse_, hideText_;
};
