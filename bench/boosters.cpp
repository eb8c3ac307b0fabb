// The boosters and the clock in the game scene as the game builds it, headless on the virtual
// clock with a real SQLite store, on the pack's largest map played as a TIME map (a temporary
// copy of the content folder whose first TIME map is the largest one):
//   Frame/compass_clock  one frame without drawing while the compass tracks its target (the
//                        needle turns every frame and looks for a new target when the old one
//                        is found) and the countdown runs, storing the time left every second.
//                        Goal: ≤ 0.5 ms, as for an idle frame.
//   Frame/idle           the same level with neither running, for comparison.
//   HighlightMarks       the highlight's mark placement from the view's middle: the nearest
//                        search, the blocking test of each candidate and the five marks, as the
//                        highlight's zoom-out ends. Goal: ≤ 1 ms.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_boosters
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "platform/Engine.h"
#include "platform/JsonIO.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "play/CoreGameManager.h"
#include "play/MapManager.h"
#include "play/PanelTime.h"
#include "play/PointConfig.h"
#include "records/MapDocument.h"
#include "scenes/GameScenes.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"

namespace {

using namespace bench_support;

// The content folder with the largest map as TIME map 0.
struct TimeContent {
  TempDir temp;
  fs::path root;
  std::string label;

  TimeContent() {
    const fs::path tree = DefaultContentFolder();
    const fs::path largest = LargestMap(tree);
    label = largest.filename().string() + ", " + std::to_string(fs::file_size(largest) / 1024) + " KiB";
    root = temp.path / "content";
    fs::copy(tree, root, fs::copy_options::recursive);
    MapDocument map;
    std::vector<ContentIssue> issues;
    ReadContentFile(largest, largest.filename().string(), map, issues);
    auto levels = engine::ParseJson(ReadAll(root / content_files::kLevels));
    if (!levels) return;
    auto point = [&](engine::Json& entry) {
      entry["lvMap"] = largest.stem().string();
      entry["lvName"] = map.lvName;
    };
    point((*levels)["timeLevelData"]["allMap"][0]);
    for (auto& byLevel : (*levels)["timeLevelDataWLevel"]) point(byLevel["allMap"][0]);
    std::ofstream(root / content_files::kLevels, std::ios::trunc) << engine::DumpJson(*levels);
  }
};

// The TIME level started as a returning player starts it: no introduction, no tutorial.
class TimeLevel {
public:
  explicit TimeLevel(const TimeContent& content)
      : engine_({.clock = engine::Clock::Kind::Virtual, .storePath = (store_.path / "store.db").string()}) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine::Screen::SetSize(1080, 1920);
    engine::Pictures().SetContentRoot(content.root);
    engine::AttachTouch(engine_);
    RegisterGameScenes(engine_.scenes());
    engine_.scenes().LoadScene(MyConst::SCENE_LOAD);
    Frames(2);
    auto& prefs = engine_.store();
    for (const std::string& key : {MyConst::KEY_1st_CLASSIC, MyConst::KEY_1st_COMPASS, MyConst::KEY_1st_TIME})
      prefs.SetString(key, "done");
    prefs.SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 1000);
    if (!GameManager::Exists() || !ChooseLevel(*GameManager::instance, GameMode::TIME, 0, 1)) return;
    engine_.scenes().LoadScene(MyConst::SCENE_GAME);
    Frames(180);  // the intro has closed and the clock runs
  }
  ~TimeLevel() {
    engine::Input().Reset();
    engine::Log::StopCapture();
  }

  bool ok() const { return MapManager::Exists() && CoreGameManager::Exists() && PanelTime::Exists(); }
  engine::Engine& engine() { return engine_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame();
  }
  int TakeErrors() {
    int errors = 0;
    for (const engine::LogLine& line : engine::Log::TakeCaptured())
      if (line.level == engine::LogLevel::Error && errors++ < 3) std::fprintf(stderr, "logged: %s\n", line.text.c_str());
    return errors;
  }

private:
  TempDir store_;
  engine::Engine engine_;
};

struct Samples {
  std::vector<double> values;
  void Report(benchmark::State& state) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    state.counters["median_us"] = values[values.size() / 2] * 1e6;
    state.counters["p99_us"] = values[static_cast<std::size_t>(0.99 * static_cast<double>(values.size() - 1))] * 1e6;
    state.counters["max_us"] = values.back() * 1e6;
  }
};

void BM_Frame(benchmark::State& state, bool boosted) {
  TimeContent content;
  TimeLevel level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  CoreGameManager& core = *CoreGameManager::instance;
  PanelTime& timer = *PanelTime::instance;
  if (!boosted) timer.OnTimeModeWin();
  // A compass that never runs out, and a clock that never does either.
  core.compassTime = 1e9f;
  if (boosted) core.ActiveCompass();
  Samples frames;
  std::size_t n = 0, retargets = 0;
  for (auto _ : state) {
    // Now and then its target is found, and the compass looks for the next.
    if (boosted && ++n % 120 == 0)
      if (PointConfig* target = core.targetPoint.get(); target && target->IsLive()) {
        target->FoundItem();
        ++retargets;
      }
    if (timer.remainTime < 10) timer.remainTime = 300;
    const auto start = Clock::now();
    level.engine().Frame();
    const double s = Seconds(start);
    frames.values.push_back(s);
    state.SetIterationTime(s);
  }
  frames.Report(state);
  state.counters["retargets"] = static_cast<double>(retargets);
  state.counters["compass"] = core.activeCompass ? 1 : 0;
  state.counters["logged_errors"] = level.TakeErrors();
  state.SetLabel(content.label);
}

// The search runs when the highlight is used, the marks are placed in the frame its
// zoom-out ends in: the two are timed together (that frame's own work included, so the
// figure is an upper bound).
void BM_HighlightMarks(benchmark::State& state) {
  TimeContent content;
  TimeLevel level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  CoreGameManager& core = *CoreGameManager::instance;
  HighlightSettings settings;
  settings.effectHighlight = "emoji:2728";
  settings.highlightTime = 0.1f;
  Samples total;
  std::size_t marked = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    core.ActiveHighlight(settings);
    double s = Seconds(start);
    for (int frame = 0; frame < 120 && core.listAllPoint_Highlight.empty(); ++frame) {
      start = Clock::now();
      level.engine().Frame();
      if (!core.listAllPoint_Highlight.empty()) s += Seconds(start);
    }
    marked += core.listAllPoint_Highlight.size();
    total.values.push_back(s);
    state.SetIterationTime(s);
    level.Frames(30);  // the marks go and the camera flies on
  }
  total.Report(state);
  state.counters["marks"] = static_cast<double>(marked) / static_cast<double>(state.iterations());
  state.counters["points"] = static_cast<double>(MapManager::instance->allPoints.size());
  state.counters["logged_errors"] = level.TakeErrors();
  state.SetLabel(content.label);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Frame, compass_clock, true)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, idle, false)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HighlightMarks)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
