#include "play/MapThumbnail.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Offscreen.h"
#include "platform/RawPixels.h"
#include "platform/Scene.h"
#include "play/GameContent.h"
#include "play/MapBuilder.h"
#include "records/ContentLibrary.h"

namespace {

constexpr const char* kCacheExtension = ".thumb";

// The cache keeps raw pixels (engine::ReadRawPixels), several times quicker to read back
// than a PNG, which matters with a card per map on the first frame.
constexpr int kLargestThumbnail = 4096;

engine::Bitmap Grey(engine::Bitmap pixels) {
  for (std::uint32_t& p : pixels.pixels) p = engine::GreyOf(p);
  return pixels;
}

}  // namespace

engine::Bitmap RenderMapThumbnail(const MapDocument& map, int width, int height, std::string& error) {
  engine::Scene* scene = engine::Scenes().activeScene();
  if (!scene || width <= 0 || height <= 0) {
    error = "no running scene to draw in";
    return {};
  }
  const engine::Rect r = map.backdrop.rect;
  // The stage lives for this call only: its drawers are enabled while it is drawn, then
  // it is switched off at once so no frame draws it.
  engine::Node& stage = scene->CreateRoot("thumbnailStage");
  MapBuildOptions options;
  options.clouds = false;
  options.groundPixelsPerUnit = std::max(4.f, static_cast<float>(width) / std::max(1.f, r.width));
  BuildMapNodes(map, stage, options);
  // Under a switched-off node the camera never joins the frame's cameras.
  engine::Node& off = stage.AddChild("off");
  off.SetActive(false);
  engine::Node& eye = off.AddChild("camera");
  eye.localPosition = {r.center().x, r.center().y, -10};
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.isMain = false;
  camera.backgroundColor = map.backdrop.groundColor;
  // Fit the whole backdrop, cutting the longer side rather than leaving bands.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  camera.orthographicSize = std::min(r.height, r.width / aspect) / 2;

  const engine::Bitmap out = engine::RenderOffscreen(
      width, height,
      [&](engine::Canvas& canvas) {
        canvas.Clear(camera.backgroundColor);
        engine::DrawWorld(canvas, camera);
      },
      error, engine::Uploads::LetGoWhenIdle);
  stage.SetActive(false);
  engine::Destroy(stage);
  return out;
}

std::filesystem::path MapThumbnails::CacheDirFor(const std::string& storePath) {
  if (storePath.empty() || storePath == ":memory:") return {};
  return std::filesystem::path(storePath).parent_path() / "thumbnails";
}

std::string MapThumbnails::Stamp(const std::filesystem::path& mapFile) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(mapFile, ec);
  if (ec) return {};
  const auto written = std::filesystem::last_write_time(mapFile, ec);
  if (ec) return {};
  return std::to_string(size) + "-" + std::to_string(written.time_since_epoch().count());
}

// Pictures of this set are forgotten when the library is cleared (tests).
void MapThumbnails::SyncWithLibrary() {
  if (generation_ == engine::Pictures().generation()) return;
  generation_ = engine::Pictures().generation();
  made_.clear();
}

engine::Picture MapThumbnails::Publish(const std::string& name, const engine::Bitmap& pixels, bool grey) {
  const float ppu = static_cast<float>(pixels.width) / 4;  // four units wide, as a picture
  engine::Picture colour = engine::Pictures().Add(name, pixels, ppu);
  made_[name] = colour;
  if (!grey) return colour;
  engine::Picture dark = engine::Pictures().Add(name + ":grey", Grey(pixels), ppu);
  made_[name + ":grey"] = dark;
  return dark;
}

engine::Picture MapThumbnails::FromCache(const std::string& name, const std::string& lvMap, const std::string& stamp,
                                         bool grey) {
  SyncWithLibrary();
  if (auto it = made_.find(grey ? name + ":grey" : name); it != made_.end()) return it->second;
  if (cacheDir_.empty()) return {};
  engine::Bitmap pixels = engine::ReadRawPixels(cacheDir_ / (lvMap + "-" + stamp + kCacheExtension), kLargestThumbnail);
  if (pixels.empty()) return {};  // missing or damaged: drawn again and replaced
  return Publish(name, pixels, grey);
}

engine::Picture MapThumbnails::Cached(const std::filesystem::path& mapFile, const std::string& lvMap, bool grey) {
  const std::string stamp = Stamp(mapFile);
  if (stamp.empty()) return {};
  engine::Picture cached = FromCache("thumb:" + lvMap + ":" + stamp, lvMap, stamp, grey);
  // A card from the disk: this run has not drawn the map, so its pictures are made ahead.
  if (cached) GameContent::Current().PrepareAhead(mapFile);
  return cached;
}

engine::Picture MapThumbnails::Get(const std::filesystem::path& mapFile, const std::string& lvMap, bool grey) {
  if (refused_.count(lvMap)) return {};
  const std::string stamp = Stamp(mapFile);
  auto refuse = [&](const std::string& why) {
    refused_.insert(lvMap);
    engine::Log::Warning("MapThumbnail: no picture of the map " + lvMap + ": " + why);
    return engine::Picture();
  };
  if (stamp.empty()) return refuse("its document is missing");
  const std::string name = "thumb:" + lvMap + ":" + stamp;
  if (engine::Picture cached = FromCache(name, lvMap, stamp, grey)) {
    GameContent::Current().PrepareAhead(mapFile);  // from the disk: the map's pictures are made ahead
    return cached;
  }

  MapDocument map;
  std::vector<ContentIssue> issues;
  if (!ReadContentFile(mapFile, mapFile.filename().string(), map, issues))
    return refuse(issues.empty() ? "it cannot be read" : ToString(issues.front()));
  std::string error;
  const engine::Bitmap pixels = RenderMapThumbnail(map, kThumbnailWidth, kThumbnailHeight, error);
  if (pixels.empty()) return refuse(error);
  ++drawn_;
  if (!cacheDir_.empty() && !givingWay_) {
    std::error_code ec;
    std::filesystem::create_directories(cacheDir_, ec);
    // Older versions of this map's picture go; only the current one is read again.
    for (const auto& old : std::filesystem::directory_iterator(cacheDir_, ec)) {
      const std::string stem = old.path().stem().string();
      if (stem.starts_with(lvMap + "-") && stem.find('-', lvMap.size() + 1) != std::string::npos)
        std::filesystem::remove(old.path(), ec);
    }
    if (!engine::WriteRawPixels(pixels, cacheDir_ / (lvMap + "-" + stamp + kCacheExtension), error))
      engine::Log::Warning("MapThumbnail: the picture of " + lvMap + " is kept for this run only: " + error);
  }
  return Publish(name, pixels, grey);
}

void MapThumbnails::GiveWayToTheSave(bool storeFailing) {
  givingWay_ = storeFailing;
  if (!storeFailing || cacheDir_.empty()) return;
  std::error_code ec;
  std::uintmax_t freed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cacheDir_, ec)) {
    const std::string name = entry.path().filename().string();
    const bool ours = name.ends_with(kCacheExtension) || name.ends_with(std::string(kCacheExtension) + ".part") ||
                      name.ends_with(".ground") || name.ends_with(".ground.part");
    if (!ours) continue;
    const std::uintmax_t size = entry.file_size(ec);
    if (std::filesystem::remove(entry.path(), ec)) freed += ec ? 0 : size;
  }
  if (freed > 0)
    engine::Log::Warning("MapThumbnail: the saved pictures of the maps give their " + std::to_string(freed / 1024) +
                         " KB to the save; they are drawn again when needed");
}
