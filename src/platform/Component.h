#pragma once
// A component is one concern attached to a node. The engine calls its lifecycle:
//   Awake        once, when the node is first active in a running scene
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first Update
//   Update, LateUpdate   every frame while enabled and active
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   OnDestroy    once, at the end of the frame it was destroyed in (only if it woke)
// plus the application's pause, resume and quit.
#include <cstdint>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {

class Node;

class Component : public Object {
public:
  Component() = default;
  ~Component() override = default;

  Node& node() const { return *node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on a node active in hierarchy, in a running scene.
  bool isActiveAndEnabled() const { return onEnabled_; }
  // Whether the frame loop calls this component's Update and LateUpdate at all: a type that
  // overrides neither is never visited, so static scenery costs a frame nothing.
  bool frameCalls() const { return frameCalls_; }

  // Runs `routine` until its first suspension now, then once per frame after Update.
  // It stops when this component is destroyed, its node is deactivated, or it is stopped.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

protected:
  // Runs just before Awake; the single-instance base registers itself here.
  virtual void OnBeforeAwake() {}
  // Set by the constructor of a component whose placement the engine keeps (a collider), so
  // that moving a node above it through the engine tells the queries at once.
  bool indexed_ = false;

private:
  friend class Node;
  friend class Engine;
  void SyncLifecycle(bool nodeActive);
  void RunDestroy();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnabled_ = false;
  bool frameCalls_ = true;  // set by AddComponent from the type
  int routineCount_ = 0;  // kept by the engine, so stopping none costs nothing
};

}  // namespace engine
