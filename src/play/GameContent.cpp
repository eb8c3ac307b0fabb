#include "play/GameContent.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/JsonIO.h"
#include "platform/Picture.h"
#include "platform/RawPixels.h"
#include "play/MapBuilder.h"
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

namespace {

// More grounds than the pack has maps means some are of maps that changed since: the oldest go.
constexpr std::size_t kKeptGrounds = 40;

void KeepGround(const std::filesystem::path& dir, const std::string& file, const engine::Bitmap& pixels, const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<std::filesystem::directory_entry> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".ground") kept.push_back(entry);
  if (kept.size() >= kKeptGrounds) {
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      std::error_code e;
      return a.last_write_time(e) < b.last_write_time(e);
    });
    for (std::size_t i = 0; i + kKeptGrounds <= kept.size(); ++i) std::filesystem::remove(kept[i].path(), ec);
  }
  std::string error;
  if (!engine::WriteRawPixels(pixels, dir / file, error))
    engine::Log::Warning("GameContent: the painted ground " + name + " is kept for this run only: " + error);
}

}  // namespace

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

engine::Picture GameContent::Ground(const std::string& name, const Backdrop& backdrop, float pixelsPerUnit) {
  if (!NeedsPainting(name)) {
    if (engine::Picture made = engine::Pictures().Find(name)) return made;
  }
  // Named by everything the painting reads, so a changed map never finds an old ground.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : engine::ToJsonText(backdrop) + "@" + std::to_string(pixelsPerUnit)) h = (h ^ c) * 1099511628211ull;
  const std::filesystem::path dir = MapThumbnails::CacheDirFor(engine::Prefs().IsPersistent() ? engine::Prefs().Path() : "");
  const std::string stem = "ground-" + std::to_string(h);
  engine::Bitmap pixels = dir.empty() ? engine::Bitmap() : engine::ReadRawPixels(dir / (stem + ".ground"), engine::Atlas::kMaxPageSide);
  if (pixels.empty()) {
    pixels = PaintGround(backdrop, pixelsPerUnit);
    if (!dir.empty() && !thumbnails().givingWay()) KeepGround(dir, stem + ".ground", pixels, name);
  }
  return engine::Pictures().Add(name, pixels, pixelsPerUnit, engine::PictureLibrary::kGroundFamily);
}

void GameContent::PrepareAhead(const std::filesystem::path& mapFile) {
  if (!prepared_.insert(mapFile.string()).second) return;
  engine::Engine::Current().Ahead([this, mapFile] {
    MapDocument map;
    std::vector<ContentIssue> issues;
    if (!ReadContentFile(mapFile, mapFile.filename().string(), map, issues)) return;  // said when it is opened
    std::vector<std::string> names = MapPictureNames(map, &pack().itemGroupInfo);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::erase_if(names, [](const std::string& n) { return n.empty() || engine::Pictures().Find(n); });
    // A few pictures a step: each takes about a millisecond to rasterise.
    constexpr std::size_t kPerStep = 4;
    for (std::size_t i = 0; i < names.size(); i += kPerStep) {
      std::vector<std::string> some(names.begin() + static_cast<std::ptrdiff_t>(i),
                                    names.begin() + static_cast<std::ptrdiff_t>(std::min(names.size(), i + kPerStep)));
      engine::Engine::Current().Ahead([some] {
        for (const std::string& n : some) engine::Pictures().Get(n);
      });
    }
  });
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
