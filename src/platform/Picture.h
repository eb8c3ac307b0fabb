#pragma once
// Pictures by name, packed into the atlas the first time they are asked for. A name is
//   "emoji:1f431"           an emoji by its code points (a sequence joined by '-'),
//   "🐱"                    the glyph text itself (the same picture as above),
//   "maps/ground.png|.svg"  a file under the content folder,
//   or a name given to Add() (pictures made in code).
// A picture that cannot be loaded is drawn as a visible placeholder and logged once.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Atlas.h"
#include "platform/Math.h"
#include "platform/PictureDetail.h"

namespace engine {

struct PictureData {
  std::string name;  // as first asked for
  AtlasRegion region{};
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the region in texture coordinates (v down)
  float pixelsPerUnit = 100;
  bool placeholder = false;
  bool sampleMiddle = false;         // every corner samples the region's middle (flat fills)
  int detailSource = -1;             // a base picture with sharper steps to be had (PictureDetails)
  int detailStep = 0;                // a sharper step: 2^detailStep times its base's pixels
  const PictureData* base = nullptr;  // the base of a sharper step
};

// Fills the region and its texture coordinates.
void SetRegion(PictureData& data, AtlasRegion region, const Atlas& atlas);

// A cheap handle; empty means "no picture" and draws nothing.
class Picture {
public:
  Picture() = default;
  explicit Picture(const PictureData* data) : data_(data) {}

  explicit operator bool() const { return data_ != nullptr; }
  const PictureData* data() const { return data_; }
  const std::string& name() const;
  int width() const { return data_ ? data_->region.rect.width : 0; }  // pixels
  int height() const { return data_ ? data_->region.rect.height : 0; }
  Vec2 size() const;  // world units
  bool isPlaceholder() const { return data_ && data_->placeholder; }
  bool operator==(const Picture&) const = default;

private:
  const PictureData* data_ = nullptr;
};

class PictureLibrary {
public:
  static constexpr float kEmojiPixelsPerUnit = 128;  // an emoji cell is one world unit tall
  static constexpr float kFilePixelsPerUnit = 100;
  // A picture file's twin at 2^kFileTwinStep times its pixels ("x@4x.png" beside "x.png").
  static constexpr int kFileTwinStep = 2;
  // What maps are drawn from (every emoji) shares pages only with itself, pages large enough
  // for every emoji a run's maps use, so a map's scenery and items draw with one texture.
  static constexpr int kMapFamily = 1;
  static constexpr int kMapPageSize = 4096;
  // A map's painted ground: drawn under everything, so a page of its own costs one texture
  // switch a frame, and it takes no more than its own pixels.
  static constexpr int kGroundFamily = 2;

  // An empty name is no picture; anything else gives a picture, the placeholder at worst.
  Picture Get(std::string_view name);
  // Makes the emoji among `names` that have vector sources and are not known yet, several
  // at once on a few threads, packed in the order named; Get then finds them. Anything
  // else named is left for Get. `meanwhile` runs on this thread while the others rasterise
  // (a map's ground is painted then), before this thread joins them.
  void Preload(const std::vector<std::string>& names, const std::function<void()>& meanwhile = {});
  // The picture already known by that name, or none: nothing is loaded.
  Picture Find(std::string_view name) const;
  // Registers pixels made in code under `name` (replacing nothing: a second Add of a
  // name returns the first picture), packed with the pictures of `family`.
  Picture Add(std::string name, const Bitmap& pixels, float pixelsPerUnit = kFilePixelsPerUnit, int family = 0);

  // What to draw `picture` from when it covers `scale` screen pixels per pixel of its own:
  // a sharper step of it when it has one (asked for when missing), else itself. Drawing
  // code asks here, and only here, whatever it draws.
  const PictureData* ForScale(const PictureData& picture, float scale) { return details_.ForScale(picture, scale); }
  // Once a frame before anything is drawn (the drawing calls it).
  void BeginFrame() { details_.BeginFrame(); }
  // Waits for the sharper steps asked for so far and packs them.
  void FinishPending() { details_.FinishPending(); }
  PictureDetails& details() { return details_; }

  Picture placeholder() const { return Picture(placeholder_); }
  // One opaque white texel, for flat fills in the same batch as pictures.
  Picture white() const { return Picture(white_); }

  void SetContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }
  const std::filesystem::path& contentRoot() const { return contentRoot_; }

  const Atlas& atlas() const { return atlas_; }
  // How many pictures were rasterised or read from files so far.
  int loadedCount() const { return loaded_; }

  // Forgets every picture; only while nothing still holds one (tests). Caches of
  // pictures compare generations to notice.
  void Clear();
  int generation() const { return generation_; }

private:
  friend PictureLibrary& Pictures();
  PictureLibrary();  // one per process: the canvas and the renderers draw from its atlas
  const PictureData* Store(std::string name, const Bitmap& pixels, float pixelsPerUnit, int family = 0);
  const PictureData* Load(const std::string& name);
  const PictureData* Fail(const std::string& name, const std::string& reason);
  const PictureData* StoreVectorEmoji(const std::string& name, const std::string& key, std::string svg, const Bitmap& pixels);

  Atlas atlas_;
  PictureDetails details_{atlas_};
  std::vector<std::unique_ptr<PictureData>> data_;
  std::unordered_map<std::string, const PictureData*> byName_;
  const PictureData* placeholder_ = nullptr;
  const PictureData* white_ = nullptr;
  std::filesystem::path contentRoot_ = "content";
  int loaded_ = 0;
  int generation_ = 0;
};

// The process's picture library.
PictureLibrary& Pictures();

// "emoji:1f468-200d-1f373" as UTF-8 text; empty when the code is malformed.
std::string EmojiText(std::string_view code);
// Where an emoji's vector source lies under the content folder: "pictures/emoji/2601.svg"
// for the code "2601-fe0f" (lower case; the presentation selector changes nothing drawn).
// Empty when the code is malformed.
std::string EmojiVectorFile(std::string_view code);
constexpr const char* kEmojiVectorFolder = "pictures/emoji";
// "emoji:1f431" for the glyph text "🐱": the one spelling of an emoji's name.
std::string EmojiName(std::string_view utf8);

}  // namespace engine
