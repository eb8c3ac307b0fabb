// The game scene of a map in a window, as `spyglass play` draws it, on maps the benchmark
// generates (185, 1,000 and 3,200 items). Run under Xvfb with a screen that holds the window:
//   xvfb-run -a -s "-screen 0 1200x2000x24" build/release/bench_window_frame
// For the window's own renderer (GL under Xvfb) and for SDL's software renderer in the window
// (what a machine without a GPU driver falls back to), 1080 x 1920:
//   Frame/idle, Frame/zoomed_out  the main thread's time per frame (its CPU time: the engine's
//                 frame, the drawing list, the renderer's calls and the present), the map at
//                 rest, seen close and from the zoom's far end. Floor: the same triangles merged
//                 by texture, one SDL_RenderGeometry per page from a list made beforehand, and
//                 the present. Goal: <= 1 ms at rest, the map drawn with one call per atlas page.
//                 Beside them the world's draw calls (runs of one page) and the pages it uses.
//   Paced         300 frames paced at 60 a second as the window's loop paces them: the frames
//                 that took longer than a 60th, and the main thread's time. Goal: 60 fps.
//   Software      the software window's drawing (renderer calls and present) beside the
//                 headless `shot` path's drawing of the same frame. Goal: <= 1.2 times it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "BenchContent.h"
#include "BenchLevel.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Offscreen.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlWindow.h"
#include "play/CameraControl.h"

namespace {

using namespace bench_support;

constexpr int kWidth = 1080, kHeight = 1920;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Window {
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::sdl::Graphics> graphics;
};

// A window with its renderer: the machine's own, or SDL's software one.
Window OpenWindow(bool software, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "");
  Window w;
  w.window = engine::sdl::Window::Open("bench", kWidth, kHeight, error);
  if (w.window) w.graphics = engine::sdl::Graphics::ForWindow(*w.window, /*vsync=*/false, error);
  return w;
}

// The frame's triangles merged by what they draw from, ignoring order and clipping: the
// fewest calls the renderer could be given, with textures made beforehand.
class Floor {
public:
  Floor(SDL_Renderer* renderer, const engine::Canvas& canvas) : renderer_(renderer) {
    const auto* v = reinterpret_cast<const SDL_Vertex*>(canvas.vertices().data());
    const auto& idx = canvas.indices();
    for (const engine::DrawBatch& b : canvas.batches()) {
      Group& g = groups_[{b.page, b.grey, b.blend}];
      for (int i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
        g.indices.push_back(static_cast<int>(g.vertices.size()));
        g.vertices.push_back(v[idx[static_cast<std::size_t>(i)]]);
      }
    }
    const engine::Atlas& atlas = engine::Pictures().atlas();
    for (auto& [key, g] : groups_) {
      const engine::AtlasPage& page = atlas.page(std::get<0>(key));
      const engine::Bitmap& pixels = std::get<1>(key) ? page.grey() : page.color;
      g.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
      SDL_UpdateTexture(g.texture, nullptr, pixels.pixels.data(), pixels.width * 4);
      SDL_SetTextureBlendMode(g.texture, std::get<2>(key) == engine::BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(g.texture, SDL_ScaleModeLinear);
    }
  }
  ~Floor() {
    for (auto& [key, g] : groups_) SDL_DestroyTexture(g.texture);
  }
  void Draw() {
    SDL_RenderClear(renderer_);
    for (auto& [key, g] : groups_)
      SDL_RenderGeometry(renderer_, g.texture, g.vertices.data(), static_cast<int>(g.vertices.size()), g.indices.data(),
                         static_cast<int>(g.indices.size()));
    SDL_RenderPresent(renderer_);
  }

private:
  struct Group {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  std::map<std::tuple<int, bool, engine::BlendMode>, Group> groups_;
};

// The world alone drawn into a canvas: its runs (draw calls) and the pages they use.
void CountWorld(engine::Canvas& canvas, int& calls, int& pages) {
  canvas.Reset(kWidth, kHeight);
  for (const engine::Camera* c : engine::Camera::allCameras()) engine::DrawWorld(canvas, *c);
  calls = static_cast<int>(canvas.batches().size());
  if (std::getenv("BENCH_SHOW_RUNS"))
    for (const engine::DrawBatch& b : canvas.batches()) std::fprintf(stderr, "run page %d grey %d blend %d quads %d\n", b.page, b.grey, static_cast<int>(b.blend), b.indexCount / 6);
  std::vector<std::pair<int, bool>> seen;
  for (const engine::DrawBatch& b : canvas.batches())
    if (std::find(seen.begin(), seen.end(), std::pair{b.page, b.grey}) == seen.end()) seen.emplace_back(b.page, b.grey);
  pages = static_cast<int>(seen.size());
}

void ZoomOut(Level& level) {
  if (!CameraControl::Exists() || !CameraControl::instance->camera) return;
  CameraControl::instance->camera->orthographicSize = CameraControl::instance->maxCamSize;
  level.Frames(2);
}

void BM_Frame(benchmark::State& state, int items, bool software, bool zoomedOut) {
  Content content(items);
  std::string error;
  Window w = OpenWindow(software, error);
  if (!w.graphics) return state.SkipWithError(("no window: " + error).c_str());
  Level level(content, w.graphics->outputWidth(), w.graphics->outputHeight());
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  if (zoomedOut) ZoomOut(level);
  engine::Canvas canvas(engine::Screen::width(), engine::Screen::height());
  const engine::Atlas& atlas = engine::Pictures().atlas();
  auto frame = [&] {
    level.engine().Frame();
    canvas.Reset(engine::Screen::width(), engine::Screen::height());
    engine::DrawFrame(canvas);
    w.graphics->Draw(canvas, atlas);
    w.graphics->Present();
  };
  for (int i = 0; i < 10; ++i) frame();  // every page uploaded
  Samples cpu, update, list, submit;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    level.engine().Frame();
    const double t1 = ThreadSeconds();
    canvas.Reset(engine::Screen::width(), engine::Screen::height());
    engine::DrawFrame(canvas);
    const double t2 = ThreadSeconds();
    w.graphics->Draw(canvas, atlas);
    w.graphics->Present();
    const double t3 = ThreadSeconds();
    update.Add(t1 - t0), list.Add(t2 - t1), submit.Add(t3 - t2), cpu.Add(t3 - t0);
    state.SetIterationTime(t3 - t0);
  }
  // The floor: the same triangles, merged by texture, made beforehand. SDL's software
  // rasteriser cannot take the frame's triangles as they are (the renderer cuts them for it),
  // so the software window is measured against the shot path instead (Software/N).
  Samples floorCpu;
  if (!software) {
    Floor floor(w.graphics->renderer(), canvas);
    for (std::size_t i = 0; i < cpu.values.size(); ++i) {
      const double t0 = ThreadSeconds();
      floor.Draw();
      floorCpu.Add(ThreadSeconds() - t0);
    }
  }
  int calls = 0, pages = 0;
  CountWorld(canvas, calls, pages);
  Beside(state, "main_thread", cpu.Median(), floorCpu.Median(), zoomedOut || software ? 0 : 1e-3);
  state.counters["main_thread_p99_us"] = cpu.At(0.99) * 1e6;
  state.counters["update_us"] = update.Median() * 1e6;
  state.counters["draw_list_us"] = list.Median() * 1e6;
  state.counters["renderer_us"] = submit.Median() * 1e6;
  state.counters["world_calls"] = calls;
  state.counters["world_pages"] = pages;
  state.SetLabel(content.label + ", " + w.graphics->rendererName());
}

void BM_Paced(benchmark::State& state, int items) {
  Content content(items);
  std::string error;
  Window w = OpenWindow(false, error);
  if (!w.graphics) return state.SkipWithError(("no window: " + error).c_str());
  Level level(content, w.graphics->outputWidth(), w.graphics->outputHeight());
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  engine::Canvas canvas(engine::Screen::width(), engine::Screen::height());
  using Wall = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(1.0 / 60));
  int late = 0, frames = 0;
  Samples cpu;
  for (auto _ : state) {
    auto next = Wall::now();
    const auto start = next;
    for (int i = 0; i < 300; ++i) {
      const double t0 = ThreadSeconds();
      level.engine().Frame();
      canvas.Reset(engine::Screen::width(), engine::Screen::height());
      engine::DrawFrame(canvas);
      w.graphics->Draw(canvas, engine::Pictures().atlas());
      w.graphics->Present();
      cpu.Add(ThreadSeconds() - t0);
      // A late frame is counted once: the next period starts from it, so one slow frame
      // does not mark every later one late.
      next += period;
      if (const auto now = Wall::now(); now > next) ++late, next = now;
      std::this_thread::sleep_until(next);
      ++frames;
    }
    state.counters["fps"] = frames / std::chrono::duration<double>(Wall::now() - start).count();
  }
  state.counters["late_frames"] = late;
  state.counters["main_thread_us"] = cpu.Median() * 1e6;
  state.counters["main_thread_p99_us"] = cpu.At(0.99) * 1e6;
  state.SetLabel(content.label + ", " + w.graphics->rendererName());
}

void BM_Software(benchmark::State& state, int items) {
  Content content(items);
  std::string error;
  Window w = OpenWindow(true, error);
  if (!w.graphics) return state.SkipWithError(("no window: " + error).c_str());
  Level level(content, w.graphics->outputWidth(), w.graphics->outputHeight());
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  engine::Canvas canvas(engine::Screen::width(), engine::Screen::height());
  canvas.Reset(engine::Screen::width(), engine::Screen::height());
  engine::DrawFrame(canvas);
  for (int i = 0; i < 3; ++i) w.graphics->Draw(canvas, engine::Pictures().atlas()), w.graphics->Present();
  Samples window, shot;
  for (auto _ : state) {
    auto start = Clock::now();
    w.graphics->Draw(canvas, engine::Pictures().atlas());
    w.graphics->Present();
    window.Add(Seconds(start));
    state.SetIterationTime(window.values.back());
    start = Clock::now();
    benchmark::DoNotOptimize(engine::RenderOffscreen(
        engine::Screen::width(), engine::Screen::height(), [&](engine::Canvas& c) { c = canvas; }, error));
    shot.Add(Seconds(start));
  }
  Beside(state, "software_window", window.Median(), shot.Median());
  state.counters["software_window_goal_x"] = 1.2;
  state.SetLabel(content.label + ", " + w.graphics->rendererName());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display: %s (run under xvfb-run)\n", SDL_GetError());
    return 1;
  }
  for (int items : MapSizes()) {
    const std::string n = "/" + std::to_string(items);
    for (bool software : {false, true}) {
      const std::string renderer = software ? "/software" : "/window";
      benchmark::RegisterBenchmark(("Frame/idle" + renderer + n).c_str(), BM_Frame, items, software, false)
          ->Iterations(software ? 20 : 300)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("Frame/zoomed_out" + renderer + n).c_str(), BM_Frame, items, software, true)
          ->Iterations(software ? 20 : 300)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(("Paced" + n).c_str(), BM_Paced, items)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Software" + n).c_str(), BM_Software, items)
        ->Iterations(20)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
