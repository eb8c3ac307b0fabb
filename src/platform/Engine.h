#pragma once
// The engine: owns the clock, the scenes and every per-process facility, and runs
// the frame. One Engine exists at a time; the accessors below reach it.
//
// A frame, in order:
//   1. the clock starts the frame (time is read once, here)
//   2. input is polled, then deferred work posted from callbacks is drained
//   3. a requested scene switch is applied
//   4. Start for components that have not started, then Update
//   5. routines resume, then tweens step (their completions run here)
//   6. LateUpdate, then drawing
//   7. objects destroyed during the frame are removed
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace engine {

class KeyValueStore;
class TweenManager;
class Physics;
class ObjectPool;
class Templates;

struct EngineOptions {
  Clock::Kind clock = Clock::Kind::Virtual;
  std::string storePath;  // empty: an in-memory store
};

class Engine {
public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Clock& clock() { return clock_; }
  SceneManager& scenes() { return scenes_; }
  KeyValueStore& store() { return *store_; }
  TweenManager& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  ObjectPool& pool() { return *pool_; }
  Templates& templates() { return *templates_; }

  // Runs one frame. `virtualDelta` is the frame's length on a virtual clock.
  void Frame(double virtualDelta = 1.0 / 60);
  // Runs frames of 1/60 s until `seconds` of virtual time have passed.
  void RunFor(double seconds);

  // Application events, delivered to every awake component on an active node.
  void Pause(bool paused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Work handed back to the main thread (or out of a callback) runs at step 2.
  void Post(std::function<void()> work);
  // Work for the spare time between frames (pictures a scene may soon need): the window's
  // loop runs steps while a frame has time left, nothing else does, so what is done ahead
  // never changes what a frame does, only how much of it a later frame finds done.
  void Ahead(std::function<void()> step) { ahead_.push_back(std::move(step)); }
  // Runs the oldest step waiting; false when none was.
  bool RunAhead();
  std::size_t aheadCount() const { return ahead_.size(); }

  // Backend hooks (window, input, drawing).
  std::function<void()> onInput;
  std::function<void()> onRender;
  int targetFrameRate = -1;

  // Used by nodes and components.
  void QueueStart(Component& c);
  void QueueDestroy(Node& n);
  void QueueDestroy(Component& c);
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const Component& owner, RoutineId id);
  void StopAllRoutines(const Component& owner);
  // Visits every component of the running scenes, in tree order.
  void ForEachComponent(const std::function<void(Component&)>& visit);
  // A component called every frame came or went, or moved in the tree: the frame's list of
  // them is gathered again before the next Update.
  void FrameListChanged() { frameListChanged_ = true; }
  // How many components the last frame called (for benchmarks and tests).
  std::size_t frameCallCount() const { return frameCalls_.size(); }

  // Objects the game keeps for the run of this engine, one per type: the content a launch
  // reads, the lists of announcements. Made on first use (or put in place with Provide)
  // and destroyed with the engine, after its scenes, so no run leaks into the next. What
  // stays for the whole process instead, and why, is listed in src/platform/README.md.
  template <class T>
  T& Shared() {
    if (T* found = Find<T>()) return *found;
    return Provide(std::make_unique<T>());
  }
  template <class T>
  T& Provide(std::unique_ptr<T> object) {
    T& held = *object;
    shared_[std::type_index(typeid(T))] = std::make_unique<Held<T>>(std::move(object));
    return held;
  }
  // Null until made.
  template <class T>
  T* Find() const {
    const auto it = shared_.find(std::type_index(typeid(T)));
    return it == shared_.end() ? nullptr : static_cast<Held<T>&>(*it->second).object.get();
  }

private:
  struct HeldBase {
    virtual ~HeldBase() = default;
  };
  template <class T>
  struct Held : HeldBase {
    explicit Held(std::unique_ptr<T> o) : object(std::move(o)) {}
    std::unique_ptr<T> object;
  };

  struct RoutineSlot {
    Weak<Component> owner;
    const Component* ownerKey = nullptr;
    RoutineId id = 0;
    Routine routine;
    bool stopped = false;
  };
  void Kill(RoutineSlot& slot);
  void RunStarts();
  void CollectLive(std::vector<Component*>& out);
  void CollectFrameCalls();
  void StepRoutines();
  void ProcessDestroyQueue();

  Clock clock_;
  // Declared before the scenes: components leaving at shutdown still reach these.
  std::unordered_map<std::type_index, std::unique_ptr<HeldBase>> shared_;
  SceneManager scenes_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<ObjectPool> pool_;
  std::unique_ptr<Templates> templates_;

  std::vector<Weak<Component>> pendingStart_;
  std::vector<Weak<Node>> destroyNodes_;
  std::vector<Weak<Component>> destroyComponents_;
  std::vector<RoutineSlot> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<RoutineId> running_;  // a routine is never destroyed while it runs
  std::vector<std::function<void()>> posted_;
  std::deque<std::function<void()>> ahead_;
  std::vector<Component*> frameList_;
  // The enabled components that want Update or LateUpdate, in tree order, kept between
  // frames: gathering them walks only the branches that hold one.
  std::vector<Component*> frameCalls_;
  bool frameListChanged_ = true;
  bool quitRequested_ = false;
};

// Shortcuts to the current engine's facilities.
inline Clock& Time() { return Engine::Current().clock(); }
inline SceneManager& Scenes() { return Engine::Current().scenes(); }
inline KeyValueStore& Prefs() { return Engine::Current().store(); }
inline TweenManager& Tweens() { return Engine::Current().tweens(); }

}  // namespace engine
