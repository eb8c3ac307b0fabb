/*
 * Owns the services of the one running engine and drives them frame by frame. Frame runs posted
 * work, scene changes, Starts, updates, routines, tweens, late updates and rendering, in that
 * order. Destroying an object first only marks and queues it; the queue is worked off after
 * rendering, so plain component pointers gathered for the frame are not cut off by a queued
 * destruction halfway. Routines likewise are marked as stopped and leave their list once the
 * stepping pass is over.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Offscreen.h"
#include "platform/Physics.h"
#include "platform/Template.h"
#include "platform/Tween.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions options) : clock_(options.clock) {
  assert(!current && "only one engine runs at a time");
  // Published first, so Current() already works while the services below are built.
  current = this;
  store_ = options.storePath.empty() ? KeyValueStore::InMemory() : KeyValueStore::Open(options.storePath, clock_.UtcSeconds());
  tweens_ = std::make_unique<TweenManager>();
  physics_ = std::make_unique<Physics>();
  pool_ = std::make_unique<ObjectPool>();
  templates_ = std::make_unique<Templates>();
}

Engine::~Engine() {
  tweens_->KillAll();
  routines_.clear();
  scenes_.UnloadAll();
  ProcessDestroyQueue();
  routines_.clear();
  // Cleared last, because OnDisable and OnDestroy calls sent by the destroy queue may still ask
  // for Current().
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Frame(double virtualDelta) {
  clock_.BeginFrame(virtualDelta);
  physics_->FrameStarted();
  store_->Tick(clock_.realtimeSinceStartup());  // writes the disk refused are tried again
  if (onInput) onInput();
  // Work posted while draining lands in the next frame's batch.
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& work : posted) work();

  if (scenes_.ApplyPending()) store_->Checkpoint();

  // Comes before the collecting, so a component that a Start enables has had its own Start too and
  // can join this frame's Update.
  RunStarts();
  if (frameListChanged_) CollectFrameCalls();
  frameList_ = frameCalls_;  // what is enabled during the frame waits for the next
  for (std::size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    // Checked again at its turn, since an earlier Update may have disabled or destroyed it.
    if (c->isActiveAndEnabled() && !c->IsPendingDestroy()) c->Update();
  }
  StepRoutines();
  tweens_->Step(clock_);
  for (std::size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->isActiveAndEnabled() && !c->IsPendingDestroy()) c->LateUpdate();
  }
  frameList_.clear();
  if (onRender) onRender();
  ProcessDestroyQueue();
  ReleaseIdleOffscreen();
}

void Engine::RunFor(double seconds) {
  // The margin absorbs rounding: sixty steps of 1/60 may add up to a hair under 1 and would
  // otherwise cost a 61st frame.
  const double end = clock_.unscaledTime() + seconds - 1e-9;
  while (clock_.unscaledTime() < end) Frame(1.0 / 60);
}

void Engine::Pause(bool paused) {
  ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
  ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
  store_->Flush();  // the last chance for writes the disk refused
  quitRequested_ = true;
}

void Engine::Post(std::function<void()> work) { posted_.push_back(std::move(work)); }

bool Engine::RunAhead() {
  if (ahead_.empty()) return false;
  // Taken off the queue before it runs, so a step that calls RunAhead itself gets the next one and
  // not itself again.
  std::function<void()> step = std::move(ahead_.front());
  ahead_.pop_front();
  step();  // may queue more
  return true;
}

void Engine::QueueStart(Component& c) { pendingStart_.emplace_back(c); }

namespace {
// Everything below a destroyed node counts as destroyed from now on.
void MarkPending(Node& n) {
  n.life()->pendingDestroy = true;
  for (auto& c : n.components()) c->life()->pendingDestroy = true;
  for (auto& ch : n.children()) MarkPending(*ch);
}
}  // namespace

void Engine::QueueDestroy(Node& n) {
  // Marking covers the whole subtree, so a later request for a node or component below this one
  // also ends here, and its destruction runs once.
  if (n.IsPendingDestroy()) return;
  MarkPending(n);
  n.StructureChanged();
  destroyNodes_.emplace_back(n);
}

void Engine::QueueDestroy(Component& c) {
  if (c.IsPendingDestroy()) return;
  c.life()->pendingDestroy = true;
  if (c.node_) c.node_->StructureChanged();
  destroyComponents_.emplace_back(c);
}

void Engine::RunStarts() {
  // Components created by a Start get theirs in the same pass.
  while (!pendingStart_.empty()) {
    // Moved out first, because a Start may queue more while the batch is being walked.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& w : batch) {
      Component* c = w.get();
      // A component disabled before its Start is dropped here; started_ stays false, so
      // SyncLifecycle queues it again when it is next enabled. Switching off and on before the
      // pass queues it twice, and started_ stops the second entry.
      if (!c || c->started_ || !c->onEnabled_ || c->IsPendingDestroy()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

namespace {
void CollectNode(Node& n, std::vector<Component*>& out) {
  if (!n.activeSelf() || n.IsPendingDestroy()) return;
  for (auto& c : n.components())
    if (c->isActiveAndEnabled()) out.push_back(c.get());
  for (auto& ch : n.children()) CollectNode(*ch, out);
}
}  // namespace

namespace {
void CollectFrameNode(Node& n, std::vector<Component*>& out) {
  // A count of zero skips the whole subtree unvisited. The rest is gathered parent before
  // children, which becomes the order of the updates.
  if (n.frameCallsBelow() == 0 || !n.activeSelf() || n.IsPendingDestroy()) return;
  for (auto& c : n.components())
    if (c->frameCalls() && c->isActiveAndEnabled()) out.push_back(c.get());
  for (auto& ch : n.children()) CollectFrameNode(*ch, out);
}
}  // namespace

void Engine::CollectFrameCalls() {
  frameListChanged_ = false;
  frameCalls_.clear();
  for (Scene* s : {&scenes_.persistentScene(), scenes_.activeScene()})
    if (s && s->isLive())
      for (auto& r : s->roots()) CollectFrameNode(*r, frameCalls_);
}

void Engine::CollectLive(std::vector<Component*>& out) {
  out.clear();
  for (Scene* s : {&scenes_.persistentScene(), scenes_.activeScene()})
    if (s && s->isLive())
      for (auto& r : s->roots()) CollectNode(*r, out);
}

void Engine::ForEachComponent(const std::function<void(Component&)>& visit) {
  std::vector<Component*> list;
  // The list is complete before the first visit, so a callback may change the tree without
  // disturbing the walk.
  CollectLive(list);
  for (Component* c : list)
    if (c->isActiveAndEnabled()) visit(*c);
}

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
  // A refused routine is never stepped, and the caller gets 0.
  if (!routine.valid() || !owner.node_ || !owner.node().isLive() || owner.IsPendingDestroy()) return 0;
  const RoutineId id = nextRoutineId_++;
  // It runs at once up to its first suspension, like a function call.
  running_.push_back(id);
  const bool running = routine.Step();
  running_.pop_back();
  // A routine that finished in its first step, or whose owner went down during it, gets no slot;
  // its id is still returned, but stopping it finds nothing.
  if (!running || owner.IsPendingDestroy() || !owner.node().isLive()) return id;
  ++owner.routineCount_;
  routines_.push_back({Weak<Component>(owner), &owner, id, std::move(routine)});
  return id;
}

void Engine::Kill(RoutineSlot& slot) {
  if (slot.stopped) return;
  slot.stopped = true;
  if (Component* c = slot.owner.get()) --c->routineCount_;
  // A routine that stops itself is still executing, and freeing it here would destroy the frame it
  // runs in. It is on running_, so only the mark is set and StepRoutines frees it once Step has
  // returned.
  if (std::find(running_.begin(), running_.end(), slot.id) == running_.end()) slot.routine = Routine();
}

void Engine::StopRoutine(const Component& owner, RoutineId id) {
  // The owner has to match as well, so a component cannot stop another's routine by its id.
  for (auto& r : routines_)
    if (r.id == id && r.ownerKey == &owner) Kill(r);
}

void Engine::StopAllRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.ownerKey == &owner) Kill(r);
}

void Engine::StepRoutines() {
  // Routines started during this pass are appended and first wait for their next frame.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].stopped) continue;
    Component* owner = routines_[i].owner.get();
    if (!owner || owner->IsPendingDestroy() || !owner->node().isLive()) {
      Kill(routines_[i]);
      continue;
    }
    running_.push_back(routines_[i].id);
    const bool running = routines_[i].routine.Step();  // may grow routines_
    running_.pop_back();
    // Looked up again after Step, because growth may have moved the slots and left an earlier
    // reference dangling.
    RoutineSlot& slot = routines_[i];
    if (!running) Kill(slot);
    if (slot.stopped) slot.routine = Routine();
  }
  // Erased only after the pass, so the indexes stay true while routines are stepped.
  std::erase_if(routines_, [](const RoutineSlot& r) { return r.stopped; });
}

void Engine::ProcessDestroyQueue() {
  // OnDisable and OnDestroy may queue further objects, so batches are taken until both queues are
  // empty.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    // The references are weak: an entry whose object has already gone yields null and is passed
    // over.
    for (auto& w : components)
      if (Component* c = w.get()) {
        c->RunDestroy();
        c->node().EraseComponent(c);
      }
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (auto& w : nodes)
      if (Node* n = w.get()) {
        n->RunDestroy();
        // Detach hands over ownership, so the node has left the tree by the time it is deleted.
        std::unique_ptr<Node> owned = n->Detach();
        owned.reset();
      }
  }
}

}  // namespace engine
