// The committed pack is exactly what its seeds make: each map generated again comes out byte
// for byte as the file in content/maps, and the catalogues written from those maps as the
// committed catalogues. The generator's arithmetic is its own (no C library sines), so this
// holds on any x86-64 machine.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "records/ContentLibrary.h"
#include "records/MapDocument.h"
#include "tools/Generate.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SPYGLASS_SOURCE_DIR "/content";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const ContentPack& Catalogues() {
  static const ContentPack pack = [] {
    std::vector<ContentIssue> issues;
    return ReadContentPack(kContent, issues, /*withMaps=*/false);
  }();
  return pack;
}

// Where two texts first part, with a little of each around it.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const std::size_t from = i > 60 ? i - 60 : 0;
  return "at byte " + std::to_string(i) + ":\n  committed " + a.substr(from, 120) + "\n  generated " + b.substr(from, 120);
}

class RegeneratePack : public testing::TestWithParam<std::string> {};

TEST_P(RegeneratePack, TheMapComesOutAsCommitted) {
  MapDocument map;
  std::string error;
  ASSERT_TRUE(GeneratePackMap(GetParam(), Catalogues(), map, error)) << error;
  const std::string committed = ReadAll(kContent / content_files::kMapsFolder / (GetParam() + ".json"));
  const std::string generated = ToJson(map);
  ASSERT_FALSE(committed.empty()) << "no committed file for " << GetParam();
  EXPECT_TRUE(committed == generated) << GetParam() << " differs " << FirstDifference(committed, generated);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, RegeneratePack, testing::ValuesIn(PackMapStems()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(RegeneratePack, TheCataloguesComeOutAsCommitted) {
  const fs::path dir = fs::temp_directory_path() / ("spyglass_regenerate_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(kContent, issues);
  ASSERT_TRUE(issues.empty()) << ToString(issues.front());
  std::map<std::string, MapDocument> maps(pack.maps.begin(), pack.maps.end());
  std::string error;
  ASSERT_TRUE(WritePackCatalogues(dir, pack, maps, error)) << error;
  for (const char* file : {content_files::kLevels, content_files::kCalendar, content_files::kDailyEvent})
    EXPECT_TRUE(ReadAll(kContent / file) == ReadAll(dir / file)) << file << " differs";
  fs::remove_all(dir);
}

}  // namespace
