#pragma once
// What the level benchmarks share: a content folder whose first classic map is the map
// measured (the pack's largest, or a generated map of 1,000 points and about 4,000 scenery
// objects), temporary folders, and a clock for splits.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

enum class Which { Largest, Generated };

// The generated map's text, made once per run.
inline const std::string& GeneratedMapText() {
  static const std::string text = [] {
    std::vector<ContentIssue> issues;
    const ContentPack pack = ReadContentPack(DefaultContentFolder(), issues, /*withMaps=*/false);
    GenerateOptions options;
    options.lvName = "BenchGenerated";
    options.seed = 1;
    options.items = 1000;
    options.size = {112, 58};
    MapDocument map;
    std::string error;
    const auto start = Clock::now();
    if (!GenerateMap(options, pack, map, error)) {
      std::fprintf(stderr, "cannot generate the map: %s\n", error.c_str());
      return std::string();
    }
    std::fprintf(stderr, "generated %zu points and %zu scenery objects in %.1f s\n", map.allPoints.size(),
                 map.scenery.size(), Seconds(start));
    return ToJson(map);
  }();
  return text;
}

// A content folder whose first classic map is the one measured: the in-tree folder when the
// largest map already is that map, else a copy with the map's text written over it.
struct Content {
  TempDir temp;
  fs::path root;
  std::string label;

  explicit Content(Which which) {
    const fs::path tree = DefaultContentFolder();
    const fs::path largest = LargestMap(tree);
    std::string text;
    if (which == Which::Largest) {
      label = largest.filename().string() + ", " + std::to_string(fs::file_size(largest) / 1024) + " KiB";
      if (FirstClassicFile(tree).filename() == largest.filename()) {
        root = tree;
        return;
      }
      text = ReadAll(largest);
    } else {
      text = GeneratedMapText();
      label = "generated, " + std::to_string(text.size() / 1024) + " KiB";
    }
    root = temp.path / "content";
    fs::copy(tree, root, fs::copy_options::recursive);
    std::ofstream(FirstClassicFile(root), std::ios::binary | std::ios::trunc) << text;
  }
};

inline const char* Name(Which which) { return which == Which::Largest ? "largest" : "generated"; }

}  // namespace bench_support
