// The content tools on maps the benchmark generates (185, 1,000 and 3,200 items, seed 1, about
// four scenery drawers an item):
//   Generate   GenerateMap from its options to the finished document. Goal: <= 10 s at 3,200.
//   Measure    MeasureMap, the fairness figures of every item (size, cover, contrast, taps).
//   Validate   ValidateContent of a content folder whose first classic map is the generated
//              one: every document checked and every map measured. Floor: the same folder
//              as committed, which is what validating costs whatever the map; the map's share
//              is the difference. Goal: <= 2 s at 3,200.
// Generate and Measure are beside the floor of the document written as text and read back,
// which any tool that touches every item pays, from the same run; `growth` is the exponent of
// the time against the item count from the size before (1: linear; the goal is near it).
// Run: build/release/bench_content_tools
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "BenchContent.h"
#include "app/ContentFolder.h"
#include "platform/Log.h"
#include "records/MapDocument.h"
#include "tools/Generate.h"
#include "tools/Validate.h"

namespace {

using namespace bench_support;

// The document written and read back: the floor of every tool here.
double RoundTripSeconds(const MapDocument& map) {
  Samples s;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    MapDocument back;
    if (!FromJson(ToJson(map), back)) return 0;
    s.Add(Seconds(start));
  }
  return s.Median();
}

// Seconds by figure and size, for the growth from one size to the next.
double Growth(const std::string& figure, int items, double seconds) {
  static std::map<std::string, std::map<int, double>> seen;
  auto& bySize = seen[figure];
  bySize[items] = seconds;
  auto it = bySize.find(items);
  if (it == bySize.begin()) return 0;
  const auto before = std::prev(it);
  return std::log(seconds / before->second) / std::log(static_cast<double>(items) / before->first);
}

void Report(benchmark::State& state, const std::string& figure, int items, double seconds, double floor, double goal) {
  Beside(state, figure, seconds, floor, goal);
  state.counters[figure + "_growth"] = Growth(figure, items, seconds);
}

void BM_Generate(benchmark::State& state, int items) {
  engine::Log::SetEcho(false);
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(DefaultContentFolder(), issues, /*withMaps=*/false);
  Samples s;
  MapDocument map;
  for (auto _ : state) {
    std::string error;
    map = {};
    const auto start = Clock::now();
    if (!GenerateMap(OptionsFor(items), pack, map, error)) return state.SkipWithError(error.c_str());
    s.Add(Seconds(start));
    state.SetIterationTime(s.values.back());
  }
  Report(state, "generate", items, s.Median(), RoundTripSeconds(map), items == 3200 ? 10 : 0);
  state.SetLabel(std::to_string(items) + " items, " + std::to_string(map.scenery.size()) + " drawers");
}

void BM_Measure(benchmark::State& state, int items) {
  engine::Log::SetEcho(false);
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(DefaultContentFolder(), issues, /*withMaps=*/false);
  const MapDocument& map = GeneratedMap(items).map;
  Samples s;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(MeasureMap(map, pack.kinds, DefaultContentFolder()));
    s.Add(Seconds(start));
    state.SetIterationTime(s.values.back());
  }
  Report(state, "measure", items, s.Median(), RoundTripSeconds(map), 0);
  state.SetLabel(std::to_string(items) + " items");
}

void BM_Validate(benchmark::State& state, int items) {
  engine::Log::SetEcho(false);
  Content content(items);
  {
    // Named as the catalogue entry it stands in for, which the validator checks.
    std::vector<ContentIssue> issues;
    const ContentPack pack = ReadContentPack(content.root, issues, /*withMaps=*/false);
    MapDocument map = GeneratedMap(items).map;
    map.lvName = pack.levels.classicLevelData.allMap.front().lvName;
    std::ofstream(FirstClassicFile(content.root), std::ios::binary | std::ios::trunc) << ToJson(map);
  }
  Samples with, without;
  for (auto _ : state) {
    auto start = Clock::now();
    const ValidationReport report = ValidateContent(content.root);
    with.Add(Seconds(start));
    state.SetIterationTime(with.values.back());
    if (report.ErrorCount() > 0) {
      for (const ContentIssue& issue : report.issues)
        if (!issue.isWarning) std::fprintf(stderr, "%s\n", ToString(issue).c_str());
      return state.SkipWithError("the generated map does not validate");
    }
    start = Clock::now();
    benchmark::DoNotOptimize(ValidateContent(DefaultContentFolder()));
    without.Add(Seconds(start));
  }
  // The floor here is the folder as committed: the map's share is what lies above it.
  Beside(state, "validate", with.Median(), without.Median(), items == 3200 ? 2 : 0);
  state.counters["validate_map_share_us"] = (with.Median() - without.Median()) * 1e6;
  state.SetLabel(content.label);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int items : MapSizes()) {
    const std::string n = "/" + std::to_string(items);
    const int runs = items >= 3200 ? 1 : 3;
    benchmark::RegisterBenchmark(("Generate" + n).c_str(), BM_Generate, items)->Iterations(runs)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Measure" + n).c_str(), BM_Measure, items)->Iterations(runs)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Validate" + n).c_str(), BM_Validate, items)->Iterations(runs)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
