// Entering the home screen as coming back from a level does: the home scene loads in the
// background with its activation held while a stand-in scene runs, then is released.
// Measured from the release to the first drawn frame (software renderer, as `shot`), with
// every list built: the classic, special and dark lists in code, the pair and time cards of
// the scene. Goal: ≤ 300 ms. Two cases:
//   cold  — no thumbnail cache: the cards show their catalogue pictures first and the maps'
//           own pictures are drawn one a frame afterwards ("thumbnails_ms" is that drawing,
//           all maps together, reported apart);
//   warm  — a later launch: the cache folder beside the store holds every thumbnail and the
//           picture library starts empty, as in a new process; "thumbnails_ms" is then the
//           reading of all of them back (goal ≤ 50 ms in all).
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_home_enter
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentFolder.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "play/GameContent.h"
#include "play/MapThumbnail.h"
#include "scenes/GameScenes.h"
#include "screens/ButtonLevelMap.h"
#include "screens/UIHomeManager.h"
#include "state/MyConst.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kStandIn = 3;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "spyglass-bench-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~TempDir() { fs::remove_all(path); }
};

// A new process: the library holds no picture yet, the game's scenes are registered and the
// stand-in scene runs after the boot scene.
std::unique_ptr<engine::Engine> Launch(const TempDir& store) {
  engine::Pictures().Clear();
  auto engine = std::make_unique<engine::Engine>(
      engine::EngineOptions{.clock = engine::Clock::Kind::Virtual, .storePath = (store.path / "store.db").string()});
  engine::Screen::SetSize(1080, 1920);
  engine::Pictures().SetContentRoot(DefaultContentFolder());
  RegisterGameScenes(engine->scenes());
  engine->scenes().Register(kStandIn, "StandIn", [](engine::Scene& s) { s.CreateRoot("StandIn"); });
  engine->store().SetString(MyConst::KEY_1st_CLASSIC, "done");
  engine->scenes().LoadScene(MyConst::SCENE_LOAD);
  engine->Frame();
  engine->scenes().LoadScene(kStandIn);
  engine->Frame();
  return engine;
}

// The first launch, which draws every card's map picture into the cache.
void FillThumbnailCache(const TempDir& store) {
  std::unique_ptr<engine::Engine> engine = Launch(store);
  engine->scenes().LoadScene(MyConst::SCENE_HOME);
  engine->Frame();
  for (int i = 0; i < 200 && UIHomeManager::Exists() && UIHomeManager::instance->thumbnailsPending() > 0; ++i) engine->Frame();
}

void EnterHome(benchmark::State& state, bool warm) {
  engine::Log::SetEcho(false);
  engine::Log::StartCapture();
  TempDir store;
  if (warm) FillThumbnailCache(store);
  double thumbnails = 0, switched = 0, drawn = 0;
  int entries = 0;
  for (auto _ : state) {
    if (!warm) fs::remove_all(store.path / "thumbnails");
    std::unique_ptr<engine::Engine> launched = Launch(store);
    engine::Engine& engine = *launched;
    std::string error;
    engine::RenderFrame(error);  // the window's renderer exists long before

    auto load = engine.scenes().LoadSceneAsync(MyConst::SCENE_HOME);
    load->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) engine.Frame();
    const auto start = Clock::now();
    load->allowSceneActivation = true;
    engine.Frame();
    const double s = Seconds(start);
    const auto drawStart = Clock::now();
    engine::RenderFrame(error);
    const double d = Seconds(drawStart);
    state.SetIterationTime(s + d);
    switched += s;
    drawn += d;

    if (!UIHomeManager::Exists()) return state.SkipWithError("the home screen did not start");
    if (warm) {
      if (UIHomeManager::instance->thumbnailsPending() > 0) return state.SkipWithError("the cache was not used");
      // Read them all back again, alone, from a library that holds none.
      engine::Pictures().Clear();
      const auto readStart = Clock::now();
      // Every card's map, as the home screen asks for them.
      std::vector<ButtonLevelMap*> cards;
      for (const auto& root : engine.scenes().activeScene()->roots()) root->GetComponentsInChildren(cards, true);
      for (const ButtonLevelMap* card : cards) {
        const fs::path file = DefaultContentFolder() / "maps" / (card->lvMap.lvMap + ".json");
        GameContent::Current().thumbnails().Cached(file, card->lvMap.lvMap, card->wantsDarkThumbnail());
      }
      thumbnails += Seconds(readStart);
    } else {
      const auto drawAll = Clock::now();
      for (int i = 0; i < 200 && UIHomeManager::instance->thumbnailsPending() > 0; ++i) engine.Frame();
      thumbnails += Seconds(drawAll);
    }
    ++entries;
  }
  engine::Log::StopCapture();
  engine::Log::TakeCaptured();
  engine::Log::SetEcho(true);
  if (entries == 0) return;
  state.counters["switch_ms"] = 1000 * switched / entries;
  state.counters["draw_ms"] = 1000 * drawn / entries;
  state.counters["thumbnails_ms"] = 1000 * thumbnails / entries;
}

void BM_HomeEnterCold(benchmark::State& state) { EnterHome(state, false); }
void BM_HomeEnterWarm(benchmark::State& state) { EnterHome(state, true); }

BENCHMARK(BM_HomeEnterCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HomeEnterWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
