#include "platform/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/Engine.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Routines run inside the frame loop, where nothing may throw.
  std::fputs("fatal: an exception escaped a routine\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::StepHandle(Handle h) {
  if (h.done()) return false;
  auto& p = h.promise();
  if (p.child) {
    if (StepHandle(p.child)) return true;
    p.child.destroy();
    p.child = {};
  } else if (p.ready && !p.ready()) {
    return true;
  }
  p.ready = nullptr;
  h.resume();
  return !h.done();
}

bool Routine::Step() {
  // Only the handle is used: the owner of this object may move it while it runs.
  const Handle h = h_;
  return h && StepHandle(h);
}

bool Routine::await_suspend(Handle parent) {
  // The nested routine starts at once, as a called function would.
  StepHandle(h_);
  if (h_.done()) return false;
  parent.promise().child = std::exchange(h_, {});
  return true;
}

WaitCondition NextFrame() { return Frames(1); }

WaitCondition Frames(int n) {
  const std::int64_t target = Time().frameCount() + n;
  return {[target] { return Time().frameCount() >= target; }};
}

WaitCondition Seconds(float seconds) {
  const double target = Time().time() + seconds;
  return {[target] { return Time().time() >= target; }};
}

WaitCondition RealSeconds(float seconds) {
  const double target = Time().realtimeSinceStartup() + seconds;
  return {[target] { return Time().realtimeSinceStartup() >= target; }};
}

WaitCondition Until(std::function<bool()> condition) { return {std::move(condition)}; }

WaitCondition While(std::function<bool()> condition) {
  return {[c = std::move(condition)] { return !c(); }};
}

}  // namespace engine
