// Reporting on the frame thread: one event built by its report operation, formatted into its
// log line and queued for the events log (whose writer thread does the disk) and for a
// collector forwarder, as a level's checkpoint is reported. Goal: ≤ 5 µs median.
//   Report/checkpoint   "checkpoint_tut_next_item_N" with its duration, through the reporting
//                       interface, the analytics kit and the outlets
//   Report/revenue      "ad_revenue_pain", the largest event (eight parameters)
//   EventLine           the log line alone
// Run: build/bench/bench_reporting
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/AnalyticsKit.h"
#include "platform/Engine.h"
#include "platform/EventOutlets.h"
#include "platform/Log.h"
#include "services/Reporting.h"

namespace {

struct Outlets {
  engine::Engine engine;
  std::filesystem::path folder;
  Outlets() {
    engine::Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "spyglass-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    engine::Outlets().OpenLog(folder / "events.jsonl");
    // A collector nobody answers: the events only queue, as they do while it is down.
    engine::Outlets().Forward({.analyticsUrl = "http://127.0.0.1:9/mp/collect", .attributionUrl = {}, .clientId = "bench"});
    engine::Analytics().CheckAndFixDependenciesAsync(nullptr, nullptr);
    engine.Frame();
  }
  ~Outlets() {
    engine::Outlets().Flush();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void Report_checkpoint(benchmark::State& state) {
  Outlets o;
  std::int64_t n = 0;
  for (auto _ : state) {
    reporting::Analytics("checkpoint_tut_next_item_" + std::to_string(++n % 180), {{"duration", n}});
    // The queue stays at its bound; the writer drains between frames.
    if (n % 4096 == 0) {
      state.PauseTiming();
      engine::Outlets().Flush();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(Report_checkpoint)->Repetitions(5)->ReportAggregatesOnly(true);

void Report_revenue(benchmark::State& state) {
  Outlets o;
  std::int64_t n = 0;
  for (auto _ : state) {
    reporting::Analytics("ad_revenue_pain", {{"ad_platform", std::string("applovin")},
                                             {"ad_source", std::string("house")},
                                             {"ad_unit_name", std::string("house-rewarded")},
                                             {"currency", std::string("USD")},
                                             {"value", 0.0125},
                                             {"placement", std::string("chest_double")},
                                             {"country_code", std::string("VN")},
                                             {"ad_format", std::string("video_reward")}});
    if (++n % 4096 == 0) {
      state.PauseTiming();
      engine::Outlets().Flush();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(Report_revenue)->Repetitions(5)->ReportAggregatesOnly(true);

void EventLine(benchmark::State& state) {
  const engine::ReportedEvent e{.sink = engine::EventSinkKind::Analytics,
                                .name = "checkpoint_tut_next_item_60",
                                .params = {{"duration", std::int64_t{412}}},
                                .at = 12.5,
                                .utcMicros = 1'798'000'000'000'000};
  for (auto _ : state) benchmark::DoNotOptimize(engine::EventLine(e));
}
BENCHMARK(EventLine);

}  // namespace

BENCHMARK_MAIN();
