/*
 * Copies the level catalogues and scene settings of a content pack into the GameManager. The
 * folder overload reads the pack without its maps and passes it on to the other one.
 */
#include "scenes/GameContent.h"

#include "platform/Log.h"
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
  // Cleared first so that a second call does not list each map twice; the order follows
  // classicLevelData.
  gm.classicMaps.clear();
  for (const LevelMapData& entry : levels.classicLevelData.allMap) gm.classicMaps.push_back(entry.lvMap);

  const SceneSettings& s = pack.settings;
  gm.gameTime = s.gameTime;
  gm.specialTime = s.specialTime;
  gm.dailyTime = s.dailyTime;
  gm.boosterInfos = s.boosterInfos;
  gm.chestSprites = s.chestSprites;
}

void AuthorGameManager(GameManager& gm, const std::filesystem::path& dir) {
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(dir, issues, /*withMaps=*/false);
  for (const ContentIssue& issue : issues) {
    // Warnings do not stop the load. The first real error returns before anything is copied, so
    // the manager keeps the values it had.
    if (issue.isWarning) continue;
    // One line is enough to say the folder is unusable; the validator lists every fault.
    engine::Log::Error("content: cannot read the catalogues in " + dir.string() + ": " + ToString(issue));
    return;
  }
  AuthorGameManager(gm, pack);
}
