// Zooming over a map while its pictures are rasterised again at the size they are drawn. The
// game scene of the pack's first classic map and of the generated 3,200-item map, 1080 x 1920,
// drawn each frame by the software renderer as a window without a GPU draws it; the camera
// goes from the zoom's far end to its closest (orthographic half-height 3) and back, twice,
// panning, so every sharper step is asked for, rasterised on the worker threads, packed and
// later let go.
//   worst_frame_ms        the slowest frame (the engine's frame, the drawing list, the
//                         renderer), goal <= 16.7 ms; beside it the median frame and the
//                         slowest frame of the same path drawn again with every step on hand
//                         (its floor: what a frame costs without steps arriving).
//   steps_ready_end       sharper steps packed over the run (less those let go); detail_mb the steps' pages at the end
//   atlas_mb              every page's pixels at the end (a renderer holds a copy of each)
//   peak_rss_mb           the process's peak resident memory over the run, goal <= 300 MB
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_picture_zoom
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchContent.h"
#include "BenchLevel.h"
#include "BenchMemory.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlGraphics.h"
#include "play/CameraControl.h"

namespace {

using namespace bench_support;

// One pass of the zoom: far end to closest and back, panning across the map, timing each frame.
struct Pass {
  Samples frames;  // the whole frame
  Samples list;    // the engine's frame and the drawing list, packing of steps included
  Samples render;  // the renderer's drawing, uploads of new steps' pixels included
};

Pass ZoomPass(Level& level, engine::sdl::Graphics& graphics, engine::Canvas& canvas) {
  engine::Camera& camera = *engine::Camera::main();
  const float far = CameraControl::Exists() ? CameraControl::instance->maxCamSize : 12.f;
  const float close = CameraControl::Exists() ? CameraControl::instance->minCamSize : 3.f;
  const engine::Rect ground = CameraControl::Exists() ? CameraControl::instance->ground : engine::Rect{-20, -12, 40, 24};
  Pass pass;
  constexpr int kFrames = 240;
  for (int i = 0; i <= kFrames; ++i) {
    const float t = static_cast<float>(i) / kFrames;
    const float zoom = t < 0.5f ? t * 2 : (1 - t) * 2;  // 0 far, 1 closest
    camera.orthographicSize = far + (close - far) * zoom;
    const engine::Vec3 at{ground.x + ground.width * (0.25f + 0.5f * t), ground.y + ground.height * (0.4f + 0.2f * zoom), camera.node().position().z};
    camera.node().SetPosition(at);
    const auto start = Clock::now();
    level.Frames(1);
    canvas.Reset(engine::Screen::width(), engine::Screen::height());
    engine::DrawFrame(canvas);
    const auto listed = Clock::now();
    graphics.Draw(canvas, engine::Pictures().atlas());
    pass.frames.Add(Seconds(start));
    pass.list.Add(std::chrono::duration<double>(listed - start).count());
    pass.render.Add(Seconds(listed));
  }
  return pass;
}

void BM_ZoomSteps(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  Content content(items);
  ResetPeak();
  std::string error;
  std::unique_ptr<engine::sdl::Graphics> graphics = engine::sdl::Graphics::Software(1080, 1920, error);
  if (!graphics) {
    state.SkipWithError(error.c_str());
    return;
  }
  Level level(content);
  if (!level.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  engine::Canvas canvas(1080, 1920);
  Pass all, settled;
  auto add = [](Pass& into, const Pass& from) {
    for (double v : from.frames.values) into.frames.Add(v);
    for (double v : from.list.values) into.list.Add(v);
    for (double v : from.render.values) into.render.Add(v);
  };
  int packedBefore = 0, packed = 0;
  for (auto _ : state) {
    packedBefore = engine::Pictures().details().readyCount();
    for (int pass = 0; pass < 2; ++pass) add(all, ZoomPass(level, *graphics, canvas));
    packed = engine::Pictures().details().readyCount() - packedBefore;
    // The floor: the same path once more with every step it asks for on hand.
    engine::Pictures().FinishPending();
    add(settled, ZoomPass(level, *graphics, canvas));
  }
  state.SetLabel(content.label);
  state.counters["worst_frame_ms"] = all.frames.At(1) * 1e3;
  state.counters["median_frame_ms"] = all.frames.Median() * 1e3;
  state.counters["floor_worst_frame_ms"] = settled.frames.At(1) * 1e3;
  state.counters["worst_list_ms"] = all.list.At(1) * 1e3;
  state.counters["floor_worst_list_ms"] = settled.list.At(1) * 1e3;
  state.counters["worst_render_ms"] = all.render.At(1) * 1e3;
  state.counters["floor_worst_render_ms"] = settled.render.At(1) * 1e3;
  state.counters["steps_ready_end"] = packed;
  state.counters["detail_mb"] = static_cast<double>(engine::Pictures().details().bytes()) / (1 << 20);
  state.counters["peak_rss_mb"] = StatusKb("VmHWM") / 1024;
  double atlasBytes = 0;
  for (int i = 0; i < engine::Pictures().atlas().pageCount(); ++i) atlasBytes += static_cast<double>(engine::Pictures().atlas().PageBytes(i));
  state.counters["atlas_mb"] = atlasBytes / (1 << 20);
  if (level.TakeErrors() > 0) state.SkipWithError("the game logged errors");
}

}  // namespace

BENCHMARK(BM_ZoomSteps)->Arg(185)->Arg(3200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
