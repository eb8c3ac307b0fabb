#include "state/Timer.h"

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Routine.h"

namespace {

engine::Routine RunAfter(float delay, std::function<void()> task) {
  co_await engine::Seconds(delay);
  task();
}

}  // namespace

void Timer::Schedule(engine::Component& host, float delay, std::function<void()> task) {
  behaviour = &host;
  // A host that is inactive or being destroyed cannot run routines; say so rather than
  // let the call vanish.
  if (host.StartRoutine(RunAfter(delay, std::move(task))) == 0)
    engine::Log::Warning("Timer: '" + host.node().name + "' is not running; the scheduled call is dropped");
}
