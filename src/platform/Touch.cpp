#include "platform/Touch.h"

#include <cmath>

#include "platform/Engine.h"

namespace engine {

Touch::Contact* Touch::Live(int index) {
  for (auto& c : contacts_)
    if (c.finger.index == index && !c.lifted) return &c;
  return nullptr;
}

void Touch::FingerDown(int index, Vec2 position) {
  // A second down without a lift means the lift was lost (focus moved away mid-press):
  // end the old touch so the new one is seen going down.
  if (Contact* old = Live(index)) old->lifted = true;
  Contact c;
  c.finger.index = index;
  c.downPosition = c.fedPosition = position;
  contacts_.push_back(c);
}

void Touch::FingerMove(int index, Vec2 position) {
  if (Contact* c = Live(index)) c->fedPosition = position;
}

void Touch::FingerUp(int index, Vec2 position) {
  if (Contact* c = Live(index)) {
    c->fedPosition = position;
    c->lifted = true;
  }
}

void Touch::Wheel(float notches, Vec2 position) {
  pendingWheel_ += notches;
  pendingWheelPosition_ = position;
}

void Touch::Update(float unscaledDeltaTime) {
  // A finger that lifted last frame has had its frame.
  std::erase_if(contacts_, [](const Contact& c) { return c.finger.up; });
  for (Contact& c : contacts_) {
    Finger& f = c.finger;
    if (!c.shown) {
      c.shown = true;
      // Where it went down decides whether it belongs to the interface, even if it has
      // moved on before this frame.
      const Vec2 p = c.downPosition;
      f = Finger{.index = f.index,
                 .screenPosition = c.fedPosition,
                 .lastScreenPosition = p,
                 .startScreenPosition = p,
                 .startedOverGui = IsOverUi(p),
                 .down = true};
      continue;  // a lift fed before this frame waits for the next one
    }
    f.down = false;
    f.lastScreenPosition = f.screenPosition;
    f.screenPosition = c.fedPosition;
    f.age += unscaledDeltaTime;
    if (c.lifted) {
      f.up = true;
      f.tap = f.age <= tapSeconds && (f.screenPosition - f.startScreenPosition).Length() <= tapPixels;
    }
  }

  wheel_ = pendingWheel_;
  wheelPosition_ = pendingWheelPosition_;
  wheelOverGui_ = wheel_ != 0 && IsOverUi(wheelPosition_);
  pendingWheel_ = 0;

  fingers_.clear();
  for (const Contact& c : contacts_) fingers_.push_back(c.finger);

  // Listeners get this frame's fingers as they stand, whatever they feed or reset meanwhile.
  const std::vector<Finger> now = fingers_;
  if (routeUi) routeUi();
  for (const Finger& f : now)
    if (f.down) fingerDown.Notify(f);
  for (const Finger& f : now)
    if (f.up) fingerUp.Notify(f);
}

void Touch::Reset() {
  contacts_.clear();
  fingers_.clear();
  pendingWheel_ = wheel_ = 0;
  pendingWheelPosition_ = wheelPosition_ = {};
  wheelOverGui_ = false;
}

const Finger* Touch::Find(int index) const {
  const Finger* found = nullptr;
  for (const Finger& f : fingers_)
    if (f.index == index) found = &f;  // the newest, when a touch was cut short and began again
  return found;
}

float Touch::WheelPinchScale() const { return wheel_ == 0 ? 1.f : std::pow(wheelPinchStep, wheel_); }

Touch& Input() {
  static Touch touch;
  return touch;
}

void AttachTouch(Engine& engine, std::function<void()> pollEvents) {
  Input().Reset();
  engine.onInput = [&engine, poll = std::move(pollEvents)] {
    if (poll) poll();
    Input().Update(engine.clock().unscaledDeltaTime());
  };
}

std::vector<Finger> FingerFilter::Fingers() const {
  std::vector<Finger> out;
  for (const Finger& f : touch_->fingers())
    if (!(ignoreStartedOverGui && f.startedOverGui)) out.push_back(f);
  return out;
}

Vec2 FingerFilter::ScreenDelta() const { return engine::ScreenDelta(Fingers()); }

float FingerFilter::PinchScale(bool withWheel) const {
  float scale = engine::PinchScale(Fingers());
  if (withWheel && !(ignoreStartedOverGui && touch_->wheelOverGui())) scale *= touch_->WheelPinchScale();
  return scale;
}

Vec2 ScreenDelta(std::span<const Finger> fingers) {
  if (fingers.empty()) return {};
  Vec2 sum{};
  for (const Finger& f : fingers) sum = sum + f.ScreenDelta();
  return sum * (1.f / static_cast<float>(fingers.size()));
}

float PinchScale(std::span<const Finger> fingers) {
  if (fingers.size() < 2) return 1.f;
  Vec2 centre{}, lastCentre{};
  for (const Finger& f : fingers) {
    centre = centre + f.screenPosition;
    lastCentre = lastCentre + f.lastScreenPosition;
  }
  const float n = 1.f / static_cast<float>(fingers.size());
  centre = centre * n;
  lastCentre = lastCentre * n;
  // Sums rather than averages: the count cancels in the ratio.
  float spread = 0, lastSpread = 0;
  for (const Finger& f : fingers) {
    spread += (f.screenPosition - centre).Length();
    lastSpread += (f.lastScreenPosition - lastCentre).Length();
  }
  if (spread <= 0 || lastSpread <= 0) return 1.f;
  return spread / lastSpread;
}

}  // namespace engine
