#include "scenes/GameContent.h"

#include "platform/Log.h"
#include "platform/Picture.h"
#include "records/ContentLibrary.h"
#include "state/GameManager.h"

void AuthorGameManager(GameManager& gm, const ContentPack& pack) {
  const LevelCatalogues& levels = pack.levels;
  gm.classicLevelData = levels.classicLevelData;
  gm.pairLevelData = levels.pairLevelData;
  gm.timeLevelData = levels.timeLevelData;
  gm.classicLevelDataWLevel = levels.classicLevelDataWLevel;
  gm.pairLevelDataWLevel = levels.pairLevelDataWLevel;
  gm.timeLevelDataWLevel = levels.timeLevelDataWLevel;
  gm.specialLevelData = levels.specialLevelData;
  gm.hardLevelData = levels.hardLevelData;
  gm.dailyData = pack.dailyData;
  gm.classicMaps.clear();
  for (const LevelMapData& entry : levels.classicLevelData.allMap) gm.classicMaps.push_back(entry.lvMap);

  const SceneSettings& s = pack.settings;
  gm.gameTime = s.gameTime;
  gm.specialTime = s.specialTime;
  gm.dailyTime = s.dailyTime;
  gm.boosterInfos = s.boosterInfos;
  gm.chestSprites = s.chestSprites;
  gm.delta = s.delta;
}

namespace {

// Reads the catalogues; false (with one line: the validator lists every fault) when unusable.
bool ReadCatalogues(const std::filesystem::path& dir, ContentPack& pack) {
  std::vector<ContentIssue> issues;
  pack = ReadContentPack(dir, issues, /*withMaps=*/false);
  for (const ContentIssue& issue : issues) {
    if (issue.isWarning) continue;
    engine::Log::Error("content: cannot read the catalogues in " + dir.string() + ": " + ToString(issue));
    return false;
  }
  return true;
}

}  // namespace

void AuthorGameManager(GameManager& gm, const std::filesystem::path& dir) {
  ContentPack pack;
  if (ReadCatalogues(dir, pack)) AuthorGameManager(gm, pack);
}

const ContentPack& LoadedContent() {
  static std::filesystem::path readFrom;
  static ContentPack pack;
  static bool read = false;
  const std::filesystem::path& dir = engine::Pictures().contentRoot();
  if (!read || dir != readFrom) {
    read = true;
    readFrom = dir;
    if (!ReadCatalogues(dir, pack)) {
      pack = ContentPack{};
      pack.root = dir;
    }
  }
  return pack;
}
