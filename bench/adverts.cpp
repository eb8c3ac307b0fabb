// The advert orchestrator and the house adverts, in a CLASSIC level of the in-tree pack as a
// returning player plays it (every tutorial behind them), headless on the virtual clock with
// a real SQLite store:
//   Orchestrator/frame     AdsManager's per-frame work while capping counts play below the
//                          automatic threshold. Goal: ≤ 0.01 ms.
//   HouseInterstitial      from the adapter's show call to the first frame with the advert on
//                          it: the provider builds its card (picture, texts, buttons), the
//                          engine runs the frame and the software renderer that `shot` uses
//                          draws it. Goal: ≤ 50 ms. Its two halves are reported apart
//                          (frame_, draw_), and beside them the same level drawn without the
//                          advert (level_draw_), the software renderer's own cost of a frame.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_adverts
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "ads/AdsManager.h"
#include "ads/MaxManager.h"
#include "app/Launch.h"
#include "platform/AdProvider.h"
#include "platform/Bitmap.h"
#include "platform/Engine.h"
#include "platform/HouseAds.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Screenshot.h"
#include "play/CoreGameManager.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"

namespace {

using namespace bench_support;

LaunchOptions Options(const TempDir& store) {
  LaunchOptions options;
  options.storePath = (store.path / "store.db").string();
  return options;
}

class ClassicLevel {
public:
  ClassicLevel() : launch_(Options(store_)) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    launch_.Start();
    Frames(2);
    auto& prefs = launch_.engine().store();
    for (const std::string& key : {MyConst::KEY_1st_CLASSIC, MyConst::KEY_1st_COMPASS})
      prefs.SetString(key, "done");
    prefs.SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 0);
    // The daily reward's popup stays away.
    prefs.SetString("NextDailyPopupTime", "3155378975999999999");
    Frames(300);  // boot, the adverts' kit starts and loads
    if (!GameManager::Exists() || !ChooseLevel(*GameManager::instance, GameMode::CLASSIC, 0, 1)) return;
    launch_.engine().scenes().LoadScene(MyConst::SCENE_GAME);
    Frames(300);
  }
  ~ClassicLevel() { engine::Log::StopCapture(); }

  bool ok() const { return CoreGameManager::Exists() && AdsManager::Exists() && MaxManager::Exists() && engine::HouseAdKit(); }
  engine::Engine& engine() { return launch_.engine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) launch_.engine().Frame();
  }
  int TakeErrors() {
    int errors = 0;
    for (const engine::LogLine& line : engine::Log::TakeCaptured())
      if (line.level == engine::LogLevel::Error && errors++ < 3) std::fprintf(stderr, "logged: %s\n", line.text.c_str());
    return errors;
  }

private:
  TempDir store_;
  Launch launch_;
};

struct Samples {
  std::vector<double> values;
  void Report(benchmark::State& state, const char* prefix = "") {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    const std::string p = prefix;
    state.counters[p + "median_us"] = values[values.size() / 2] * 1e6;
    state.counters[p + "p99_us"] = values[static_cast<std::size_t>(0.99 * static_cast<double>(values.size() - 1))] * 1e6;
    state.counters[p + "max_us"] = values.back() * 1e6;
  }
};

void BM_OrchestratorFrame(benchmark::State& state) {
  ClassicLevel level;
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  AdsManager& ads = *AdsManager::instance;
  level.Frames(1);  // a frame's time for Update to count
  Samples frames;
  for (auto _ : state) {
    if (ads._timeWatchAdsInter > ads.maxcapping - 1) ads._timeWatchAdsInter = 0;
    const auto start = Clock::now();
    ads.Update();
    const double s = Seconds(start);
    frames.values.push_back(s);
    state.SetIterationTime(s);
  }
  frames.Report(state);
  state.counters["canCapping"] = ads.canCapping ? 1 : 0;
  state.counters["logged_errors"] = level.TakeErrors();
}

void BM_HouseInterstitial(benchmark::State& state) {
  ClassicLevel level;
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  engine::HouseAds& house = *engine::HouseAdKit();
  MaxManager& max = *MaxManager::instance;
  const std::string unit = max.InterstitialAdUnitId;
  std::string error;
  engine::RenderFrame(error);  // the renderer and the atlas exist before the first sample
  Samples total, build, draw, plain;
  for (auto _ : state) {
    for (int i = 0; i < 600 && !house.IsReady(engine::AdUnitKind::Interstitial, unit); ++i) level.Frames(1);
    if (!house.IsReady(engine::AdUnitKind::Interstitial, unit)) return state.SkipWithError("no interstitial loaded");
    const auto plainStart = Clock::now();
    engine::RenderFrame(error);
    plain.values.push_back(Seconds(plainStart));
    const auto start = Clock::now();
    house.Show(engine::AdUnitKind::Interstitial, unit, "bench");
    level.engine().Frame();
    const double built = Seconds(start);
    const auto drawStart = Clock::now();
    const engine::Bitmap frame = engine::RenderFrame(error);
    draw.values.push_back(Seconds(drawStart));
    const double s = Seconds(start);
    build.values.push_back(built);
    total.values.push_back(s);
    state.SetIterationTime(s);
    if (frame.empty()) return state.SkipWithError(("the frame was not drawn: " + error).c_str());
    if (house.showing() != engine::AdUnitKind::Interstitial) return state.SkipWithError("the advert did not show");
    // It becomes closable and closes; the adapter asked for none of it, so it is told to load
    // the next one.
    for (int i = 0; i < 600 && !house.closable(); ++i) level.Frames(1);
    house.Close();
    level.Frames(3);
    max.LoadInterstitial();
  }
  total.Report(state);
  build.Report(state, "frame_");
  draw.Report(state, "draw_");
  plain.Report(state, "level_draw_");
  state.counters["logged_errors"] = level.TakeErrors();
}

}  // namespace

BENCHMARK(BM_OrchestratorFrame)->Name("Orchestrator/frame")->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HouseInterstitial)->Name("HouseInterstitial")->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
