/*
 * Keeps pictures by name and packs their pixels into atlas pages. Get looks the name up and, when
 * it is new, Load picks a source by its form: an image file, or an emoji drawn from a vector file
 * with the font as fallback. Store puts the pixels on a page and works out their texture
 * coordinates, while Fail records a placeholder, so a bad name still yields something to draw.
 * Preload spreads the slow emoji drawing over several threads ahead of time, but stores the
 * results on the calling thread alone.
 */
#include "platform/Picture.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cctype>
#include <cstdio>

#include "platform/Log.h"
#include "platform/PicturePixels.h"
#include "platform/Utf8.h"
#include "platform/sdl/SdlImage.h"

namespace engine {
namespace {

// `tail` has to be lower case, as only `s` is folded. The cast is needed because tolower does not
// accept negative char values.
bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
  return true;
}

}  // namespace

// One key for one sequence of code points: U+2764 U+FE0F becomes "emoji:2764-fe0f".
std::string EmojiName(std::string_view utf8) {
  std::string key = "emoji:";
  bool first = true;
  for (char32_t cp : DecodeUtf8(utf8)) {
    char hex[12];
    std::snprintf(hex, sizeof hex, first ? "%x" : "-%x", static_cast<unsigned>(cp));
    key += hex;
    first = false;
  }
  return key;
}

namespace {

// Magenta and black squares: nobody mistakes it for a picture that loaded.
Bitmap PlaceholderBitmap() {
  Bitmap b(64, 64);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      b.at(x, y) = ((x / 16 + y / 16) % 2 == 0) ? Argb(255, 255, 0, 255) : Argb(255, 0, 0, 0);
  return b;
}

}  // namespace

const std::string& Picture::name() const {
  static const std::string none;
  return data_ ? data_->name : none;
}

Vec2 Picture::size() const {
  if (!data_) return {};
  return {static_cast<float>(width()) / data_->pixelsPerUnit, static_cast<float>(height()) / data_->pixelsPerUnit};
}

std::string EmojiText(std::string_view code) {
  std::string text;
  std::size_t i = 0;
  while (i < code.size()) {
    std::size_t end = code.find_first_of("-_ ", i);
    if (end == std::string_view::npos) end = code.size();
    const std::string_view part = code.substr(i, end - i);
    // Six hex digits reach 0xffffff at most, so `cp` cannot overflow before the range check below.
    if (part.empty() || part.size() > 6) return {};
    char32_t cp = 0;
    for (char c : part) {
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                    : -1;
      if (digit < 0) return {};
      cp = cp * 16 + static_cast<char32_t>(digit);
    }
    if (cp == 0 || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return {};
    AppendUtf8(text, cp);
    i = end + 1;
    if (end == code.size() - 1) return {};  // a trailing separator
  }
  return text;
}

std::string EmojiVectorFile(std::string_view code) {
  const std::string text = EmojiText(code);
  if (text.empty()) return {};
  std::string file;
  for (char32_t cp : DecodeUtf8(text)) {
    // The variation selector is left out of file names: "2764-fe0f" and "2764" both lead to
    // "2764.svg".
    if (cp == 0xfe0f) continue;
    char hex[12];
    std::snprintf(hex, sizeof hex, file.empty() ? "%x" : "-%x", static_cast<unsigned>(cp));
    file += hex;
  }
  return file.empty() ? std::string() : std::string(kEmojiVectorFolder) + "/" + file + ".svg";
}

PictureLibrary::PictureLibrary() { Clear(); }

void PictureLibrary::Clear() {
  details_.Clear();
  atlas_.Clear();
  // Shared pages grow as they fill: a run's pictures rarely fill the pages they could.
  atlas_.SetFamilyPageSize(0, atlas_.pageSize(), Atlas::Pages::Growing);
  atlas_.SetFamilyPageSize(kMapFamily, kMapPageSize, Atlas::Pages::Growing);
  atlas_.SetFamilyPageSize(kGroundFamily, kMapPageSize, Atlas::Pages::Own);
  for (int step = 1; step <= PictureDetails::kMaxStep; ++step)
    atlas_.SetFamilyPageSize(PictureDetails::kFirstFamily + step, PictureDetails::kPageSize);
  data_.clear();
  byName_.clear();
  loaded_ = 0;
  ++generation_;
  // Stored before any other picture, since Fail copies `placeholder_`. Neither this nor the white
  // picture gets an entry in `byName_`, so Get("white") does not find it.
  Store("placeholder", PlaceholderBitmap(), 64);
  data_.back()->placeholder = true;
  placeholder_ = data_.back().get();
  Store("white", Bitmap(4, 4, Argb(255, 255, 255, 255)), 4);
  // Every corner of a flat fill samples the middle of the white texels, so filtering never
  // reaches the edge.
  PictureData& white = *data_.back();
  white.sampleMiddle = true;
  SetRegion(white, white.region, atlas_);
  white_ = &white;
}

// Divides pixels by the page size: a picture 32 wide at x = 64 on a page 1024 wide runs from u =
// 0.0625 to 0.09375. An empty region leaves the coordinates as they were.
void SetRegion(PictureData& d, AtlasRegion region, const Atlas& atlas) {
  d.region = region;
  if (!region) return;
  const Bitmap& page = atlas.page(region.page).color;
  const PixelRect& r = region.rect;
  d.u0 = static_cast<float>(r.x) / page.width;
  d.v0 = static_cast<float>(r.y) / page.height;
  d.u1 = static_cast<float>(r.x + r.width) / page.width;
  d.v1 = static_cast<float>(r.y + r.height) / page.height;
  if (d.sampleMiddle) {
    d.u0 = d.u1 = (d.u0 + d.u1) / 2;
    d.v0 = d.v1 = (d.v0 + d.v1) / 2;
  }
}

const PictureData* PictureLibrary::Store(std::string name, const Bitmap& pixels, float pixelsPerUnit, int family) {
  // Held by pointer, so its address stays put as `data_` grows; `byName_` and `placeholder_` rely
  // on that.
  auto d = std::make_unique<PictureData>();
  d->name = std::move(name);
  // Read before Add so that growth can be noticed: a picture at v = 0.5 on a page that doubles in
  // height belongs at 0.25 afterwards.
  const int growths = atlas_.growths();
  SetRegion(*d, atlas_.Add(pixels, family), atlas_);
  // The page grew taller: what lay on it moved in texture coordinates.
  if (atlas_.growths() != growths)
    for (const auto& other : data_)
      if (other->region.page == d->region.page) SetRegion(*other, other->region, atlas_);
  d->pixelsPerUnit = pixelsPerUnit;
  data_.push_back(std::move(d));
  return data_.back().get();
}

Picture PictureLibrary::Get(std::string_view name) {
  if (name.empty()) return {};
  std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return Picture(it->second);
  const PictureData* d = Load(key);
  // A failed load is kept as well, so a bad name is logged once and not tried again until Clear.
  // For an emoji, Load may have made this same entry already; emplace then changes nothing.
  byName_.emplace(std::move(key), d);
  return Picture(d);
}

Picture PictureLibrary::Find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? Picture() : Picture(it->second);
}

Picture PictureLibrary::Add(std::string name, const Bitmap& pixels, float pixelsPerUnit, int family) {
  if (auto it = byName_.find(name); it != byName_.end()) return Picture(it->second);
  // This failure is not kept in `byName_`, so a later Add under the name can still succeed.
  if (pixels.empty()) return Picture(Fail(name, "no pixels"));
  const PictureData* d = Store(name, ShrinkToFit(pixels, Atlas::kMaxPageSide - 8), pixelsPerUnit, family);
  byName_.emplace(std::move(name), d);
  return Picture(d);
}

const PictureData* PictureLibrary::Load(const std::string& name) {
  std::string glyph;
  if (name.starts_with("emoji:")) {
    glyph = EmojiText(std::string_view(name).substr(6));
    if (glyph.empty()) return Fail(name, "not an emoji code");
  } else if (EndsWithNoCase(name, ".png") || EndsWithNoCase(name, ".svg")) {
    // Normalising first folds inner steps, so looking at the first part is enough: "a/../../b.png"
    // becomes "../b.png" and is refused, while "a/../b.png" becomes "b.png".
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
      return Fail(name, "not a path inside the content folder");
    std::string error;
    const std::filesystem::path file = contentRoot_ / relative;
    Bitmap pixels = sdl::LoadImageFile(file.string(), error);
    if (pixels.empty()) return Fail(name, error);
    ++loaded_;
    const PictureData* d = Store(name, ShrinkToFit(pixels, Atlas::kMaxPageSide - 8), kFilePixelsPerUnit);
    // "x.png" drawn large takes its pixels from "x@4x.png" beside it, when there is one.
    std::filesystem::path twin = file;
    twin.replace_filename(file.stem().string() + "@" + std::to_string(1 << kFileTwinStep) + "x" + file.extension().string());
    std::error_code ec;
    // Only a picture that went in at full width gets the twin; the error_code form reports a
    // missing file as false instead of throwing.
    if (d->region.rect.width == pixels.width && std::filesystem::is_regular_file(twin, ec)) {
      DetailSource source;
      source.twin = twin;
      source.width = pixels.width;
      source.height = pixels.height;
      source.maxStep = kFileTwinStep;
      // `data_.back()` is the picture just stored, so nothing else may be stored in between.
      data_.back()->detailSource = details_.AddSource(std::move(source), *d);
    }
    return d;
  } else if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    glyph = name;
  } else {
    return Fail(name, "no picture has this name");
  }

  // Both spellings of an emoji share one rasterisation.
  const std::string key = EmojiName(glyph);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  std::string error;
  const std::string vector = ReadEmojiVector(contentRoot_, glyph);
  Bitmap pixels;
  if (!vector.empty()) {
    pixels = RasterEmojiVector(vector, 0, error);
    if (pixels.empty()) Log::Warning("Picture \"" + name + "\": " + error + "; the emoji font draws it");
  }
  const bool fromVector = !pixels.empty();
  if (!fromVector) {
    pixels = sdl::RenderEmoji(glyph, error);
    // Said once per emoji, and only where the content has a vector set that lacks it.
    std::error_code ec;
    if (!pixels.empty() && vector.empty() && std::filesystem::is_directory(contentRoot_ / kEmojiVectorFolder, ec))
      Log::Info("Picture \"" + name + "\" has no vector source in " + (contentRoot_ / kEmojiVectorFolder).string() +
                "; the emoji font draws it");
  }
  if (fromVector) return StoreVectorEmoji(name, key, vector, pixels);
  const PictureData* d = pixels.empty() ? Fail(name, error) : Store(name, pixels, kEmojiPixelsPerUnit, kMapFamily);
  if (!pixels.empty()) ++loaded_;
  byName_.emplace(key, d);
  return d;
}

// Expects `pixels` to be drawn from `svg`, whose text is kept as the detail source. Only the key
// is entered: another spelling is linked by Get when it is first asked for.
const PictureData* PictureLibrary::StoreVectorEmoji(const std::string& name, const std::string& key, std::string svg,
                                                    const Bitmap& pixels) {
  const PictureData* d = Store(name, pixels, kEmojiPixelsPerUnit, kMapFamily);
  ++loaded_;
  data_.back()->detailSource = details_.AddSource(EmojiDetailSource(std::move(svg)), *d);
  byName_.emplace(key, d);
  return d;
}

void PictureLibrary::Preload(const std::vector<std::string>& names, const std::function<void()>& meanwhile) {
  struct Work {
    std::string name, key, svg;
    Bitmap pixels;
    std::string error;
  };
  std::vector<Work> work;
  std::unordered_map<std::string, bool> seen;
  for (const std::string& name : names) {
    if (name.empty() || byName_.count(name)) continue;
    const bool glyphText = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const std::string glyph = name.starts_with("emoji:") ? EmojiText(std::string_view(name).substr(6)) : glyphText ? name : "";
    // Names that are neither an emoji code nor contain bytes beyond ASCII, such as "a.png", wait
    // for Get.
    if (glyph.empty()) continue;
    std::string key = EmojiName(glyph);
    if (byName_.count(key) || !seen.emplace(key, true).second) continue;
    std::string svg = ReadEmojiVector(contentRoot_, glyph);
    if (!svg.empty()) work.push_back(Work{name, std::move(key), std::move(svg), {}, {}});
  }
  // About a millisecond each; a few threads share them (a failure is left for Get to say).
  std::atomic<std::size_t> next{0};
  // Each index is handed out once, so no two threads write the same Work; `work` must not change
  // size while they run.
  auto rasterise = [&work, &next] {
    for (std::size_t i = next++; i < work.size(); i = next++) work[i].pixels = RasterEmojiVector(work[i].svg, 0, work[i].error);
  };
  std::vector<std::thread> helpers;
  // The calling thread draws too, so helpers come at one per eight drawings, up to three: 20
  // drawings give 2, 7 give none.
  const std::size_t threads = std::min<std::size_t>(work.size() / 8, 3);
  for (std::size_t t = 0; t < threads; ++t) helpers.emplace_back(rasterise);
  // Runs on the calling thread while helpers draw; with none, it simply runs before the drawing.
  if (meanwhile) meanwhile();
  rasterise();
  for (std::thread& t : helpers) t.join();
  // The helpers are joined, so the pixels are complete. Storing stays on this thread, in list
  // order, as nothing here locks the atlas or the tables.
  for (Work& w : work)
    if (!w.pixels.empty()) StoreVectorEmoji(w.name, w.key, std::move(w.svg), w.pixels);
}

const PictureData* PictureLibrary::Fail(const std::string& name, const std::string& reason) {
  Log::Error("Picture \"" + name + "\" could not be loaded (" + reason + "); drawing a placeholder");
  // The copy shares the placeholder's atlas region and costs no page space; being in `data_`, it
  // is corrected with the rest when that page grows.
  auto d = std::make_unique<PictureData>(*placeholder_);
  d->name = name;
  d->placeholder = true;
  data_.push_back(std::move(d));
  return data_.back().get();
}

PictureLibrary& Pictures() {
  static PictureLibrary* library = new PictureLibrary;  // never destroyed: drawers may outlive statics
  return *library;
}

}  // namespace engine
