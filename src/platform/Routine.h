#pragma once
// Multi-frame flows written as C++20 coroutines:
//
//   Routine Boot::Run() {
//     co_await NextFrame();
//     co_await Seconds(2.5f);
//     co_await Until([this] { return loaded; });
//   }
//   StartRoutine(Run());
//
// A routine belongs to the component that started it and never outlives it.
// Awaiting another Routine runs it to completion as a step of this one.
// Write routines as member or free functions: a capturing lambda that is itself a
// coroutine dies before its routine does.
// GCC 12 destroys the captures of a lambda written inside a co_await expression twice when
// the routine is torn down while suspended there. Capture nothing or only `this` in such a
// lambda; anything owning (a shared_ptr, a string) goes into a named awaitable first:
//   auto ready = Until([load] { return load->isDone(); });
//   co_await ready;
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::function<bool()> ready;  // empty: resume at the next step
    Handle child;                 // a nested routine that runs first
    ~promise_type() {
      if (child) child.destroy();
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  // Resumes the routine if what it waits for has happened. Returns false once finished.
  bool Step();

  // Awaiting a routine: it runs now until it first suspends, then is stepped in our place.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

private:
  explicit Routine(Handle h) : h_(h) {}
  static bool StepHandle(Handle h);
  Handle h_;
};

// Awaitables. Each stores what the routine waits for in its promise.
struct WaitCondition {
  std::function<bool()> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().ready = std::move(ready); }
  void await_resume() const noexcept {}
};

// Resume on the next frame.
WaitCondition NextFrame();
// Resume after n frames.
WaitCondition Frames(int n);
// Resume once `seconds` of scaled game time have passed.
WaitCondition Seconds(float seconds);
// Resume once `seconds` of real time have passed, whatever the time scale.
WaitCondition RealSeconds(float seconds);
// Resume on the first frame `condition` holds (checked from the next frame on).
WaitCondition Until(std::function<bool()> condition);
// Resume on the first frame `condition` no longer holds.
WaitCondition While(std::function<bool()> condition);

}  // namespace engine
