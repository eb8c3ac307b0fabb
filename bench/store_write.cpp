// One save of a map's progress — serialise a 200-point MapData and commit it to the
// store — next to the floor of saving the same bytes as a file safely (write, fsync,
// rename over the old file, fsync the folder). Figures are per write, from many samples.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "records/MapData.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPoints = 200;

MapData MakeMap() {
  MapData map;
  for (int i = 0; i < kPoints; ++i)
    map.allItemState.push_back({static_cast<ItemGroup>(1 + i % 40), "point" + std::to_string(i), i % 3 == 0, i % 7});
  for (int k = 0; k < 40; ++k) map.progresData.push_back({static_cast<ItemGroup>(1 + k), k % 5});
  return map;
}

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~TempDir() { fs::remove_all(path); }
};

// Median and 99th percentile of the samples, in microseconds, as counters named prefix + "median_us" etc.
void Report(benchmark::State& state, std::vector<double> samples, const std::string& prefix = "") {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) { return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))]; };
  state.counters[prefix + "median_us"] = at(0.5);
  state.counters[prefix + "p99_us"] = at(0.99);
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Each write marks one more point found, as a find in play does.
void BM_StoreWriteMapData(benchmark::State& state) {
  TempDir dir;
  auto store = engine::KeyValueStore::Open((dir.path / "save.db").string());
  if (!store->IsPersistent()) {
    state.SkipWithError("the store did not open");
    return;
  }
  MapData map = MakeMap();
  std::vector<double> total, commit;
  std::size_t bytes = 0;
  int i = 0;
  for (auto _ : state) {
    map.allItemState[static_cast<std::size_t>(i++ % kPoints)].isFound ^= true;
    auto start = std::chrono::steady_clock::now();
    std::string json = ToJson(map);
    auto serialised = std::chrono::steady_clock::now();
    store->SetString("Map01CLASSIC", json);
    total.push_back(MicrosecondsSince(start));
    commit.push_back(MicrosecondsSince(serialised));
    bytes = json.size();
  }
  Report(state, total);
  Report(state, commit, "commit_");
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StoreWriteMapData)->Iterations(5000)->Unit(benchmark::kMicrosecond);

bool SyncPath(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The same bytes saved the safe way a plain file can be.
void BM_FileFloor(benchmark::State& state) {
  TempDir dir;
  const std::string json = ToJson(MakeMap());
  const fs::path target = dir.path / "Map01CLASSIC.json";
  const fs::path temporary = dir.path / "Map01CLASSIC.json.tmp";
  std::vector<double> samples;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0 && SyncPath(dir.path, O_RDONLY | O_DIRECTORY);
    samples.push_back(MicrosecondsSince(start));
    if (!ok) {
      state.SkipWithError("the file write failed");
      return;
    }
  }
  Report(state, samples);
  state.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_FileFloor)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
