// Loading a map document and building its scene objects, as the game does when a level
// starts: read the file, parse it into the document, create the nodes, drawers and colliders
// (the ground painted into a picture on the first build only, as the game reuses it). On the
// pack's largest map and on maps the benchmark generates (185, 1,000 and 3,200 items), each
// in the compact form the tools write and in the older pretty-printed form with every member.
// Beside the figures, the floor: the same text read and parsed into a plain JSON tree, which
// any reader of the document pays. Goal: the largest map of the pack loaded in <= 5 ms; the
// pack <= 5 MB. Run: build/release/bench_content_load
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchContent.h"
#include "platform/Engine.h"
#include "platform/JsonIO.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Picture.h"
#include "platform/Scene.h"
#include "play/MapBuilder.h"
#include "records/MapDocument.h"

namespace {

using namespace bench_support;

fs::path LargestPackMap() { return LargestMap(DefaultContentFolder()); }

// 0: the pack's largest map; else a generated map of that many items.
std::string MapText(int items, bool pretty) {
  MapDocument map;
  if (items == 0) {
    if (!FromJson(ReadAll(LargestPackMap()), map)) return {};
  } else {
    map = GeneratedMap(items).map;
  }
  return pretty ? engine::ToJsonValue(map).dump(2) + "\n" : ToJson(map);
}

void BM_LoadMap(benchmark::State& state, int items, bool pretty) {
  engine::Log::SetEcho(false);
  TempDir dir;
  const fs::path path = dir.path / "map.json";
  std::ofstream(path, std::ios::binary) << MapText(items, pretty);
  engine::Engine engine;
  engine::Pictures().SetContentRoot(DefaultContentFolder());
  engine.scenes().Register(0, "Bench", [](engine::Scene& s) { s.CreateRoot("Root"); });
  engine.scenes().LoadScene(0);
  engine.Frame();
  engine::Node& root = *engine.scenes().activeScene()->FindRoot("Root");
  Samples read, parse, build;
  std::size_t nodes = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const std::string text = ReadAll(path);
    read.Add(Seconds(start));
    MapDocument map;
    start = Clock::now();
    if (!FromJson(text, map)) return state.SkipWithError("cannot read the map");
    parse.Add(Seconds(start));
    start = Clock::now();
    engine::Node& built = BuildMapNodes(map, root);
    build.Add(Seconds(start));
    state.SetIterationTime(read.values.back() + parse.values.back() + build.values.back());
    nodes = map.scenery.size() + map.allPoints.size();
    engine::Destroy(built);
    engine.Frame();
  }
  // The floor: the text read and parsed into a plain tree, nothing made of it.
  Samples floor;
  for (std::size_t i = 0; i < read.values.size(); ++i) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(ReadAll(path)));
    floor.Add(Seconds(start));
  }
  const double load = read.Median() + parse.Median() + build.Median();
  Beside(state, "load", load, floor.Median(), items == 0 && !pretty ? 5e-3 : 0);
  state.counters["read_us"] = read.Median() * 1e6;
  state.counters["parse_us"] = parse.Median() * 1e6;
  state.counters["build_us"] = build.Median() * 1e6;
  state.counters["KiB"] = static_cast<double>(fs::file_size(path)) / 1024;
  state.SetLabel((items == 0 ? LargestPackMap().filename().string() : std::to_string(items) + " items") + ", " +
                 std::to_string(nodes) + " drawers and points, " + (pretty ? "pretty" : "compact"));
}

// The size of the pack's maps as committed.
void BM_PackSize(benchmark::State& state) {
  double bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& e : fs::directory_iterator(DefaultContentFolder() / content_files::kMapsFolder))
      if (e.path().extension() == ".json") bytes += static_cast<double>(e.file_size());
  }
  state.counters["pack_MB"] = bytes / 1e6;
  state.counters["pack_goal_MB"] = 5;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("PackSize", BM_PackSize)->Iterations(1);
  for (int items : {0, 185, 1000, 3200})
    for (bool pretty : {false, true}) {
      const std::string name = std::string("LoadMap/") + (items == 0 ? "largest" : std::to_string(items)) + (pretty ? "/pretty" : "/compact");
      benchmark::RegisterBenchmark(name.c_str(), BM_LoadMap, items, pretty)
          ->Iterations(items >= 3200 ? 10 : 30)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
