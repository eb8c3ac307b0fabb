// Level play in the game scene as the game builds it (boot, game manager, ChooseLevel, the
// game scene of CLASSIC map 0 at level 1), headless on the virtual clock with a real SQLite
// store in a temporary folder, on maps the benchmark generates: 185, 1,000 and 3,200 items
// (GenerateMap, seed 1, about four scenery drawers an item), written over the first classic
// map in a temporary copy of the content folder. Each figure is reported beside its floor,
// measured in the same run, and its goal:
//   Tap           a tap on an item, from the finger going down to its outcome: the input step
//                 of the frame the finger goes down in (point query, find, progress record
//                 saved). Floor: the save alone (the record as JSON, committed), which any
//                 find must do. Goal: p99 <= 1 ms.
//   PointQuery    the zero-direction 2D ray at an item against the level's layer mask. Floor:
//                 a scan of every collider with its bounds and drawing order worked out
//                 beforehand. Goal: <= 3 floors and <= 2 us at 3,200 items.
//   NearestSearch GetNearestPointNotFound from 16 needle positions across the map, every item
//                 live (the camera, which carries the needle, moved between searches). Floor:
//                 the same list from plain data: each point's blocking answer worked out
//                 beforehand, a scan and std::stable_sort. Goal: <= 20 us at 3,200 items.
//                 Beside it, new_frame: the first search of a frame, which also compares
//                 every collider with its node.
//   Frame         one frame without drawing, idle and while the find list scrolls. Floor: the
//                 same frame with the map switched off, which is what the frame costs whatever
//                 the scenery. Goal: <= 20 us, the same at every size.
// Every area is opened before play (as on a map played past its third area), so no new-area
// panel covers the map between taps; the tutorials are marked done for the same reason, and
// the mask the screen starts under is lifted by a first tap, as a player's would.
// Run: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/release/bench_level_play
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchContent.h"
#include "BenchLevel.h"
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
#include "records/MapData.h"
#include "records/PointAndDist.h"
#include "scenes/GameScenes.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"

namespace {

using namespace bench_support;

// The save a find makes: the map's record as JSON, committed to the store.
double SaveSeconds(MapData& record, const std::string& key, engine::KeyValueStore& store, std::size_t flip) {
  record.allItemState[flip % record.allItemState.size()].isFound ^= true;
  const auto start = Clock::now();
  store.SetString(key, ToJson(record));
  return Seconds(start);
}

// Each iteration taps the next item that can be tapped; the frames around it run untimed.
void BM_Tap(benchmark::State& state, int items) {
  Content content(items);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  Samples input, saves;
  int finds = 0, misses = 0;
  std::vector<PointConfig*> points = level.Tappable();
  std::size_t next = 0;
  for (auto _ : state) {
    // The last item would win the level; a fresh record starts again before it.
    if (next + 1 >= points.size()) {
      level.Play();
      if (!level.ok()) return state.SkipWithError("the game scene did not start again");
      points = level.Tappable();
      next = 0;
    }
    PointConfig& point = *points[next++];
    const engine::Vec2 screen = level.LookAt(point);
    const int32_t before = DataManager::instance->CurrentProgress();
    engine::Input().FingerDown(0, screen);
    level.engine().Frame();
    input.Add(level.inputSeconds);
    state.SetIterationTime(level.inputSeconds);
    const bool found = point.itemInfo.isFound && DataManager::instance->CurrentProgress() == before + 1;
    found ? ++finds : ++misses;
    engine::Input().FingerUp(0, screen);
    level.Frames(20);  // the popup and the flight move on before the next tap
  }
  // The floor: the same record saved as often, right after.
  MapData record = DataManager::instance->currentData;
  for (std::size_t i = 0; i < input.values.size(); ++i)
    saves.Add(SaveSeconds(record, DataManager::instance->currentLevel, level.engine().store(), i));
  Beside(state, "tap_median", input.Median(), saves.Median());
  Beside(state, "tap_p99", input.At(0.99), saves.At(0.99), 1e-3);
  state.counters["tap_max_us"] = input.At(1) * 1e6;
  state.counters["misses"] = misses;
  state.counters["logged_errors"] = level.TakeErrors();
  state.SetLabel(content.label);
  if (misses > 0 || finds == 0) state.SkipWithError("a tap on an item did not find it");
}

void BM_PointQuery(benchmark::State& state, int items) {
  Content content(items);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  std::vector<engine::Vec2> at;
  for (const auto& p : level.map().allPoints)
    if (p && p->IsLive()) at.push_back(p->node().position().xy());
  const engine::Physics& physics = level.engine().physics();
  const std::uint32_t layers = CoreGameManager::instance->layerSelect;
  std::size_t i = 0, hits = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    const auto hit = physics.Raycast2D(at[i], {0, 0}, CoreGameManager::kRayDistance, layers);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    i = (i + 1) % at.size();
  }
  const double perQuery = Seconds(start) / static_cast<double>(state.iterations());

  // The floor: every collider's world bounds and drawing order worked out beforehand, scanned.
  struct Shape {
    engine::Rect bounds;
    engine::Physics::SortKey key;
    const engine::Collider2D* collider;
  };
  std::vector<Shape> shapes;
  level.engine().ForEachComponent([&](engine::Component& c) {
    const auto* collider = dynamic_cast<const engine::Collider2D*>(&c);
    if (collider && collider->isActiveAndEnabled() && (layers & engine::LayerBit(collider->node().layer)))
      shapes.push_back({collider->Bounds(), engine::Physics::SortKeyOf(*collider), collider});
  });
  const auto floorStart = Clock::now();
  const std::size_t rounds = static_cast<std::size_t>(state.iterations());
  for (std::size_t k = 0; k < rounds; ++k) {
    const engine::Vec2 p = at[k % at.size()];
    const Shape* best = nullptr;
    for (const Shape& shape : shapes)
      if (shape.bounds.Contains(p) && shape.collider->OverlapPoint(p) && (!best || shape.key > best->key)) best = &shape;
    benchmark::DoNotOptimize(best);
  }
  const double floor = Seconds(floorStart) / static_cast<double>(rounds);
  Beside(state, "query", perQuery, floor, items >= 3200 ? 2e-6 : 0);
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(shapes.size());
  state.SetLabel(content.label);
}

// Needle positions on a grid over the items' extent; the needle rides on the camera.
std::vector<engine::Vec3> NeedleCentres(const MapManager& map) {
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& p : map.allPoints) {
    const engine::Vec3 at = p->node().position();
    x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
  }
  std::vector<engine::Vec3> centres;
  const float z = engine::Camera::main()->node().position().z;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      centres.push_back({x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / 4, y0 + (y1 - y0) * (static_cast<float>(j) + 0.5f) / 4, z});
  return centres;
}

void BM_NearestSearch(benchmark::State& state, int items) {
  Content content(items);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  const MapManager& map = level.map();
  const std::vector<engine::Vec3> centres = NeedleCentres(map);
  engine::Node& camera = engine::Camera::main()->node();
  engine::Physics& physics = level.engine().physics();
  Samples search, newFrame, floor;
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    camera.SetPosition(centres[i++ % centres.size()]);
    auto start = Clock::now();
    const auto list = map.GetNearestPointNotFound();
    const double s = Seconds(start);
    search.Add(s);
    state.SetIterationTime(s);
    found += list.size();
    benchmark::DoNotOptimize(list.data());
    physics.FrameStarted();  // the next search is a frame's first
    start = Clock::now();
    benchmark::DoNotOptimize(map.GetNearestPointNotFound().data());
    newFrame.Add(Seconds(start));
  }
  // The floor, from plain data: blocking worked out beforehand, a scan, a stable sort.
  const std::uint32_t layers = CoreGameManager::instance->layerSelect;
  std::vector<char> blocked;
  for (const auto& p : map.allPoints) blocked.push_back(p && IsPointBlocked(*p, layers));
  for (std::size_t k = 0; k < search.values.size(); ++k) {
    camera.SetPosition(centres[k % centres.size()]);
    const auto start = Clock::now();
    std::vector<PointAndDist> list;
    const engine::Vec3 centre = map.compass->position();
    if (physics.Raycast(centre, {0, 0, 1}, MapManager::kRayDistance, map.layerMap)) {
      for (std::size_t n = 0; n < map.allPoints.size(); ++n) {
        PointConfig* p = map.allPoints[n].get();
        if (!p || !p->IsLive() || blocked[n]) continue;
        list.emplace_back(p, (p->node().position().xy() - centre.xy()).Length());
      }
      std::stable_sort(list.begin(), list.end(), [](const PointAndDist& a, const PointAndDist& b) { return a.dist < b.dist; });
    }
    benchmark::DoNotOptimize(list.data());
    floor.Add(Seconds(start));
  }
  Beside(state, "nearest", search.Median(), floor.Median(), items >= 3200 ? 20e-6 : 0);
  state.counters["nearest_new_frame_us"] = newFrame.Median() * 1e6;
  state.counters["candidates"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetLabel(content.label);
}

// One frame with no renderer attached; `scrolling` keeps the find list moving to a new kind
// every half second, as finds do.
void BM_Frame(benchmark::State& state, int items, bool scrolling) {
  Content content(items);
  Level level(content);
  if (!level.ok()) return state.SkipWithError("the game scene did not start");
  std::vector<ItemGroup> kinds;
  for (const GameProgress& p : DataManager::instance->progressGame) kinds.push_back(p.itemGroup);
  auto frames = [&](Samples& out, std::size_t count, benchmark::State* timed) {
    for (std::size_t n = 0; n < count; ++n) {
      if (scrolling && n % 30 == 0 && ScrollControl::Exists() && !kinds.empty())
        ScrollControl::instance->ScroolTo(kinds[(n / 30) % kinds.size()], false);
      const auto start = Clock::now();
      level.engine().Frame();
      out.Add(Seconds(start));
      if (timed) timed->SetIterationTime(out.values.back());
    }
  };
  Samples frame, floor;
  for (auto _ : state) frames(frame, 1, &state);
  state.counters["frame_calls"] = static_cast<double>(level.engine().frameCallCount());
  // The floor: the map switched off, so nothing of it is left for a frame to visit.
  engine::Node& mapRoot = level.map().node().root();
  mapRoot.SetActive(false);
  frames(floor, frame.values.size(), nullptr);
  Beside(state, "frame", frame.Median(), floor.Median(), 20e-6);
  state.counters["frame_p99_us"] = frame.At(0.99) * 1e6;
  state.counters["logged_errors"] = level.TakeErrors();
  state.SetLabel(content.label);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int items : MapSizes()) {
    const std::string n = "/" + std::to_string(items);
    benchmark::RegisterBenchmark(("Tap" + n).c_str(), BM_Tap, items)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PointQuery" + n).c_str(), BM_PointQuery, items)->Iterations(100000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("NearestSearch" + n).c_str(), BM_NearestSearch, items)
        ->Iterations(400)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Frame/idle" + n).c_str(), BM_Frame, items, false)
        ->Iterations(1200)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Frame/scrolling" + n).c_str(), BM_Frame, items, true)
        ->Iterations(1200)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
