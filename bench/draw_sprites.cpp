// Drawing 5,000 rotated item-sized sprites from one atlas through our layer (node tree,
// culling, sorting, batching into a Canvas, the SDL adapter) against the floor: the same
// SDL_RenderGeometry call made directly from a prepared vertex list. Both run side by
// side on each renderer this machine has: the software one always, the window's (GL
// under Xvfb) when there is a display. Run under Xvfb with a screen that holds the frame:
//   xvfb-run -a -s "-screen 0 1200x2000x24" build/release/bench_draw_sprites
// Then a full 1080 × 1920 `shot` of the showcase field (drawing and PNG writing), and
// the frame's drawing without the PNG.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlWindow.h"
#include "scenes/ShowcaseScene.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kSprites = 5000;
constexpr float kCameraSize = 10;  // the view is 11.25 × 20 world units

const char* const kEmoji[] = {"1f431", "1f436", "1f42d", "1f430", "1f98a", "1f43b", "1f43c", "1f428", "1f42f", "1f981",
                              "1f42e", "1f437", "1f438", "1f435", "1f414", "1f427", "1f426", "1f986", "1f989", "1f434",
                              "1f41d", "1f41b", "1f98b", "1f40c", "1f41e", "1f422", "1f40d", "1f98e", "1f419", "1f41f",
                              "1f34e", "1f350", "1f34a", "1f34b", "1f34c", "1f349", "1f347", "1f353", "1f955", "1f33d"};

struct PlacedSprite {
  float x = 0, y = 0, rotation = 0, scale = 1;
  engine::Picture picture;
};

// Item-sized, in two sizes (the benchmark's argument): 0 is 0.35 to 0.65 world units,
// 34 to 62 pixels across on this screen (a map seen close); 1 is half that (zoomed out).
std::vector<PlacedSprite> MakeLayout(std::int64_t sizeClass) {
  const float f = sizeClass == 0 ? 1.f : 0.5f;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> ux(-5.6f, 5.6f), uy(-10, 10), rot(-180, 180), sc(0.35f * f, 0.65f * f);
  std::vector<PlacedSprite> layout;
  for (int i = 0; i < kSprites; ++i)
    layout.push_back({ux(rng), uy(rng), rot(rng), sc(rng), engine::Pictures().Get(std::string("emoji:") + kEmoji[i % 40])});
  return layout;
}

struct Backend {
  std::string name;
  std::unique_ptr<engine::sdl::Window> window;
  std::unique_ptr<engine::sdl::Graphics> graphics;
};

// Waits until the renderer has really drawn the frame (a GL driver queues work).
void Finish(Backend& b) {
  SDL_Renderer* r = b.graphics->renderer();
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  b.graphics->Present();
}

std::map<std::string, double> floorMs;  // per backend, for the ratio

void Report(benchmark::State& state, double seconds) {
  state.counters["ms_per_frame"] = seconds * 1000 / static_cast<double>(state.iterations());
}

constexpr int kOrders = 7;  // the layer's sprites get sorting orders 0..6 in turn

void Floor(benchmark::State& state, Backend* b) {
  // The floor draws in the order the layer's sort arrives at, prepared beforehand.
  std::vector<PlacedSprite> sorted;
  const std::vector<PlacedSprite> layout = MakeLayout(state.range(0));
  for (int order = 0; order < kOrders; ++order)
    for (std::size_t i = static_cast<std::size_t>(order); i < layout.size(); i += kOrders) sorted.push_back(layout[i]);
  const engine::Atlas& atlas = engine::Pictures().atlas();
  const engine::AtlasPage& page = atlas.page(sorted[0].picture.data()->region.page);
  SDL_Renderer* r = b->graphics->renderer();
  SDL_Texture* texture =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, page.color.width, page.color.height);
  SDL_UpdateTexture(texture, nullptr, page.color.pixels.data(), page.color.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const float ppu = kHeight / (2 * kCameraSize);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    vertices.clear();
    indices.clear();
    for (const PlacedSprite& s : sorted) {
      const engine::PictureData& d = *s.picture.data();
      const float hw = d.region.rect.width / d.pixelsPerUnit * s.scale * 0.5f * ppu;
      const float hh = d.region.rect.height / d.pixelsPerUnit * s.scale * 0.5f * ppu;
      const float c = std::cos(s.rotation * engine::Deg2Rad), sn = std::sin(s.rotation * engine::Deg2Rad);
      const float cx = s.x * ppu + kWidth / 2.f, cy = kHeight / 2.f - s.y * ppu;
      auto corner = [&](float lx, float ly, float u, float v) {
        vertices.push_back({{cx + lx * c - ly * sn, cy - (lx * sn + ly * c)}, {255, 255, 255, 255}, {u, v}});
      };
      const int base = static_cast<int>(vertices.size());
      corner(-hw, -hh, d.u0, d.v1);
      corner(hw, -hh, d.u1, d.v1);
      corner(hw, hh, d.u1, d.v0);
      corner(-hw, hh, d.u0, d.v0);
      indices.insert(indices.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    }
    SDL_SetRenderDrawColor(r, 30, 36, 46, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    Finish(*b);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  SDL_DestroyTexture(texture);
  Report(state, seconds);
  floorMs[b->name + std::to_string(state.range(0))] = seconds * 1000 / static_cast<double>(state.iterations());
}

// The 5,000 sprites as nodes with sprite drawers under one camera.
struct SpriteField {
  engine::Engine engine;
  explicit SpriteField(std::int64_t sizeClass);
};

SpriteField::SpriteField(std::int64_t sizeClass) {
  engine.scenes().Register(0, "Sprites", [sizeClass](engine::Scene& scene) {
    engine::Node& cam = scene.CreateRoot("Camera");
    cam.localPosition = {0, 0, -10};
    cam.AddComponent<engine::Camera>().orthographicSize = kCameraSize;
    engine::Node& field = scene.CreateRoot("Field");
    int order = 0;
    for (const PlacedSprite& s : MakeLayout(sizeClass)) {
      engine::Node& n = field.AddChild("Item");
      n.localPosition = {s.x, s.y, 0};
      n.localRotation = s.rotation;
      n.localScale = {s.scale, s.scale, 1};
      auto& sprite = n.AddComponent<engine::SpriteRenderer>();
      sprite.picture = s.picture;
      sprite.sortingOrder = order++ % kOrders;  // the sort has work to do
    }
  });
  engine.scenes().LoadScene(0);
  engine.Frame();
}

void OurLayer(benchmark::State& state, Backend* b) {
  SpriteField field(state.range(0));
  engine::Canvas canvas(kWidth, kHeight);
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    canvas.Reset(kWidth, kHeight);
    engine::DrawFrame(canvas);
    b->graphics->Draw(canvas, engine::Pictures().atlas());
    Finish(*b);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  Report(state, seconds);
  const double ms = seconds * 1000 / static_cast<double>(state.iterations());
  const std::string key = b->name + std::to_string(state.range(0));
  if (floorMs.count(key)) state.counters["x_floor"] = ms / floorMs[key];
  state.counters["batches"] = static_cast<double>(canvas.batches().size());
}

// Only the layer's own work: walking the drawers, culling, sorting, filling the canvas.
void OurLayerCanvasOnly(benchmark::State& state) {
  SpriteField field(0);
  engine::Canvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    canvas.Reset(kWidth, kHeight);
    benchmark::DoNotOptimize(engine::DrawFrame(canvas));
  }
}

// The showcase field: a painted ground, 160 swaying trees, 3,000 items.
struct Showcase {
  engine::Engine engine;
  Showcase() {
    engine.scenes().LoadScene(RegisterShowcaseScene(engine.scenes()));
    engine.Frame();
    // Zoomed out over the whole field, so nearly everything is in view.
    engine::Camera::main()->orthographicSize = 36;
  }
};

void Shot(benchmark::State& state) {
  Showcase showcase;
  const std::string path = (std::filesystem::temp_directory_path() / "spyglass-bench-shot.png").string();
  std::string error;
  for (auto _ : state)
    if (!engine::SaveScreenshot(path, error)) state.SkipWithError(error.c_str());
  std::filesystem::remove(path);
}

void ShotWithoutPng(benchmark::State& state) {
  Showcase showcase;
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(engine::RenderFrame(error));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine::Log::SetEcho(false);
  engine::Screen::SetSize(kWidth, kHeight);

  std::vector<std::unique_ptr<Backend>> backends;
  std::string error;
  auto software = std::make_unique<Backend>();
  software->name = "software";
  software->graphics = engine::sdl::Graphics::Software(kWidth, kHeight, error);
  if (software->graphics) backends.push_back(std::move(software));
  std::string reason;
  if (engine::sdl::DisplayAvailable(reason)) {
    auto window = std::make_unique<Backend>();
    window->window = engine::sdl::Window::Open("bench", kWidth, kHeight, error);
    if (window->window) window->graphics = engine::sdl::Graphics::ForWindow(*window->window, false, error);
    if (window->graphics) {
      window->name = window->graphics->rendererName();
      backends.push_back(std::move(window));
    }
  } else {
    std::fprintf(stderr, "no display (%s): only the software renderer is measured\n", reason.c_str());
  }
  for (auto& b : backends)
    for (std::int64_t sizeClass : {0, 1}) {
      benchmark::RegisterBenchmark(("Floor_DirectSdl/" + b->name).c_str(), Floor, b.get())
          ->Arg(sizeClass)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(2);
      benchmark::RegisterBenchmark(("OurLayer/" + b->name).c_str(), OurLayer, b.get())
          ->Arg(sizeClass)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(2);
    }
  benchmark::RegisterBenchmark("OurLayer_CanvasOnly", OurLayerCanvasOnly)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Shot_1080x1920", Shot)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("Shot_1080x1920_WithoutPng", ShotWithoutPng)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
