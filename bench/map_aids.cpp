// The map aids of the in-game screen, on a level of the largest shipped size (185 items, a
// generated map over the first classic map, as bench_level_play does), in the game scene as
// the game builds it, headless on the virtual clock:
//   LookedGrid/record  one frame's record of the looked-at grid: the view at play zoom moved
//                      across the map, its cells gaining the frame's time. Goal: <= 0.02 ms.
//   MiniMap/draw       the mini-map's drawing into a frame's canvas: the cropped thumbnail,
//                      the view's rectangle and a dot for every item (all marked found, the
//                      most it ever draws). Goal: <= 0.3 ms.
//   LookedTint/draw    the tint of the parts never looked at, zoomed out over a fresh map,
//                      for comparison.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_map_aids
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchLevel.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "play/LookRecorder.h"
#include "records/LookedGrid.h"
#include "screens/ingame/LookedTint.h"
#include "screens/ingame/MiniMap.h"

namespace {

using namespace bench_support;

void BM_LookedGridRecord(benchmark::State& state) {
  LookedGrid grid = LookedGrid::Over({-22, -13, 44, 26});
  const float h = 5.3f, w = h * 1080.f / 1920.f;
  float x = -22, y = -13;
  for (auto _ : state) {
    LookRecorder::RecordFrame(grid, {x, y, 2 * w, 2 * h}, h, 1.f / 60);
    x += 0.07f;
    y += 0.03f;
    if (x > 22) x = -22;
    if (y > 13) y = -13;
    benchmark::DoNotOptimize(grid.seconds.data());
  }
  state.counters["cells"] = static_cast<double>(grid.seconds.size());
}

template <class G>
void DrawGraphic(benchmark::State& state, const char* node, bool allFound, bool zoomOut) {
  Content content(185);
  Level level(content);
  if (!level.ok()) {
    state.SkipWithError("the level did not start");
    return;
  }
  engine::Node* n = level.engine().scenes().activeScene()->FindDeep(node);
  G* graphic = n ? n->GetComponent<G>() : nullptr;
  if (!graphic) {
    state.SkipWithError("no such graphic on the screen");
    return;
  }
  if constexpr (std::is_same_v<G, MiniMap>) graphic->showDots = true;
  if (allFound)
    for (const auto& p : level.map().allPoints)
      if (p) p->itemInfo.isFound = true;
  if (zoomOut) engine::Camera::main()->orthographicSize = 12;
  engine::UiFrame frame;
  engine::FrameOf(*n, frame);
  const float ppu = engine::UiCanvas::ScaleFor(engine::Screen::width(), engine::Screen::height());
  engine::Canvas canvas(engine::Screen::width(), engine::Screen::height());
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    canvas.Reset(engine::Screen::width(), engine::Screen::height());
    graphic->DrawUi(canvas, frame, {1, 1, 1, 1}, ppu);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["vertices"] = static_cast<double>(canvas.vertices().size());
  state.counters["logged_errors"] = level.TakeErrors();
  state.SetLabel(content.label);
}

void BM_MiniMapDraw(benchmark::State& state) { DrawGraphic<MiniMap>(state, "miniMapView", true, false); }
void BM_LookedTintDraw(benchmark::State& state) { DrawGraphic<LookedTint>(state, "LookedTint", false, true); }

}  // namespace

BENCHMARK(BM_LookedGridRecord)->Name("LookedGrid/record")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MiniMapDraw)->Name("MiniMap/draw")->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookedTintDraw)->Name("LookedTint/draw")->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
