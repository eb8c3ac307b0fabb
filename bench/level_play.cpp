// Level play in the game scene as the game builds it (boot, game manager, ChooseLevel, the
// game scene of CLASSIC map 0 at level 1), headless on the virtual clock with a real SQLite
// store in a temporary folder, on two maps: the largest of the pack, and a generated one of
// 1,000 points and 4,035 scenery objects (GenerateMap, seed 1, 1,000 items, 112 × 58 units,
// made once per run — about half a minute — and written over the first classic map's file
// in a temporary copy of the content folder).
//   FingerDownToFind  a tap on an item, from the finger going down to its outcome: the input
//                     step of the frame the finger goes down in (point query, find, progress
//                     record updated and saved). Goal: median ≤ 1 ms.
//   PointQuery        the query alone: the zero-direction 2D ray at an item against the
//                     level's layer mask. Goal: ≤ 20 µs.
//   NearestSearch     GetNearestPointNotFound from needle positions across the map, every
//                     item live. Goal: ≤ 100 µs over 1,000 points.
//   Frame/idle, Frame/scrolling  one frame without drawing, idle and while the find list
//                     scrolls. Goal: ≤ 0.5 ms.
// Beside them, to show where the time goes: ProgressSave, the save half of a find (the record
// as JSON, committed); PointQuery_Floor and NearestSearch_Floor, the same work with the
// colliders' bounds and the points' blocking answers worked out beforehand.
// Every area is opened before play (as on a map played past its third area), so no new-area
// panel covers the map between taps; the tutorials are marked done for the same reason, and
// the mask the screen starts under is lifted by a first tap, as a player's would.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/bench_level_play
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "app/ContentFolder.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/Tween.h"
#include "play/CoreGameManager.h"
#include "play/MapManager.h"
#include "play/PointBlocking.h"
#include "play/PointConfig.h"
#include "play/ScrollControl.h"
#include "records/ContentLibrary.h"
#include "records/MapData.h"
#include "records/MapDocument.h"
#include "records/PointAndDist.h"
#include "scenes/GameScenes.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"
#include "tools/Generate.h"

namespace {

using namespace bench_support;

// One engine with the game's scenes, a real store file, touch attached; the input step of
// every frame is timed.
class Level {
public:
  explicit Level(const Content& content)
      : engine_({.clock = engine::Clock::Kind::Virtual, .storePath = (store_.path / "store.db").string()}) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine::Screen::SetSize(1080, 1920);
    engine::Pictures().SetContentRoot(content.root);
    engine::AttachTouch(engine_);
    auto step = std::move(engine_.onInput);
    engine_.onInput = [this, step] {
      const auto start = Clock::now();
      step();
      inputSeconds = Seconds(start);
    };
    RegisterGameScenes(engine_.scenes());
    engine_.scenes().LoadScene(MyConst::SCENE_LOAD);
    Frames(2);
    // A returning player: no tutorial takes the map's taps.
    auto& prefs = engine_.store();
    for (const std::string& key : {MyConst::KEY_1st_CLASSIC, MyConst::KEY_1st_COMPASS, MyConst::KEY_SECOND_HIGHLIGHT_CD})
      prefs.SetString(key, "done");
    Play();
  }
  ~Level() {
    engine::Input().Reset();
    engine::Log::StopCapture();
  }

  // Errors the game logged since the last call; the first few go to stderr.
  int TakeErrors() {
    int errors = 0;
    for (const engine::LogLine& line : engine::Log::TakeCaptured())
      if (line.level == engine::LogLevel::Error && errors++ < 3) std::fprintf(stderr, "logged: %s\n", line.text.c_str());
    return errors;
  }

  bool ok() const { return MapManager::Exists() && CoreGameManager::Exists() && DataManager::Exists(); }
  engine::Engine& engine() { return engine_; }
  MapManager& map() const { return *MapManager::instance; }

  // The game scene of CLASSIC map 0 at level 1 from a fresh record, once the intro is gone.
  void Play() {
    if (DataManager::Exists()) {
      const std::string key = DataManager::instance->currentLevel;
      engine_.store().DeleteKey(key);
      engine_.store().DeleteKey(key + MyConst::LEVEL_PROGRESS);
    }
    if (!GameManager::Exists() || !ChooseLevel(*GameManager::instance, GameMode::CLASSIC, 0, 1)) return;
    engine_.scenes().LoadScene(MyConst::SCENE_GAME);
    Frames(2);
    if (!ok()) return;
    DataManager& dm = *DataManager::instance;
    dm.lvProgress = static_cast<int32_t>(dm.lvsProgress.size()) - 1;
    engine_.store().SetInt(dm.currentLevel + MyConst::LEVEL_PROGRESS, dm.lvProgress);
    Frames(180);
    // The screen starts under its mask; the player's first tap lifts it.
    const engine::Vec2 centre{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    engine::Input().FingerDown(0, centre);
    Frames(1);
    engine::Input().FingerUp(0, centre);
    Frames(30);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame();
  }

  // Live points whose item a tap can reach, in point order.
  std::vector<PointConfig*> Tappable() const {
    std::vector<PointConfig*> out;
    const std::uint32_t layers = CoreGameManager::instance->layerSelect;
    for (const auto& p : map().allPoints)
      if (p && p->IsLive() && !IsPointBlocked(*p, layers)) out.push_back(p.get());
    return out;
  }

  // Centres the camera on the point, as a pan would, and says where it is on screen.
  engine::Vec2 LookAt(const PointConfig& point) {
    engine::Camera& camera = *engine::Camera::main();
    const engine::Vec3 at = point.node().position();
    camera.node().SetPosition({at.x, at.y, camera.node().position().z});
    return camera.WorldToScreenPoint(at).xy();
  }

  double inputSeconds = 0;

private:
  TempDir store_;
  engine::Engine engine_;
};

struct Samples {
  std::vector<double> values;  // seconds
  void Add(double s) { values.push_back(s); }
  void Report(benchmark::State& state, const std::string& prefix, double scale, const std::string& unit) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))] * scale; };
    state.counters[prefix + "median_" + unit] = at(0.5);
    state.counters[prefix + "p99_" + unit] = at(0.99);
    state.counters[prefix + "max_" + unit] = values.back() * scale;
  }
};

// Each iteration taps the next item that can be tapped; the frames around it run untimed.
void BM_FingerDownToFind(benchmark::State& state, Which which) {
  Content content(which);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  Samples input, frame;
  int finds = 0, misses = 0, levels = 1;
  std::vector<PointConfig*> points = level.Tappable();
  std::size_t next = 0;
  for (auto _ : state) {
    // The last item would win the level; a fresh record starts again before it.
    if (next + 1 >= points.size()) {
      level.Play();
      if (!level.ok()) return state.SkipWithError("the game scene did not start again");
      points = level.Tappable();
      next = 0;
      ++levels;
    }
    PointConfig& point = *points[next++];
    const engine::Vec2 screen = level.LookAt(point);
    const int32_t before = DataManager::instance->CurrentProgress();
    engine::Input().FingerDown(0, screen);
    const auto start = Clock::now();
    level.engine().Frame();
    frame.Add(Seconds(start));
    input.Add(level.inputSeconds);
    state.SetIterationTime(level.inputSeconds);
    const bool found = point.itemInfo.isFound && DataManager::instance->CurrentProgress() == before + 1;
    found ? ++finds : ++misses;
    engine::Input().FingerUp(0, screen);
    level.Frames(20);  // the popup and the flight move on before the next tap
  }
  input.Report(state, "", 1e6, "us");
  frame.Report(state, "frame_", 1e6, "us");
  state.counters["finds"] = finds;
  state.counters["misses"] = misses;
  state.counters["levels"] = levels;
  state.counters["logged_errors"] = level.TakeErrors();
  state.counters["points"] = static_cast<double>(level.map().allPoints.size());
  state.SetLabel(content.label);
  if (misses > 0) state.SkipWithError("a tap on an item did not find it");
}

void BM_PointQuery(benchmark::State& state, Which which) {
  Content content(which);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  std::vector<engine::Vec2> at;
  for (const auto& p : level.map().allPoints)
    if (p && p->IsLive()) at.push_back(p->node().position().xy());
  const engine::Physics& physics = level.engine().physics();
  const std::uint32_t layers = CoreGameManager::instance->layerSelect;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto hit = physics.Raycast2D(at[i], {0, 0}, CoreGameManager::kRayDistance, layers);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % at.size();
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["points"] = static_cast<double>(at.size());
  state.SetLabel(content.label);
}

// The same scan with every collider's world bounds and drawing order worked out beforehand:
// what the query would cost if the physics kept them instead of rebuilding them per query.
void BM_PointQueryFloor(benchmark::State& state, Which which) {
  Content content(which);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  struct Shape {
    engine::Rect bounds;
    engine::Physics::SortKey key;
    const engine::Collider2D* collider;
  };
  const std::uint32_t layers = CoreGameManager::instance->layerSelect;
  std::vector<Shape> shapes;
  level.engine().ForEachComponent([&](engine::Component& c) {
    const auto* collider = dynamic_cast<const engine::Collider2D*>(&c);
    if (collider && collider->isActiveAndEnabled() && (layers & engine::LayerBit(collider->node().layer)))
      shapes.push_back({collider->Bounds(), engine::Physics::SortKeyOf(*collider), collider});
  });
  std::vector<engine::Vec2> at;
  for (const auto& p : level.map().allPoints)
    if (p && p->IsLive()) at.push_back(p->node().position().xy());
  std::size_t i = 0;
  for (auto _ : state) {
    const Shape* best = nullptr;
    for (const Shape& shape : shapes)
      if (shape.bounds.Contains(at[i]) && shape.collider->OverlapPoint(at[i]) && (!best || shape.key > best->key)) best = &shape;
    benchmark::DoNotOptimize(best);
    i = (i + 1) % at.size();
  }
  state.counters["colliders"] = static_cast<double>(shapes.size());
  state.SetLabel(content.label);
}

void BM_NearestSearch(benchmark::State& state, Which which) {
  Content content(which);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  // Needle positions on a grid over the items' extent; the needle rides on the camera.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& p : level.map().allPoints) {
    const engine::Vec3 at = p->node().position();
    x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
  }
  std::vector<engine::Vec3> centres;
  const float z = engine::Camera::main()->node().position().z;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      centres.push_back({x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / 4, y0 + (y1 - y0) * (static_cast<float>(j) + 0.5f) / 4, z});
  engine::Node& camera = engine::Camera::main()->node();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    camera.SetPosition(centres[i]);
    i = (i + 1) % centres.size();
    state.ResumeTiming();
    const auto list = level.map().GetNearestPointNotFound();
    found += list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["candidates"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["points"] = static_cast<double>(level.map().allPoints.size());
  state.SetLabel(content.label);
}

// The same search with each point's blocking test answered beforehand: what it would cost if
// the answers were kept until a collider comes or goes instead of asked per point per search.
void BM_NearestSearchFloor(benchmark::State& state, Which which) {
  Content content(which);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  const MapManager& map = level.map();
  const std::uint32_t layers = CoreGameManager::instance->layerSelect;
  std::vector<char> blocked;
  for (const auto& p : map.allPoints) blocked.push_back(p && IsPointBlocked(*p, layers));
  const engine::Physics& physics = level.engine().physics();
  const engine::Vec3 centre = map.compass->position();
  for (auto _ : state) {
    std::vector<PointAndDist> list;
    if (physics.Raycast(centre, {0, 0, 1}, MapManager::kRayDistance, map.layerMap)) {
      for (std::size_t k = 0; k < map.allPoints.size(); ++k) {
        PointConfig* p = map.allPoints[k].get();
        if (!p || !p->IsLive() || blocked[k]) continue;
        list.emplace_back(p, (p->node().position().xy() - centre.xy()).Length());
      }
      std::stable_sort(list.begin(), list.end(), [](const PointAndDist& a, const PointAndDist& b) { return a.dist < b.dist; });
    }
    benchmark::DoNotOptimize(list.data());
  }
  state.SetLabel(content.label);
}

// The save half of a find: the map's record as JSON, committed to the store, as the progress
// store writes it at every find (one more item found each time).
void BM_ProgressSave(benchmark::State& state, Which which) {
  Content content(which);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  MapData record = DataManager::instance->currentData;
  const std::string key = DataManager::instance->currentLevel;
  engine::KeyValueStore& store = level.engine().store();
  Samples total, json;
  std::size_t i = 0, bytes = 0;
  for (auto _ : state) {
    record.allItemState[i++ % record.allItemState.size()].isFound ^= true;
    const auto start = Clock::now();
    const std::string text = ToJson(record);
    json.Add(Seconds(start));
    store.SetString(key, text);
    const double s = Seconds(start);
    total.Add(s);
    state.SetIterationTime(s);
    bytes = text.size();
  }
  total.Report(state, "", 1e6, "us");
  json.Report(state, "json_", 1e6, "us");
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(content.label);
}

// One frame with no renderer attached; `scrolling` keeps the find list moving to a new kind
// every half second, as finds do.
void BM_Frame(benchmark::State& state, Which which, bool scrolling) {
  Content content(which);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  std::vector<ItemGroup> kinds;
  for (const GameProgress& p : DataManager::instance->progressGame) kinds.push_back(p.itemGroup);
  Samples frames;
  std::size_t n = 0;
  for (auto _ : state) {
    if (scrolling && n % 30 == 0 && ScrollControl::Exists() && !kinds.empty())
      ScrollControl::instance->ScroolTo(kinds[(n / 30) % kinds.size()], false);
    ++n;
    const auto start = Clock::now();
    level.engine().Frame();
    const double s = Seconds(start);
    frames.Add(s);
    state.SetIterationTime(s);
  }
  frames.Report(state, "", 1e6, "us");
  state.counters["tweens"] = static_cast<double>(level.engine().tweens().activeCount());
  state.counters["logged_errors"] = level.TakeErrors();
  state.SetLabel(content.label);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (Which which : {Which::Largest, Which::Generated}) {
    const std::string suffix = std::string("/") + Name(which);
    benchmark::RegisterBenchmark(("FingerDownToFind" + suffix).c_str(), BM_FingerDownToFind, which)
        ->Iterations(which == Which::Largest ? 400 : 1500)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PointQuery" + suffix).c_str(), BM_PointQuery, which)
        ->Iterations(100000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("NearestSearch" + suffix).c_str(), BM_NearestSearch, which)
        ->Iterations(which == Which::Largest ? 400 : 40)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PointQuery_Floor" + suffix).c_str(), BM_PointQueryFloor, which)
        ->Iterations(100000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("NearestSearch_Floor" + suffix).c_str(), BM_NearestSearchFloor, which)
        ->Iterations(10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ProgressSave" + suffix).c_str(), BM_ProgressSave, which)
        ->Iterations(2000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Frame/idle" + suffix).c_str(), BM_Frame, which, false)
        ->Iterations(1200)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Frame/scrolling" + suffix).c_str(), BM_Frame, which, true)
        ->Iterations(1200)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
