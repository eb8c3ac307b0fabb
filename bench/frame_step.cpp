// One frame of the engine with many live tweens and routines: the cost the frame loop
// itself adds before any game code runs. Goal: 10,000 of each within 1 ms.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
  explicit Spinner(int routines) : routines_(routines) {}
  void Start() override {
    for (int i = 0; i < routines_; ++i) StartRoutine(Loop());
  }
  long ticks = 0;

private:
  Routine Loop() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  int routines_;
};

// Stands for a fade group: a float driven through a getter and a setter.
class Faded : public Component {
public:
  float alpha = 1;
};

// A mix of what the game runs: moves, scales, fades and value timers, all endless.
void StartTweens(Node& root, int count) {
  for (int i = 0; i < count; ++i) {
    Node& n = root.AddChild("T");
    switch (i % 4) {
      case 0: Tweens().LocalMove(n, {1, 2, 0}, 2).SetLoops(-1, LoopType::Yoyo); break;
      case 1: Tweens().Scale(n, 1.5f, 0.7f).SetLoops(-1, LoopType::Restart); break;
      case 2: {
        Faded& f = n.AddComponent<Faded>();
        Tweens().To(f, property::kAlpha, [&f] { return f.alpha; }, [&f](float a) { f.alpha = a; }, 0, 1.3f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
        break;
      }
      default: Tweens().Value(0, 1, 3, [](float) {}).SetLink(n).SetLoops(-1); break;
    }
  }
}

void BM_Frame(benchmark::State& state) {
  const int tweens = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  Engine engine;
  engine.scenes().Register(0, "Bench", [](Scene& s) { s.CreateRoot("Root"); });
  engine.scenes().LoadScene(0);
  engine.Frame();
  Node& root = *engine.scenes().activeScene()->FindRoot("Root");
  StartTweens(root, tweens);
  Spinner& spinner = root.AddChild("Spinner").AddComponent<Spinner>(routines);
  engine.Frame();  // Start launches the routines; the tweens take their start values
  engine.Frame();
  for (auto _ : state) engine.Frame();
  benchmark::DoNotOptimize(spinner.ticks);
  state.counters["tweens"] = static_cast<double>(engine.tweens().activeCount());
  state.counters["routines"] = routines;
}

}  // namespace

BENCHMARK(BM_Frame)
    ->ArgNames({"tweens", "routines"})
    ->Args({10000, 10000})
    ->Args({10000, 0})
    ->Args({0, 10000})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
