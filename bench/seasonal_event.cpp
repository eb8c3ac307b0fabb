// The seasonal event of the in-tree pack, in its quest period (12/26/2026), headless on the
// virtual clock with a real SQLite store, as a returning player meets it:
//   FindWithDrop   what a find that drops adds: the roll, the stored counts and the start of
//                  the fly-in (drop_us), plus the frames that spawn and fly its items measured
//                  against the same frames without a drop (spawn_us). Goal: added ≤ 0.2 ms.
//   PanelOpen      from the tap on the event panel's tab to its first drawn frame with the
//                  pack's quests and rewards built (software renderer, as `shot`).
//                  Goal: ≤ 200 ms.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_seasonal_event
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "app/Launch.h"
#include "daily/EventManager.h"
#include "daily/UIEventManager.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screenshot.h"
#include "play/CoreGameManager.h"
#include "screens/UIHomeManager.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"

namespace {

using namespace bench_support;

class Returning {
public:
  Returning() : launch_(Options(store_)) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    launch_.engine().clock().SetDeviceTime("2026-12-26T10:00:00");
    if (engine::FakeNetwork* net = engine::FakeNet()) net->SetTime(launch_.engine().clock().UtcMicroseconds());
    launch_.Start();
    Frames(2);
    auto& prefs = launch_.engine().store();
    for (const std::string& key : {MyConst::KEY_1st_CLASSIC, MyConst::KEY_1st_COMPASS}) prefs.SetString(key, "done");
    prefs.SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 0);
    prefs.SetInt(MyConst::KEY_LEVEL_COUNT, 3);
    prefs.SetString("NextDailyPopupTime", "3155378975999999999");
    Frames(300);
  }
  ~Returning() { engine::Log::StopCapture(); }
  engine::Engine& engine() { return launch_.engine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) launch_.engine().Frame();
  }
  double TimedFrames(int n) {
    const auto start = Clock::now();
    Frames(n);
    return Seconds(start);
  }

private:
  static LaunchOptions Options(const TempDir& store) {
    LaunchOptions options;
    options.storePath = (store.path / "store.db").string();
    options.askConsent = false;
    return options;
  }
  TempDir store_;
  Launch launch_;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_FindWithDrop(benchmark::State& state) {
  Returning run;
  if (!GameManager::Exists() || !ChooseLevel(*GameManager::instance, GameMode::CLASSIC, 0, 1)) return state.SkipWithError("no level");
  run.engine().scenes().LoadScene(MyConst::SCENE_GAME);
  run.Frames(300);
  EventManager* rules = EventManager::instance.get();
  if (!rules || !rules->CheckIsOnEvent() || !CoreGameManager::Exists()) return state.SkipWithError("the event is not running");
  rules->canSpecItemPopUp = false;
  rules->CheckEventCondition();
  if (!rules->CheckCompleteCondition()) return state.SkipWithError("the join condition is not met");
  constexpr int kShowFrames = 60;  // the fly-in's delay, its spawns and their flights
  std::vector<double> drops, spawns;
  for (auto _ : state) {
    const double quiet = run.TimedFrames(kShowFrames);
    rules->specItemDropRate = 100;  // this find drops
    const auto start = Clock::now();
    rules->FindHiddenObj({540, 960});
    const double drop = Seconds(start);
    const double busy = run.TimedFrames(kShowFrames);
    if (rules->numOfSpecItems != 0) return state.SkipWithError("the drop did not show");
    drops.push_back(drop);
    spawns.push_back(std::max(0.0, busy - quiet));
    state.SetIterationTime(drop + std::max(0.0, busy - quiet));
  }
  state.counters["drop_us"] = Median(drops) * 1e6;
  state.counters["spawn_us"] = Median(spawns) * 1e6;
  state.counters["added_us"] = (Median(drops) + Median(spawns)) * 1e6;
}

void BM_PanelOpen(benchmark::State& state) {
  std::vector<double> taps, draws;
  for (auto _ : state) {
    state.PauseTiming();
    Returning run;
    std::string error;
    engine::RenderFrame(error);
    if (!UIHomeManager::Exists()) return state.SkipWithError("the home screen did not start");
    state.ResumeTiming();
    const auto start = Clock::now();
    UIHomeManager::instance->OnClickChangePanel(1);
    // The panel fetches the trusted time, then shows the seasonal view.
    for (int i = 0; i < 30 && !UIEventManager::Exists(); ++i) run.Frames(1);
    for (int i = 0; i < 30 && UIEventManager::Exists() && !UIEventManager::instance->isActiveAndEnabled(); ++i) run.Frames(1);
    const double tap = Seconds(start);
    const auto drawStart = Clock::now();
    engine::RenderFrame(error);
    const double draw = Seconds(drawStart);
    if (!UIEventManager::Exists() || UIEventManager::instance->listRewardCards.empty())
      return state.SkipWithError("the seasonal view did not open");
    taps.push_back(tap);
    draws.push_back(draw);
    state.SetIterationTime(tap + draw);
  }
  state.counters["tap_to_view_ms"] = Median(taps) * 1e3;
  state.counters["draw_ms"] = Median(draws) * 1e3;
}

BENCHMARK(BM_FindWithDrop)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK(BM_PanelOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
