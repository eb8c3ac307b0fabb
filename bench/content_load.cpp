// Loading the largest map document of the pack and building its scene objects, as the game
// does when a level starts: read the file, parse it, create the nodes, drawers and colliders
// (the ground painted into a picture on the first build only, as the game reuses it).
// Goal: at most 50 ms. Run: build/release/bench_content_load
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Picture.h"
#include "platform/Scene.h"
#include "play/MapBuilder.h"
#include "records/MapDocument.h"

namespace {

namespace fs = std::filesystem;

fs::path ContentDir() {
  for (fs::path p = fs::current_path(); !p.empty(); p = p.parent_path()) {
    if (fs::exists(p / "content/maps")) return p / "content";
    if (p == p.parent_path()) break;
  }
  return "content";
}

fs::path LargestMap() {
  fs::path best;
  std::uintmax_t size = 0;
  for (const auto& e : fs::directory_iterator(ContentDir() / "maps")) {
    if (e.path().extension() == ".json" && e.file_size() > size) size = e.file_size(), best = e.path();
  }
  return best;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_LoadAndBuildLargestMap(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const fs::path path = LargestMap();
  engine::Engine engine;
  engine::Pictures().SetContentRoot(ContentDir());
  engine.scenes().Register(0, "Bench", [](engine::Scene& s) { s.CreateRoot("Root"); });
  engine.scenes().LoadScene(0);
  engine.Frame();
  engine::Node& root = *engine.scenes().activeScene()->FindRoot("Root");
  std::size_t nodes = 0;
  for (auto _ : state) {
    MapDocument map;
    if (!FromJson(ReadAll(path), map)) {
      state.SkipWithError("cannot read the map");
      break;
    }
    engine::Node& built = BuildMapNodes(map, root);
    nodes = map.scenery.size() + map.allPoints.size();
    state.PauseTiming();
    engine::Destroy(built);
    engine.Frame();
    state.ResumeTiming();
  }
  state.SetLabel(path.filename().string() + ", " + std::to_string(fs::file_size(path) / 1024) + " KiB, " +
                 std::to_string(nodes) + " drawers and points");
}

}  // namespace

BENCHMARK(BM_LoadAndBuildLargestMap)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
