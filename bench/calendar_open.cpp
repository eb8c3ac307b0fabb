// Opening the home screen's calendar tab on the last day of a year, so all twelve month pages
// hold every day's card, with the map thumbnails already in the cache folder beside the store
// (the first launch drew them) and the picture library empty, as in a new process. Measured
// from the tab's tap to the first frame drawn (software renderer, as `shot`) that shows the
// current month's cards; the network's time answers at once, so the frames between are those
// of the fetch. Goals:
//   first — the first opening of the launch: ≤ 300 ms;
//   later — coming back to the tab from another one: ≤ 50 ms.
// Reported apart: "*_ready_ms", the frames from the tap until the page is drawn up, and
// "*_draw_ms", the one frame drawn; "levels_draw_ms" is a frame of the levels tab, drawn just
// before the tap, what any frame of the home screen costs this renderer.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_calendar_open
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ContentFolder.h"
#include "daily/Tab_DailyChangllenge.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "scenes/GameScenes.h"
#include "screens/ButtonLevelMap.h"
#include "screens/UIHomeManager.h"
#include "state/MyConst.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

constexpr int kCalendar = 4;
constexpr int kLevels = 2;
constexpr int kMostFrames = 240;  // the fetch's 3-second limit on the virtual clock

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "spyglass-bench-calendar-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~TempDir() { fs::remove_all(path); }
};

// The calendar view shows the newest month's page with its last day's card.
bool CalendarDrawn() {
  if (!Tab_DailyChangllenge::Exists()) return false;
  const Tab_DailyChangllenge& tab = *Tab_DailyChangllenge::instance;
  if (!tab.objGetTimeSuccess || !tab.objGetTimeSuccess->activeInHierarchy()) return false;
  if (tab.idPageSelect < 0 || tab.idPageSelect != tab.idPageNewest) return false;
  const PageMonth& page = tab.listPageMonth[static_cast<std::size_t>(tab.idPageSelect)];
  return page.page && page.page->activeInHierarchy() && !page.listAllCardDay.empty() &&
         page.listAllCardDay.back() && page.listAllCardDay.back()->node().activeInHierarchy();
}

struct Opening {
  double ready = -1;  // seconds from the tap to the page drawn up; negative: it never came
  double draw = 0;    // seconds of the frame drawn then
};

double DrawOne() {
  std::string error;
  const auto start = Clock::now();
  engine::RenderFrame(error);
  return Seconds(start);
}

// Taps the tab and runs frames until the calendar is there, then draws one.
Opening OpenCalendar(engine::Engine& engine) {
  Opening o;
  const auto start = Clock::now();
  UIHomeManager::instance->OnClickChangePanel(kCalendar);
  int frames = 0;
  do engine.Frame();
  while (!CalendarDrawn() && ++frames < kMostFrames);
  if (!CalendarDrawn()) return o;
  o.ready = Seconds(start);
  o.draw = DrawOne();
  return o;
}

void StartHome(engine::Engine& engine) {
  engine::Screen::SetSize(1080, 1920);
  engine::Pictures().SetContentRoot(DefaultContentFolder());
  engine.clock().SetDeviceTime("2026-12-31T10:00:00");
  engine::FakeNet()->SetTime(engine.clock().UtcMicroseconds());
  RegisterGameScenes(engine.scenes());
  engine.store().SetString(MyConst::KEY_1st_CLASSIC, "done");
  engine.store().SetString("NextDailyPopupTime", "3155378975999999999");  // the login reward stays shut
  engine.store().SetInt(MyConst::KEY_COUNT_WIN_CLASSIC, 2);
  engine.scenes().LoadScene(MyConst::SCENE_LOAD);
  engine.Frame();
  engine.scenes().LoadScene(MyConst::SCENE_HOME);
  for (int i = 0; i < 30; ++i) engine.Frame();
  std::string error;
  engine::RenderFrame(error);
}

// Draws every month's thumbnails into the cache folder, as the first launch did.
void FillCache(const fs::path& store) {
  engine::Pictures().Clear();
  engine::Engine engine({.clock = engine::Clock::Kind::Virtual, .storePath = (store / "store.db").string()});
  StartHome(engine);
  if (OpenCalendar(engine).ready < 0) return;
  auto& tab = *Tab_DailyChangllenge::instance;
  for (int k = 0; k <= tab.idPageNewest; ++k) {
    tab.Btn_ClickToMonth(k);
    for (int i = 0; i < 100 && UIHomeManager::instance->thumbnailsPending() > 0; ++i) engine.Frame();
  }
}

void CalendarOpen(benchmark::State& state, bool later) {
  engine::Log::SetEcho(false);
  engine::Log::StartCapture();
  TempDir store;
  FillCache(store.path);
  Opening first{0, 0}, again{0, 0};
  double levels = 0;
  int openings = 0;
  for (auto _ : state) {
    // A new process each time: the library holds no picture yet.
    engine::Pictures().Clear();
    engine::Engine engine({.clock = engine::Clock::Kind::Virtual, .storePath = (store.path / "store.db").string()});
    StartHome(engine);
    if (!UIHomeManager::Exists()) return state.SkipWithError("the home screen did not start");
    levels += DrawOne();
    const Opening f = OpenCalendar(engine);
    if (f.ready < 0) return state.SkipWithError("the calendar did not show");
    if (UIHomeManager::instance->thumbnailsPending() > 0) return state.SkipWithError("the cache was not used");
    UIHomeManager::instance->OnClickChangePanel(kLevels);
    for (int i = 0; i < 60; ++i) engine.Frame();
    const Opening l = OpenCalendar(engine);
    if (l.ready < 0) return state.SkipWithError("the calendar did not show again");
    const Opening& measured = later ? l : f;
    state.SetIterationTime(measured.ready + measured.draw);
    first.ready += f.ready, first.draw += f.draw;
    again.ready += l.ready, again.draw += l.draw;
    ++openings;
  }
  engine::Log::StopCapture();
  engine::Log::TakeCaptured();
  engine::Log::SetEcho(true);
  if (openings == 0) return;
  state.counters["first_ready_ms"] = 1000 * first.ready / openings;
  state.counters["first_draw_ms"] = 1000 * first.draw / openings;
  state.counters["later_ready_ms"] = 1000 * again.ready / openings;
  state.counters["later_draw_ms"] = 1000 * again.draw / openings;
  state.counters["levels_draw_ms"] = 1000 * levels / openings;
}

void BM_CalendarFirstOpening(benchmark::State& state) { CalendarOpen(state, false); }
void BM_CalendarLaterOpening(benchmark::State& state) { CalendarOpen(state, true); }

BENCHMARK(BM_CalendarFirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalendarLaterOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
