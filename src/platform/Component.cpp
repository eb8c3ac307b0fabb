/*
 * Turns a node's state and a component's own switch into lifecycle callbacks. SetEnabled feeds
 * SyncLifecycle, which compares the wanted state with the one last announced and sends just the
 * difference. RunDestroy takes back what was announced, and routine calls pass on to the running
 * engine.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Node.h"

namespace engine {

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (node_) SyncLifecycle(node_->isLive());
}

void Component::SyncLifecycle(bool nodeActive) {
  if (IsPendingDestroy()) return;
  if (nodeActive && !awoken_) {
    awoken_ = true;
    OnBeforeAwake();
    Awake();
    nodeActive = node_->isLive();  // Awake may have deactivated its own node
  }
  const bool shouldRun = nodeActive && enabled_ && !IsPendingDestroy();
  if (shouldRun && !onEnabled_) {
    // Set before OnEnable runs, so a callback that switches this component off again finds the
    // flag up and gets its OnDisable.
    onEnabled_ = true;
    if (frameCalls_) Engine::Current().FrameListChanged();
    if (!started_) Engine::Current().QueueStart(*this);
    OnEnable();
  } else if (!shouldRun && onEnabled_) {
    onEnabled_ = false;
    if (frameCalls_) Engine::Current().FrameListChanged();
    OnDisable();
  }
  // A deactivated node takes its routines with it.
  if (!nodeActive && awoken_) StopAllRoutines();
}

void Component::RunDestroy() {
  if (onEnabled_) {
    onEnabled_ = false;
    // Current() asserts that an engine is running, so HasCurrent() is asked first.
    if (frameCalls_ && Engine::HasCurrent()) Engine::Current().FrameListChanged();
    OnDisable();
  }
  if (awoken_) {
    awoken_ = false;
    OnDestroy();
  }
  if (routineCount_ > 0 && Engine::HasCurrent()) StopAllRoutines();
}

RoutineId Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(*this, id); }
void Component::StopAllRoutines() {
  if (routineCount_ > 0) Engine::Current().StopAllRoutines(*this);
}

}  // namespace engine
