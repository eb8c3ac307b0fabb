/*
 * Counts the time since the last find and, once Due() holds, pulses the hint button and answers
 * its presses with text before a real hint is spent. The first press names the area of the target,
 * the second its quarter, and the third resets the ladder and returns false so that the caller
 * gives the hint. Finding an item also resets it. idleSeconds, step and target_ carry this state
 * between Update, TakePress and Reset.
 */
#include "screens/ingame/HintLadder.h"

#include <array>
#include <cstddef>

#include "platform/Engine.h"
#include "play/CoreGameManager.h"
#include "play/LevelEvents.h"
#include "play/PointConfig.h"
#include "screens/SceneRefs.h"
#include "state/GameConfig.h"
#include "state/LevelSituation.h"

namespace {

constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 0.45f;

// Takes a zero-based index: 0 gives "the first area", 6 gives "area 7".
std::string AreaName(int area) {
  static const std::array<const char*, 6> ordinals{"first", "second", "third", "fourth", "fifth", "sixth"};
  if (area >= 0 && static_cast<std::size_t>(area) < ordinals.size())
    return std::string("the ") + ordinals[static_cast<std::size_t>(area)] + " area";
  return "area " + std::to_string(area + 1);
}

bool Near(float a, float b) { return a - b < 1e-3f && b - a < 1e-3f; }

// What `outer` adds to `inner` when the two share three edges (the map opens strip by
// strip); the whole of `outer` otherwise.
engine::Rect Added(engine::Rect outer, engine::Rect inner) {
  // Edges are compared with a small tolerance. If inner spans x 0 to 10 and outer 0 to 15 with
  // equal top and bottom, the result is the strip from 10 to 15.
  const bool left = Near(outer.x, inner.x), right = Near(outer.xMax(), inner.xMax());
  const bool bottom = Near(outer.y, inner.y), top = Near(outer.yMax(), inner.yMax());
  if (bottom && top && left && !right) return {inner.xMax(), outer.y, outer.xMax() - inner.xMax(), outer.height};
  if (bottom && top && right && !left) return {outer.x, outer.y, inner.x - outer.x, outer.height};
  if (left && right && bottom && !top) return {outer.x, inner.yMax(), outer.width, outer.yMax() - inner.yMax()};
  if (left && right && top && !bottom) return {outer.x, outer.y, outer.width, inner.y - outer.y};
  return outer;
}

}  // namespace

AreaSpot LocateSpot(engine::Vec2 at, const std::vector<engine::Rect>& clamps) {
  AreaSpot spot;
  spot.area = -1;
  // The first rectangle that holds the point wins, so clamps must run from the earliest area to
  // the latest. The point then lies outside the previous rectangle, and the quarter is judged
  // within the newly added part alone.
  for (std::size_t k = 0; k < clamps.size(); ++k) {
    if (!clamps[k].Contains(at)) continue;
    spot.area = static_cast<int>(k);
    spot.region = k == 0 ? clamps[0] : Added(clamps[k], clamps[k - 1]);
    break;
  }
  if (spot.area < 0) {
    spot.areaName = "the map";
    if (!clamps.empty()) spot.region = clamps.back();
  } else {
    spot.areaName = AreaName(spot.area);
  }
  // An empty region is replaced by a 2 by 2 square around the point. Its centre is the point
  // itself, which the >= tests below name "top right".
  if (spot.region.width <= 0 || spot.region.height <= 0) spot.region = {at.x - 1, at.y - 1, 2, 2};
  const engine::Vec2 c = spot.region.center();
  spot.quarter = std::string(at.y >= c.y ? "top" : "bottom") + (at.x >= c.x ? " right" : " left");
  return spot;
}

std::string AreaStepText(const AreaSpot& spot) { return "Something is still hidden in " + spot.areaName + "."; }

std::string QuarterStepText(const AreaSpot& spot) {
  return "Look in the " + spot.quarter + " quarter of " + spot.areaName + ".";
}

void HintLadder::OnEnable() {
  listening_.To<ItemFound>([this](const ItemFound&) { Reset(); });
  if (refs.btHint) restScale_ = refs.btHint->node().localScale;
}

void HintLadder::OnDisable() {
  listening_.Clear();
  StopPulse();
}

void HintLadder::Update() {
  const CoreGameManager* core = Core();
  if (!core || core->isWin) return;
  // Comparing Due() before and after adding the frame's time starts the pulse once, at the change,
  // and not on every frame.
  const bool wasDue = Due();
  idleSeconds += engine::Time().deltaTime();
  if (!wasDue && Due()) StartPulse();
}

bool HintLadder::TakePress() {
  if (!Due()) return false;
  CoreGameManager* core = Core();
  // The second press keeps the first one's target unless it has been found or is gone. A
  // replacement does not restart the steps; the quarter text names its area again, so it still
  // reads correctly.
  if (step == 0 || !target_ || target_->itemInfo.isFound) target_ = core ? core->HintTarget() : nullptr;
  if (step >= 2 || !target_) {
    // The last step is the hint itself; the ladder starts over from a fresh wait.
    Reset();
    return false;
  }
  const GameConfig* config = Config();
  const engine::Vec3 p = target_->node().position();
  const AreaSpot spot = LocateSpot({p.x, p.y}, config ? config->clamps : std::vector<engine::Rect>{});
  ++step;
  PlayClick();
  Show(step == 1 ? AreaStepText(spot) : QuarterStepText(spot));
  if (step == 2) StopPulse();
  return true;
}

void HintLadder::Reset() {
  idleSeconds = 0;
  step = 0;
  target_.reset();
  StopPulse();
}

void HintLadder::StartPulse() {
  // While pulsing, the button's scale is in motion, so a second start would store a wrong rest
  // scale.
  if (pulsing_ || !refs.btHint) return;
  pulsing_ = true;
  engine::Node& button = refs.btHint->node();
  restScale_ = button.localScale;
  pulse_ = engine::Tweens()
               .Scale(button, restScale_ * kPulseScale, kPulseSeconds)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetLink(*this);
}

void HintLadder::StopPulse() {
  if (!pulsing_) return;
  pulsing_ = false;
  if (pulse_) pulse_->Kill();
  pulse_.reset();
  // Killing the tween leaves the button at whatever scale it had reached, so the stored one is put
  // back.
  if (refs.btHint) refs.btHint->node().localScale = restScale_;
}

void HintLadder::Show(const std::string& text) {
  SetText(refs.txtHintLadder, text);
  SetActive(refs.panelHintLadder, true);
  // The delay of the previous text would otherwise close the panel early on the new one.
  if (hideText_) hideText_->Kill();
  const engine::Weak<engine::Node> panel = refs.panelHintLadder;
  hideText_ = engine::Tweens()
                  .DelayedCall(kTextSeconds,
                               [panel] {
                                 if (panel) panel->SetActive(false);
                               })
                  .SetLink(*this);
}
