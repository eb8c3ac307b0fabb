#include "play/GameContent.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/StoreEvents.h"
#include "play/MapThumbnail.h"
#include "records/AppConfig.h"
#include "records/ContentLibrary.h"
#include "state/GameManager.h"

GameContent::GameContent() : GameContent(engine::Pictures().contentRoot()) {}

GameContent::GameContent(std::filesystem::path root) : root_(std::move(root)) {
  if (!engine::Engine::HasCurrent()) return;
  listening_.To<StoreWritesFailing>([this](const StoreWritesFailing& e) { thumbnails().GiveWayToTheSave(e.failing); });
}

GameContent::~GameContent() = default;

GameContent& GameContent::Current() { return engine::Engine::Current().Shared<GameContent>(); }

const ContentPack& GameContent::pack() {
  if (pack_) return *pack_;
  std::vector<ContentIssue> issues;
  pack_ = std::make_unique<ContentPack>(ReadContentPack(root_, issues, /*withMaps=*/false));
  for (const ContentIssue& issue : issues) {
    if (issue.isWarning) continue;
    // One line: the validator lists every fault.
    engine::Log::Error("content: cannot read the catalogues in " + root_.string() + ": " + ToString(issue));
    *pack_ = ContentPack{};
    pack_->root = root_;
    break;
  }
  return *pack_;
}

const AppConfig& GameContent::appConfig() {
  if (appConfig_) return *appConfig_;
  appConfig_ = std::make_unique<AppConfig>();
  std::vector<ContentIssue> issues;
  if (!ReadAppConfig(root_, *appConfig_, issues)) {
    for (const ContentIssue& issue : issues)
      if (!issue.isWarning) engine::Log::Error("settings: the links stay closed: " + ToString(issue));
  }
  return *appConfig_;
}

MapThumbnails& GameContent::thumbnails() {
  if (!thumbnails_) {
    const engine::KeyValueStore& store = engine::Prefs();
    thumbnails_ = std::make_unique<MapThumbnails>(MapThumbnails::CacheDirFor(store.IsPersistent() ? store.Path() : ""));
  }
  return *thumbnails_;
}

bool GameContent::NeedsPainting(const std::string& groundName) {
  if (paintedGeneration_ != engine::Pictures().generation()) {
    painted_.clear();
    paintedGeneration_ = engine::Pictures().generation();
  }
  return painted_.insert(groundName).second;
}

namespace {

// An origin given in the environment ("http://127.0.0.1:8080"): tests point the game's time
// at a loopback server with it. Anything but a plain http or https origin is ignored.
std::string OriginFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value) return {};
  const std::string_view origin = value;
  for (std::string_view scheme : {"http://", "https://"})
    if (origin.starts_with(scheme) && IsWebHost(origin.substr(scheme.size()))) return std::string(origin);
  engine::Log::Warning(std::string("content: ") + variable + " is not an http or https origin; the app settings stand");
  return {};
}

// The web site answers the time over HTTPS and the probe over plain HTTP; an origin from the
// environment serves both as it is.
void AuthorTimeSources(GameManager& gm, const AppConfig& app) {
  const std::string site = OriginFromEnvironment("SPYGLASS_WEB_SITE");
  const std::string world = OriginFromEnvironment("SPYGLASS_WORLD_TIME");
  gm.urlWebSite = !site.empty() ? site + "/" : app.webSiteHost.empty() ? "" : "https://" + app.webSiteHost + "/";
  gm.urlProbe = !site.empty() ? site + "/" : app.webSiteHost.empty() ? "" : "http://" + app.webSiteHost + "/";
  gm.urlWorldTime = !world.empty() ? world + "/api/ip" : app.worldTimeHost.empty() ? "" : "https://" + app.worldTimeHost + "/api/ip";
}

}  // namespace

void AuthorGameManager(GameManager& gm, const ContentPack& pack) {
  AuthorTimeSources(gm, GameContent::Current().appConfig());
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
