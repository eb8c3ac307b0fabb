#pragma once
// What the game reads from its content folder for one run, and what it makes from it: the
// catalogues and scene settings, the build's own settings, the level cards' map pictures and
// the painted grounds of the maps. The launch provides one for its folder; everything reaches
// it through the engine, so a later run (a test's next engine) starts afresh.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/Picture.h"
#include "platform/Announce.h"

class GameManager;
class MapThumbnails;
struct AppConfig;
struct Backdrop;
struct ContentPack;

class GameContent {
public:
  // For the folder the picture library reads from: scenes built without a launch (tests).
  GameContent();
  explicit GameContent(std::filesystem::path root);
  ~GameContent();
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  // The running engine's: the launch's, else one made on first use.
  static GameContent& Current();

  const std::filesystem::path& root() const { return root_; }
  // The catalogues and settings (not the maps), read on first use. A folder that cannot be
  // read logs one error and gives empty catalogues.
  const ContentPack& pack();
  // The maker's host and the store id of this build, read on first use; empty (with the
  // faults logged) when unreadable.
  const AppConfig& appConfig();
  // Kept in a folder beside the engine's store when it is a file, else in memory.
  MapThumbnails& thumbnails();
  // True the first time a painted ground's picture name comes up since the picture library
  // last emptied: painting is the slow part of a map's build, so it is done once.
  bool NeedsPainting(const std::string& groundName);
  // The painted ground of `backdrop` as the picture `name`: painted once for the run, and kept
  // beside the thumbnails (when the game has a save file) so that later launches read it back
  // instead of painting it again.
  engine::Picture Ground(const std::string& name, const Backdrop& backdrop, float pixelsPerUnit);
  // Makes the pictures of the map at `mapFile` in the engine's spare time (Engine::Ahead), a
  // few at a time, so that its first opening finds them made. Once per map and run.
  void PrepareAhead(const std::filesystem::path& mapFile);

private:
  std::filesystem::path root_;
  std::unique_ptr<ContentPack> pack_;
  std::unique_ptr<AppConfig> appConfig_;
  std::unique_ptr<MapThumbnails> thumbnails_;
  int paintedGeneration_ = -1;
  std::unordered_set<std::string> painted_;
  std::unordered_set<std::string> prepared_;  // map files queued ahead
  engine::Listening listening_;  // the store's writes failing: the thumbnails give up their disk
};

// The catalogues and settings a scene editor would have placed on the game manager.
void AuthorGameManager(GameManager& gm, const ContentPack& pack);
