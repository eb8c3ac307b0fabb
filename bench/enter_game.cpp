// Entering the game scene as a level card does: the game scene loads in the background with
// its activation held (LoadSceneAsync, allowSceneActivation = false) while a stand-in for the
// home screen runs; once the load has reached its progress the card releases it. Measured
// from the release to the first drawn frame: the switch (the game scene is built from the
// level chosen — the map read and checked, the scene authored — the home scene ends, the game
// scene wakes and places its map) and the drawing of that frame with the software renderer
// that `shot` uses. Goal: ≤ 300 ms wall; peak resident memory with the largest map ≤ 250 MB.
// Reported beside it, to show where the time goes: the switch and the draw apart, the drawing
// layer's own share of the draw and the same frame drawn again, how many times its triangles
// cover the screen, the ground's painting, the atlas, and the process's peak resident memory
// over the benchmark, which ends with two seconds of play drawn as a window would.
// Maps: the largest of the pack, then a generated one of 1,000 points and 4,035 scenery
// objects (GenerateMap, seed 1, 1,000 items, 112 × 58 units, made once per run — about half a
// minute — and written over the first classic map's file in a temporary copy of the content
// folder). The largest map runs first, so its peak is not raised by the generated one; the
// peak is reset (clear_refs) at the start of each benchmark where the kernel allows it.
// Each entry starts from a fresh record in a real SQLite store file in a temporary folder;
// the first entry of a run also paints the ground and makes the map's and the screen's
// pictures (later ones reuse them), and is reported on its own.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_enter_game
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "app/ContentFolder.h"
#include "platform/Atlas.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/Touch.h"
#include "play/MapBuilder.h"
#include "play/MapManager.h"
#include "records/ContentLibrary.h"
#include "records/MapDocument.h"
#include "scenes/GameScenes.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"
#include "tools/Generate.h"

namespace {

using namespace bench_support;

// Stands for the home screen: an empty scene from which the game scene is pre-loaded.
constexpr int kHomeStandIn = 3;

// Kilobytes of a "Vm…:" line of /proc/self/status; 0 when it cannot be read.
double StatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
  return 0;
}

// Starts the peak over from the present resident size; false where the kernel does not allow it.
bool ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

// How many times the frame's triangles cover the screen (their areas inside it, summed, over
// the screen's area): the pixels any renderer has to fill, whatever its way of filling them.
double ScreenCoverage(const engine::Canvas& canvas) {
  const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
  using Poly = std::vector<engine::Vec2>;
  // Cuts the polygon to the side of one screen edge where keep(p) >= 0.
  auto cut = [](const Poly& in, auto keep) {
    Poly out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const engine::Vec2 a = in[i], b = in[(i + 1) % in.size()];
      const float ka = keep(a), kb = keep(b);
      if (ka >= 0) out.push_back(a);
      if ((ka >= 0) != (kb >= 0)) out.push_back(a + (b - a) * (ka / (ka - kb)));
    }
    return out;
  };
  double area = 0;
  const auto& v = canvas.vertices();
  const auto& idx = canvas.indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    Poly p;
    for (std::size_t k = 0; k < 3; ++k) p.push_back({v[static_cast<std::size_t>(idx[t + k])].x, v[static_cast<std::size_t>(idx[t + k])].y});
    p = cut(p, [](engine::Vec2 q) { return q.x; });
    p = cut(p, [w](engine::Vec2 q) { return w - q.x; });
    p = cut(p, [](engine::Vec2 q) { return q.y; });
    p = cut(p, [h](engine::Vec2 q) { return h - q.y; });
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const engine::Vec2 a = p[i], b = p[(i + 1) % p.size()];
      twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    area += std::abs(twice) / 2;
  }
  return area / (static_cast<double>(w) * h);
}

struct Samples {
  std::vector<double> values;  // seconds
  void Report(benchmark::State& state, const std::string& prefix) {
    if (values.empty()) return;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    state.counters[prefix + "median_ms"] = sorted[sorted.size() / 2] * 1e3;
    state.counters[prefix + "max_ms"] = sorted.back() * 1e3;
  }
};

void BM_EnterGame(benchmark::State& state, int items) {
  Content content(items);
  const bool peakReset = ResetPeak();
  TempDir store;
  engine::Log::SetEcho(false);
  engine::Log::StartCapture();
  {
    engine::Engine engine({.clock = engine::Clock::Kind::Virtual, .storePath = (store.path / "store.db").string()});
    engine::Screen::SetSize(1080, 1920);
    engine::Pictures().SetContentRoot(content.root);
    engine::AttachTouch(engine);
    RegisterGameScenes(engine.scenes());
    engine.scenes().Register(kHomeStandIn, "HomeStandIn", [](engine::Scene& s) { s.CreateRoot("Home"); });
    engine.scenes().LoadScene(MyConst::SCENE_LOAD);
    engine.Frame();
    engine.Frame();
    // A returning player, so no tutorial opens with the level.
    for (const std::string& key : {MyConst::KEY_1st_CLASSIC, MyConst::KEY_1st_COMPASS, MyConst::KEY_SECOND_HIGHLIGHT_CD})
      engine.store().SetString(key, "done");
    std::string error;
    // The window's renderer exists long before a level is entered.
    engine::RenderFrame(error);

    Samples enter, activate, draw, canvasDraw, redraw;
    engine::Canvas canvas(engine::Screen::width(), engine::Screen::height());
    engine::DrawStats stats;
    std::string progressKey;
    for (auto _ : state) {
      engine.scenes().LoadScene(kHomeStandIn);
      engine.Frame();
      if (!progressKey.empty()) {
        engine.store().DeleteKey(progressKey);
        engine.store().DeleteKey(progressKey + MyConst::LEVEL_PROGRESS);
      }
      if (!GameManager::Exists() || !ChooseLevel(*GameManager::instance, GameMode::CLASSIC, 0, 1))
        return state.SkipWithError("the game manager could not choose the level");

      auto load = engine.scenes().LoadSceneAsync(MyConst::SCENE_GAME);
      load->allowSceneActivation = false;
      for (int i = 0; i < 10 && load->progress() < 0.9f; ++i) engine.Frame();
      if (load->progress() < 0.9f) return state.SkipWithError("the background load did not reach its progress");
      for (int i = 0; i < 5; ++i) engine.Frame();  // the card is pressed a moment later

      const auto start = Clock::now();
      load->allowSceneActivation = true;
      engine.Frame();
      const double switched = Seconds(start);
      const auto drawStart = Clock::now();
      const engine::Bitmap frame = engine::RenderFrame(error);
      draw.values.push_back(Seconds(drawStart));
      activate.values.push_back(switched);
      const double total = Seconds(start);
      enter.values.push_back(total);
      state.SetIterationTime(total);

      const engine::Scene* scene = engine.scenes().activeScene();
      if (!load->isDone() || !scene || scene->buildIndex() != MyConst::SCENE_GAME || !MapManager::Exists())
        return state.SkipWithError("the game scene did not start");
      if (frame.empty()) return state.SkipWithError(("the frame was not drawn: " + error).c_str());
      if (DataManager::Exists()) progressKey = DataManager::instance->currentLevel;

      // Untimed: the drawing layer's own part of that frame (walking, culling, sorting and
      // filling the canvas); the rest of the draw is the software renderer's.
      const auto canvasStart = Clock::now();
      canvas.Reset(engine::Screen::width(), engine::Screen::height());
      stats = engine::DrawFrame(canvas);
      canvasDraw.values.push_back(Seconds(canvasStart));
      // Untimed: the same frame drawn again, with every picture already uploaded.
      const auto redrawStart = Clock::now();
      engine::RenderFrame(error);
      redraw.values.push_back(Seconds(redrawStart));
    }
    // Then two seconds of play drawn as the window would draw them (every fourth frame, to
    // keep the run short): the intro pops in over the map, and the peak includes what that adds.
    for (int i = 0; i < 120; ++i) {
      engine.Frame();
      if (i % 4 == 0) engine::RenderFrame(error);
    }
    const engine::Atlas& atlas = engine::Pictures().atlas();
    double atlasBytes = 0;
    for (int i = 0; i < atlas.pageCount(); ++i)
      atlasBytes += static_cast<double>(atlas.page(i).color.pixels.size()) * sizeof(std::uint32_t);
    state.counters["atlas_pages"] = atlas.pageCount();
    state.counters["atlas_MB"] = atlasBytes / (1024 * 1024);
    if (!enter.values.empty()) state.counters["first_ms"] = enter.values.front() * 1e3;
    enter.Report(state, "");
    activate.Report(state, "switch_");
    draw.Report(state, "draw_");
    canvasDraw.Report(state, "draw_canvas_");
    redraw.Report(state, "redraw_");
    state.counters["drawn"] = stats.drawn;
    state.counters["culled"] = stats.culled;
    state.counters["triangles"] = static_cast<double>(canvas.indices().size() / 3);
    state.counters["batches"] = static_cast<double>(canvas.batches().size());
    state.counters["screens_covered"] = ScreenCoverage(canvas);
    // Untimed: painting the map's ground, which the first entry of a run does and later ones
    // reuse, so the first entry's switch can be read against it.
    MapDocument map;
    if (FromJson(ReadAll(FirstClassicFile(content.root)), map)) {
      const auto paintStart = Clock::now();
      benchmark::DoNotOptimize(PaintGround(map.backdrop, MapBuildOptions{}.groundPixelsPerUnit));
      state.counters["ground_paint_ms"] = Seconds(paintStart) * 1e3;
    }
    state.counters["points"] = MapManager::Exists() ? static_cast<double>(MapManager::instance->allPoints.size()) : 0;
  }
  int errors = 0;
  for (const engine::LogLine& line : engine::Log::TakeCaptured())
    if (line.level == engine::LogLevel::Error && errors++ < 3) std::fprintf(stderr, "logged: %s\n", line.text.c_str());
  engine::Log::StopCapture();
  state.counters["logged_errors"] = errors;
  state.counters["peak_rss_MB"] = StatusKb("VmHWM") / 1024;
  state.SetLabel(content.label + (peakReset ? "" : ", peak since process start"));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int items : MapSizes())
    benchmark::RegisterBenchmark(("EnterGame/" + std::to_string(items)).c_str(), BM_EnterGame, items)
        ->Iterations(10)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
