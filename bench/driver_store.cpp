// The driver's `store` command over stores of growing size: the time per key should stay flat
// (80,000 keys once took 4.7 s, the square of the key count).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/SimDriver.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"

namespace {

void BM_DriverStore(benchmark::State& state) {
  engine::Engine engine;
  const auto keys = static_cast<int>(state.range(0));
  for (int i = 0; i < keys; ++i) {
    if (i % 2 == 0)
      engine::Prefs().SetInt("key" + std::to_string(i), i);
    else
      engine::Prefs().SetString("key" + std::to_string(i), "value " + std::to_string(i));
  }
  std::ostringstream out;
  SimDriver driver(engine, out);
  for (auto _ : state) {
    out.str("");
    std::istringstream script("store\n");
    driver.Run(script);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * keys);  // keys printed a second
}
BENCHMARK(BM_DriverStore)->Arg(10'000)->Arg(20'000)->Arg(40'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
