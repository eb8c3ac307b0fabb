#pragma once
// What the map benchmarks share: maps the benchmarks generate themselves at three sizes (185
// items like the pack's largest, 1,000 and 3,200; the scenery grows with them, about four
// drawers an item), a content folder whose first classic map is the map measured, temporary
// folders, a clock for splits, and the way a figure is reported beside its floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentFolder.h"
#include "records/ContentLibrary.h"
#include "records/MapDocument.h"
#include "tools/Generate.h"

namespace bench_support {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "spyglass-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~TempDir() { fs::remove_all(path); }
};

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pack's largest map file.
inline fs::path LargestMap(const fs::path& content) {
  fs::path best;
  std::uintmax_t size = 0;
  for (const auto& e : fs::directory_iterator(content / content_files::kMapsFolder))
    if (e.path().extension() == ".json" && e.file_size() > size) size = e.file_size(), best = e.path();
  return best;
}

// The file the game scene reads for CLASSIC map 0.
inline fs::path FirstClassicFile(const fs::path& content) {
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(content, issues, /*withMaps=*/false);
  if (pack.levels.classicLevelData.allMap.empty()) return {};
  return content / content_files::kMapsFolder / (pack.levels.classicLevelData.allMap.front().lvMap + ".json");
}

// The three sizes measured, and the backdrop each gets: about 6.5 square units an item, 5:3.
inline const std::vector<int>& MapSizes() {
  static const std::vector<int> sizes = {185, 1000, 3200};
  return sizes;
}
inline engine::Vec2 BackdropFor(int items) {
  if (items <= 200) return {44, 26};
  const float area = 6.5f * static_cast<float>(items);
  const float h = std::round(std::sqrt(area * 0.52f));
  return {std::round(area / h), h};
}

inline GenerateOptions OptionsFor(int items) {
  GenerateOptions options;
  options.lvName = "Bench" + std::to_string(items);
  options.seed = 1;
  options.items = items;
  options.size = BackdropFor(items);
  return options;
}

// A generated map's document and text, made once per run and size.
struct Generated {
  MapDocument map;
  std::string text;
  double seconds = 0;  // the generation
};
inline const Generated& GeneratedMap(int items) {
  static std::map<int, Generated> made;
  if (auto it = made.find(items); it != made.end()) return it->second;
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(DefaultContentFolder(), issues, /*withMaps=*/false);
  Generated g;
  std::string error;
  const auto start = Clock::now();
  if (!GenerateMap(OptionsFor(items), pack, g.map, error)) std::fprintf(stderr, "cannot generate the map: %s\n", error.c_str());
  g.seconds = Seconds(start);
  g.text = ToJson(g.map);
  std::fprintf(stderr, "generated %d items, %zu drawers, %.0f x %.0f units, in %.2f s\n", items, g.map.scenery.size(),
               static_cast<double>(g.map.backdrop.rect.width), static_cast<double>(g.map.backdrop.rect.height), g.seconds);
  return made.emplace(items, std::move(g)).first->second;
}

// A copy of the content folder whose first classic map is the generated map of `items`.
struct Content {
  TempDir temp;
  fs::path root;
  std::string label;

  explicit Content(int items) {
    const Generated& g = GeneratedMap(items);
    root = temp.path / "content";
    fs::copy(DefaultContentFolder(), root, fs::copy_options::recursive);
    std::ofstream(FirstClassicFile(root), std::ios::binary | std::ios::trunc) << g.text;
    label = std::to_string(items) + " items, " + std::to_string(g.map.scenery.size()) + " drawers, " +
            std::to_string(g.text.size() / 1024) + " KiB";
  }
};

struct Samples {
  std::vector<double> values;  // seconds
  void Add(double s) { values.push_back(s); }
  double At(double q) const {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
  }
  double Median() const { return At(0.5); }
};

// A figure beside its floor and its goal, in microseconds: `name`_us, `name`_floor_us and
// `name`_x_floor (how many floors it takes); a goal of 0 is left out.
inline void Beside(benchmark::State& state, const std::string& name, double seconds, double floorSeconds, double goalSeconds = 0) {
  state.counters[name + "_us"] = seconds * 1e6;
  state.counters[name + "_floor_us"] = floorSeconds * 1e6;
  state.counters[name + "_x_floor"] = floorSeconds > 0 ? seconds / floorSeconds : 0;
  if (goalSeconds > 0) state.counters[name + "_goal_us"] = goalSeconds * 1e6;
}

}  // namespace bench_support
