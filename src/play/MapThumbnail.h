#pragma once
// Small pictures of whole maps for the level cards: the map's own scene drawn once by the
// game's drawing code, then kept as a picture of the library and, when the game has a save
// file, as raw pixels in a folder beside it, so later launches only read it back. The run's
// set is its GameContent's.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "records/MapDocument.h"

inline constexpr int kThumbnailWidth = 480;
inline constexpr int kThumbnailHeight = 288;  // the maps' 5:3

// The whole map drawn into `width` × `height` pixels (its backdrop fitted, scenery and
// placed items, no clouds), on a stage of the running scene that is gone before the frame
// is drawn. Meant for scenes without a world of their own (the home screen): every enabled
// world drawer shows in it. Empty (with `error`) when nothing can be drawn.
engine::Bitmap RenderMapThumbnail(const MapDocument& map, int width, int height, std::string& error);

class MapThumbnails {
public:
  // `cacheDir` empty: pictures are kept in memory only.
  explicit MapThumbnails(std::filesystem::path cacheDir) : cacheDir_(std::move(cacheDir)) {}

  // The cache folder for a store file (a folder beside it); empty for an in-memory store.
  static std::filesystem::path CacheDirFor(const std::string& storePath);

  // The thumbnail of the map document at `mapFile` (a map of the content folder), grey when
  // asked (the dark look). Reads the disk cache when it is current, else draws the map.
  // Empty when the document cannot be read or drawn (logged once per map).
  engine::Picture Get(const std::filesystem::path& mapFile, const std::string& lvMap, bool grey);
  // Only what is at hand without drawing: the library or the disk cache. Empty otherwise.
  engine::Picture Cached(const std::filesystem::path& mapFile, const std::string& lvMap, bool grey);

  int drawnCount() const { return drawn_; }

  // The save needs the disk more than pictures that can be drawn again: while the store's
  // writes fail, the cache's files go and no new one is written.
  // (The painted grounds kept in the same folder give way with them.)
  void GiveWayToTheSave(bool storeFailing);
  bool givingWay() const { return givingWay_; }

private:
  // The name a version of the document is known by: its file's size and time of writing.
  static std::string Stamp(const std::filesystem::path& mapFile);
  engine::Picture FromCache(const std::string& name, const std::string& lvMap, const std::string& stamp, bool grey);
  engine::Picture Publish(const std::string& name, const engine::Bitmap& pixels, bool grey);
  void SyncWithLibrary();

  std::filesystem::path cacheDir_;
  int drawn_ = 0;
  bool givingWay_ = false;
  int generation_ = -1;  // of the picture library the pictures below are in
  std::unordered_map<std::string, engine::Picture> made_;  // by picture name
  std::unordered_set<std::string> refused_;  // maps already logged as unreadable
};
