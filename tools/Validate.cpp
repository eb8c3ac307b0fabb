/*
 * Checks a content folder and prints what is wrong with it. RunValidate reads the command line and
 * calls ValidateContent, which loads the pack, runs the document checks in turn, then measures
 * each map with MeasureMap and hands the figures to CheckMap. Findings go through one Faults
 * object into the report's issue list, so that object has to be built after the pack is read and
 * before the first check. The geometry and picture helpers at the top serve the measuring: items,
 * scenery and colliders become boxes and masks that are sampled on small grids. Errors decide the
 * exit code, while warnings are only printed.
 */
#include "tools/Validate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string_view>
#include <utility>

#include "daily/EventDates.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Picture.h"
#include "platform/PicturePixels.h"
#include "platform/SpatialGrid.h"
#include "platform/WorldDrawer.h"
#include "records/AppConfig.h"
#include "records/ContentReader.h"
#include "records/ItemGroup.h"
#include "tools/Clues.h"
#include "tools/ContentDir.h"
#include "tools/KindCatalogue.h"
#include "tools/KindNames.h"

namespace {

using engine::Vec2;

// ---------------------------------------------------------------- geometry

// A rectangle turned about its centre; the turn is worked out once, as the samples test it
// hundreds of times.
struct Box {
  Vec2 center{};
  // Half the width and half the height. A negative half makes Contains refuse every point; a half
  // of zero still accepts points exactly on the centre line.
  Vec2 half{};
  float rotation = 0;  // degrees
  // These initialisers read `rotation`, so they must stay declared after it: members are
  // initialised in declaration order, whatever the constructor lists. They run once, so a later
  // change to `rotation` would leave both turns stale.
  engine::SinCos turn = engine::TurnOf(rotation), back = engine::TurnOf(-rotation);

  Box(Vec2 c, Vec2 h, float degrees) : center(c), half(h), rotation(degrees) {}
  // Brings the point into the box's own axes by turning it back about the centre, then compares
  // with the half sizes. Points on the edge count as inside. An unturned box skips the rotation,
  // which also keeps its answer free of rounding from the turn.
  bool Contains(Vec2 p) const {
    const Vec2 local = rotation == 0 ? p - center : engine::Rotate(p - center, back);
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
  }
  // Where `p` lies in the box, u and v in -1..1 across it; false outside.
  bool Local(Vec2 p, float& u, float& v) const {
    const Vec2 local = rotation == 0 ? p - center : engine::Rotate(p - center, back);
    // A box without area is refused before the divisions below. Contains is more lenient here: it
    // accepts the centre of a box of zero size. On failure u and v are left untouched.
    if (half.x <= 0 || half.y <= 0 || std::fabs(local.x) > half.x || std::fabs(local.y) > half.y) return false;
    u = local.x / half.x, v = local.y / half.y;
    return true;
  }
  // The reverse of Local: maps box coordinates to the world. For a box with center (3, 2), half
  // (2, 1) and no turn, At(1, -1) is (5, 1) and At(0, 0) is the centre.
  Vec2 At(float u, float v) const {  // u, v in -1..1
    const Vec2 corner{u * half.x, v * half.y};
    return center + (rotation == 0 ? corner : engine::Rotate(corner, turn));
  }
  // Around every point Contains accepts, with a margin for rounding.
  engine::Rect Bounds() const {
    return WithMargin(engine::BoundsOf({At(-1, -1), At(1, -1), At(1, 1), At(-1, 1)}));
  }
  static engine::Rect WithMargin(const engine::Rect& r) {
    // The margin grows with the coordinates because float rounding does; the constant keeps it
    // above zero for an empty rectangle at the origin. For x 10, y 5, width 2, height 3 it is
    // 0.0001 * 20 + 0.00001 = 0.00201 on each side. Without it, a grid lookup could drop a shape
    // that the exact test would accept at its edge.
    const float m = 1e-4f * (std::fabs(r.x) + std::fabs(r.y) + r.width + r.height) + 1e-5f;
    return {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
  }
};

// A collider of a document where the game puts it: on a node at the object's position, turn
// and scale. Whether a tap lands in it is the engine's own answer, transform and shape both.
class PlacedCollider {
public:
  // Keeps a reference to `shape` rather than a copy, so the document has to outlive this object.
  // The node carries the object's transform, and the shape stays in its unscaled local units.
  PlacedCollider(const ColliderShape& shape, Vec2 position, Vec2 scale, float rotation) : shape_(shape) {
    node_.localPosition = {position.x, position.y, 0};
    node_.localRotation = rotation;
    node_.localScale = {scale.x, scale.y, 1};
  }
  // The point is moved into the collider's space instead of the shape into the world, so turn and
  // scale, mirrored or uneven, need no handling per shape. A shape name other than these three
  // accepts nothing, which later shows as an item no tap can reach.
  bool Contains(Vec2 world) const {
    const Vec2 local = node_.InverseTransformPoint(world);
    if (shape_.shape == "circle") return engine::CircleContains(shape_.offset, shape_.radius, local);
    if (shape_.shape == "box") return engine::BoxContains(shape_.offset, shape_.size, local);
    if (shape_.shape == "polygon") return engine::PolygonContains(shape_.offset, shape_.points, local);
    return false;
  }
  Vec2 ToWorld(Vec2 local) const { return node_.TransformPoint(local); }
  // Around every point Contains accepts, with a margin for rounding.
  engine::Rect WorldBounds() const {
    const engine::Rect l = LocalBounds();
    // The four corners of the local bounds are moved to the world and boxed again. For a turned
    // collider the result is larger than the shape, which is fine: it only preselects candidates
    // and Contains decides.
    return Box::WithMargin(engine::BoundsOf({ToWorld({l.x, l.y}), ToWorld({l.xMax(), l.y}), ToWorld({l.xMax(), l.yMax()}),
                                             ToWorld({l.x, l.yMax()})}));
  }
  // The collider's bounds in its own space: where the tap samples go.
  engine::Rect LocalBounds() const {
    const ColliderShape& c = shape_;
    // A circle with offset (1, 0) and radius 0.5 gives x 0.5, y -0.5 and a size of 1 by 1.
    if (c.shape == "circle") return {c.offset.x - c.radius, c.offset.y - c.radius, 2 * c.radius, 2 * c.radius};
    if (c.shape == "box") return {c.offset.x - c.size.x / 2, c.offset.y - c.size.y / 2, c.size.x, c.size.y};
    // Also the path of a shape name that is neither circle nor box. Without points the rectangle
    // is empty, and the early return protects the read of points[0] below.
    if (c.points.empty()) return {};
    float x0 = c.points[0].x, x1 = x0, y0 = c.points[0].y, y1 = y0;
    for (Vec2 q : c.points) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // The points are relative to the collider's offset, so the offset is added once here, after
    // the extremes are known.
    return {c.offset.x + x0, c.offset.y + y0, x1 - x0, y1 - y0};
  }

private:
  // Refers into the map document and is not owned.
  const ColliderShape& shape_;
  engine::Node node_;
};

// Projects `p` on the line through `a` and `b`, clamps the foot to the segment and measures to it.
// For p (5, 3), a (0, 0), b (4, 0) the raw t is 20 / 16 = 1.25, clamped to 1, so the distance runs
// from (4, 0) and is about 3.16.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // Two equal points give a squared length of 0; t is then 0 and the result is the distance to
  // `a`, with no division by zero.
  const float t = len2 > 0 ? engine::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0;
  return (p - (a + ab * t)).Length();
}

// Tells whether a ground patch covers a world point, edges included for rectangle, ellipse and
// path. Its answers must stay within PatchBounds: the grid offers only patches whose bounds are
// near, so a shape added here needs its bounds there too.
bool InPatch(const GroundPatch& patch, Vec2 p) {
  if (patch.shape == "rect") return Box(patch.center, patch.size * 0.5f, patch.rotation).Contains(p);
  if (patch.shape == "ellipse") {
    const Vec2 l = engine::Rotate(p - patch.center, -patch.rotation);
    const float rx = patch.size.x / 2, ry = patch.size.y / 2;
    // The point, already turned into the ellipse's axes, is inside when its scaled squared
    // distances add up to at most 1. The radii are tested first because they are divisors. With
    // radii 4 and 2, the point (2, 1) gives 0.25 + 0.25 = 0.5 and is inside.
    return rx > 0 && ry > 0 && (l.x * l.x) / (rx * rx) + (l.y * l.y) / (ry * ry) <= 1;
  }
  if (patch.shape == "polygon") return engine::PolygonContains({}, patch.points, p);
  if (patch.shape == "path") {
    // A path is a thick line: the point counts when it lies within half the width of some segment,
    // so ends and bends come out round. Starting at 1 pairs each point with the one before; a path
    // of one point has no segment and covers nothing.
    for (std::size_t i = 1; i < patch.points.size(); ++i) {
      if (DistanceToSegment(p, patch.points[i - 1], patch.points[i]) <= patch.width / 2) return true;
    }
  }
  return false;
}

// Around every point InPatch accepts, with a margin for rounding.
engine::Rect PatchBounds(const GroundPatch& patch) {
  if (patch.shape == "rect" || patch.shape == "ellipse") {
    // Half the diagonal is the farthest a corner can be from the centre, so the square around that
    // circle holds the patch at any turn and the rotation need not be looked at. A size of 6 by 8
    // gives r = 5 and a 10 by 10 square.
    const float r = std::sqrt(patch.size.x * patch.size.x + patch.size.y * patch.size.y) / 2;
    return Box::WithMargin({patch.center.x - r, patch.center.y - r, 2 * r, 2 * r});
  }
  if (patch.points.empty()) return {};
  // A path reaches half its width beyond its points; a polygon ends at them.
  const float pad = patch.shape == "path" ? patch.width / 2 : 0;
  float x0 = patch.points[0].x, x1 = x0, y0 = patch.points[0].y, y1 = y0;
  for (Vec2 q : patch.points) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  return Box::WithMargin({x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad});
}

// ---------------------------------------------------------------- pictures

bool IsEmojiName(const std::string& name) {
  // A name counts as an emoji with the prefix or when its first byte is outside ASCII, as it is
  // for an emoji written in UTF-8. The cast matters where char is signed, since such a byte would
  // be negative there and never reach 0x80. A picture file's name therefore has to begin with an
  // ASCII character.
  return name.starts_with("emoji:") || (!name.empty() && static_cast<unsigned char>(name[0]) >= 0x80);
}

// Drawn sizes and average colours of pictures, measured once per name.
// Which cells of a kMask × kMask grid over the picture are mostly opaque: the picture as
// drawn, for what covers what.
std::vector<std::uint8_t> OpaqueMask(const engine::Bitmap& b, int side) {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(side * side), 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Integer arithmetic splits the width into `side` runs with no gap: at width 100 and side
      // 32, cell 1 takes pixels 3 to 5. A picture narrower than the grid would give empty runs, so
      // each is widened to at least one pixel: at width 10, cell 5 goes from 1 to 1 and becomes
      // pixel 1 alone.
      const int x0 = x * b.width / side, x1 = std::max(x0 + 1, (x + 1) * b.width / side);
      const int y0 = y * b.height / side, y1 = std::max(y0 + 1, (y + 1) * b.height / side);
      int opaque = 0, all = 0;
      for (int py = y0; py < y1 && py < b.height; ++py)
        for (int px = x0; px < x1 && px < b.width; ++px, ++all) opaque += (b.at(px, py) >> 24) >= 128 ? 1 : 0;
      // Half is enough: with 4 pixels in the cell, 2 of them at alpha 128 or more mark it opaque.
      // A cell that saw no pixels counts as clear.
      mask[static_cast<std::size_t>(y * side + x)] = all > 0 && 2 * opaque >= all ? 1 : 0;
    }
  }
  return mask;
}

// Reads each picture at most once and keeps the outcome, failures included, so a missing file is
// not looked for again each time an item names it. Changes on disk during a run go unnoticed for
// names already asked for.
class PictureFacts {
public:
  explicit PictureFacts(std::filesystem::path root) : root_(std::move(root)) {}

  struct Facts {
    // The 1 by 1 default is what a missing picture keeps, so an item without one still gets a box
    // that can be measured.
    Vec2 size{1, 1};             // world units, as the picture library draws it
    engine::Color average{0, 0, 0, 0};
    bool found = false;
    // Where the picture is opaque, on a coarse grid (top row first): what it covers when drawn.
    static constexpr int kMask = 32;
    std::vector<std::uint8_t> mask;  // kMask × kMask; empty: the whole rectangle counts

    // Opaque at u, v in -1..1 across the picture (v up)?
    bool Opaque(float u, float v) const {
      if (mask.empty()) return true;
      // u = -1 falls in column 0; u = 1 computes 32, one past the end, which the clamp brings back
      // to 31.
      const int x = std::clamp(static_cast<int>((u + 1) / 2 * kMask), 0, kMask - 1);
      // v points up while the mask's rows run downwards, hence 1 - v: v = 1 is row 0 and v = -1
      // clamps to row 31.
      const int y = std::clamp(static_cast<int>((1 - v) / 2 * kMask), 0, kMask - 1);
      return mask[static_cast<std::size_t>(y * kMask + x)] != 0;
    }
  };

  // Looks the name up, else reads or renders the picture and stores its facts. No failure is
  // raised: the error text is dropped and callers look at `found`, or at an average alpha of 0. An
  // empty name takes neither branch and is stored with the defaults.
  const Facts& Of(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    Facts facts;
    std::string error;
    engine::Bitmap pixels;
    float pixelsPerUnit = engine::PictureLibrary::kFilePixelsPerUnit;
    if (IsEmojiName(name)) {
      // 6 is the length of the "emoji:" prefix. A name recognised by its first byte is already the
      // glyph and is passed on as it stands.
      const std::string glyph = name.starts_with("emoji:") ? engine::EmojiText(std::string_view(name).substr(6)) : name;
      pixels = engine::RenderEmojiPixels(glyph, error, root_);
      pixelsPerUnit = engine::PictureLibrary::kEmojiPixelsPerUnit;
      // A glyph the font lacks still has the cell's size.
      facts.size = {136.f / pixelsPerUnit, 1};
    } else if (!name.empty()) {
      pixels = engine::ReadPictureFile(root_ / name, error);
    }
    // Measured pixels replace the provisional size set above, so the emoji cell size remains only
    // when nothing was rendered.
    if (!pixels.empty()) {
      facts.found = true;
      facts.size = {pixels.width / pixelsPerUnit, pixels.height / pixelsPerUnit};
      facts.average = AverageColor(pixels);
      facts.mask = OpaqueMask(pixels, Facts::kMask);
    }
    // Elements of a std::map stay where they are as others are added, so the returned reference
    // survives later calls. MeasureMap relies on this: it holds one item's facts while asking for
    // those of the drawers above it. A container that moves its elements would break that.
    return cache_.emplace(name, facts).first->second;
  }

private:
  std::filesystem::path root_;
  std::map<std::string, Facts> cache_;
};

// ---------------------------------------------------------------- faults

// A document that could not be read at all has its one fault already; what the checks would
// say of its defaults would only bury it.
class Faults {
public:
  // The set of unread files is taken once, from the errors already listed at path "$". Errors
  // added later at "$" silence nothing, and a warning at "$" does not count as unread. The list
  // itself is kept by reference and must outlive this object.
  explicit Faults(std::vector<ContentIssue>& issues) : issues_(issues) {
    for (const ContentIssue& issue : issues) {
      if (!issue.isWarning && issue.path == "$") unread_.insert(issue.file);
    }
  }
  void Error(const std::string& file, const std::string& path, const std::string& value, const std::string& message) {
    if (!unread_.count(file)) issues_.push_back({file, path, value, message, false});
  }
  void Warning(const std::string& file, const std::string& path, const std::string& value, const std::string& message) {
    if (!unread_.count(file)) issues_.push_back({file, path, value, message, true});
  }

private:
  std::vector<ContentIssue>& issues_;
  std::set<std::string> unread_;
};

// Writes the text as a JSON string, with its quotes and escapes, so that an empty or odd value
// stays visible in a fault line.
std::string Quote(const std::string& text) { return engine::DumpJson(engine::Json(text)); }
// %g gives six significant digits without trailing zeros: 0.5 prints as 0.5 and 1234567 as
// 1.23457e+06. That always fits the 32 characters.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
// Extends a JSON path by one element: "$.kinds" and 3 make "$.kinds[3]".
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
std::string KindText(ItemGroup kind) {
  // ToString yields an empty string for a value without a name, and this function then prints the
  // bare number. The same test for an empty name finds unknown quest and reward types in
  // CheckEvents.
  const char* name = ToString(kind);
  return *name ? std::to_string(static_cast<int32_t>(kind)) + " (" + name + ")" : std::to_string(static_cast<int32_t>(kind));
}

template <class T>
std::string ListText(const std::vector<T>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + Num(values[i]);
  return text + "]";
}

// Equal neighbours fail: 5, 10, 10 is refused. Empty and single-element lists pass, which is why
// callers that need a minimum length test the size themselves.
bool StrictlyAscending(const std::vector<int32_t>& v) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i] <= v[i - 1]) return false;
  }
  return true;
}

// ---------------------------------------------------------------- the pack's documents

void CheckKinds(const ContentPack& pack, PictureFacts& pictures, Faults& faults) {
  const std::string file = content_files::kKinds;
  const auto& kinds = pack.kinds.kinds;
  // One flag per kind value, filled while the entries are walked, so that the loop at the end can
  // name the kinds that have none.
  std::vector<bool> seen(kItemGroupCount, false);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const KindEntry& k = kinds[i];
    const std::string path = Index("$.kinds", i);
    const auto value = static_cast<int32_t>(k.itemGroup);
    // The document may hold a number outside the enum; it must not be used as an index. Such an
    // entry still goes through the remaining checks.
    if (value >= 0 && value < kItemGroupCount) {
      if (seen[static_cast<std::size_t>(value)])
        faults.Warning(file, path + ".itemGroup", std::to_string(value), "a second entry for this kind; the first one counts");
      seen[static_cast<std::size_t>(value)] = true;
    }
    if (k.member != ToString(k.itemGroup))
      faults.Error(file, path + ".member", Quote(k.member), std::string("the kind's member name is ") + Quote(ToString(k.itemGroup)));
    if (k.itemName.empty()) faults.Error(file, path + ".itemName", "\"\"", "every kind needs a display name");
    if (const std::string unfit = UnfitDisplayName(k.itemName); !unfit.empty())
      faults.Error(file, path + ".itemName", Quote(k.itemName), unfit);
    if (k.itemSprite.empty()) {
      faults.Error(file, path + ".itemSprite", "\"\"", "every kind needs a picture");
    } else if (!IsEmojiName(k.itemSprite) && !pictures.Of(k.itemSprite).found) {
      // Only picture files are looked up. The emoji test comes first in the condition, so an emoji
      // name is accepted here without being rendered.
      faults.Error(file, path + ".itemSprite", Quote(k.itemSprite), "no such picture file");
    }
    // An alpha of 0 marks the average as missing. MeasureMap then leaves the contrast at -1 and
    // CheckMap has nothing to warn about, so the gap is reported here instead.
    if (k.averageColor.a <= 0) faults.Warning(file, path + ".averageColor", "", "no average colour: contrast cannot be measured");
  }
  for (int32_t value = 0; value < kItemGroupCount; ++value) {
    if (!seen[static_cast<std::size_t>(value)])
      faults.Error(file, "$.kinds", std::to_string(value), std::string("no entry for kind ") + ToString(static_cast<ItemGroup>(value)));
  }
}

void CheckSettings(const ContentPack& pack, Faults& faults) {
  const std::string file = content_files::kSceneSettings;
  const SceneSettings& s = pack.settings;
  // Reports an empty list once and otherwise each element below 1 by its own path, so one run
  // shows every bad element.
  auto positiveList = [&](const std::vector<int32_t>& list, const char* path) {
    if (list.empty()) faults.Error(file, path, "[]", "needs at least one element");
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] < 1) faults.Error(file, Index(path, i), std::to_string(list[i]), "must be at least 1");
    }
  };
  positiveList(s.limitFound, "$.limitFound");
  positiveList(s.limitWrong, "$.limitWrong");
  // An empty list is accepted here. CheckMap tests the thresholds a map really ends up with,
  // whichever document they come from, and refuses fewer than four there.
  if (!s.lvsProgress.empty() && (s.lvsProgress.size() < 4 || !StrictlyAscending(s.lvsProgress)))
    faults.Error(file, "$.lvsProgress", ListText(s.lvsProgress), "area thresholds must be ascending, at least 4");
  // The position of an entry matters as well as its content: slot 0 has to be HINT, slot 1 COMPASS
  // and slot 2 HOUR. Two swapped entries give two errors.
  const Booster order[] = {Booster::HINT, Booster::COMPASS, Booster::HOUR};
  for (std::size_t i = 0; i < 3; ++i) {
    if (s.boosterInfos[i].booster != order[i])
      faults.Error(file, Index("$.boosterInfos", i) + ".booster", std::to_string(static_cast<int32_t>(s.boosterInfos[i].booster)),
                   std::string("the entries go HINT, COMPASS, HOUR; this one is ") + ToString(order[i]));
  }
  // The bound itself is allowed. Play times and the highlight amount start at 1, while the
  // highlight and compass durations may be 0.
  auto atLeast = [&](double v, double min, const char* path) {
    if (v < min) faults.Error(file, path, Num(v), "must be at least " + Num(min));
  };
  atLeast(s.gameTime, 1, "$.gameTime");
  atLeast(s.specialTime, 1, "$.specialTime");
  atLeast(s.dailyTime, 1, "$.dailyTime");
  atLeast(s.boosterTime, 1, "$.boosterTime");
  atLeast(s.boosterTimeSpecial, 1, "$.boosterTimeSpecial");
  atLeast(s.boosterTimeDaily, 1, "$.boosterTimeDaily");
  atLeast(s.amountHighlight, 1, "$.amountHighlight");
  atLeast(s.highlightTime, 0, "$.highlightTime");
  atLeast(s.secondCooldownHighlight, 0, "$.secondCooldownHighlight");
  atLeast(s.compassTime, 0, "$.compassTime");

  // A shift beyond a quarter of the reference height would push the bottom bar off screen.
  if (!std::isfinite(s.delta) || std::fabs(s.delta) > 480)
    faults.Error(file, "$.delta", Num(s.delta), "the layout shift must lie within -480..480 units");
  const std::pair<const char*, const RectReference*> rects[] = {
      {"$.cutOutRecOnIpad", &s.cutOutRecOnIpad}, {"$.rectBotIpad", &s.rectBotIpad},
      {"$.rectSpecialIpad", &s.rectSpecialIpad}, {"$.rectBotOldIphone", &s.rectBotOldIphone},
      {"$.rectSpecialOldIphone", &s.rectSpecialOldIphone}, {"$.rectBotTabs7", &s.rectBotTabs7}};
  for (const auto& [path, r] : rects) {
    const float values[] = {r->anchoredPosition.x, r->anchoredPosition.y, r->sizeDelta.x, r->sizeDelta.y};
    // Finiteness is settled first and guards the size test, so a rectangle with a broken
    // coordinate gets one error and not a second, misleading one. A sizeDelta of (0, 160) passes
    // as stretched along x; (0, 0) and (-20, 0) are refused.
    bool finite = true;
    for (float v : values) finite = finite && std::isfinite(v);
    if (!finite) faults.Error(file, path, "", "every coordinate must be a finite number");
    // A stretched side has no size of its own (0 or less); the other side needs one.
    if (finite && r->sizeDelta.x <= 0 && r->sizeDelta.y <= 0)
      faults.Error(file, std::string(path) + ".sizeDelta", Num(r->sizeDelta.x) + "," + Num(r->sizeDelta.y),
                   "a reference rectangle needs a size along at least one side");
  }

  // The links of the settings screen are built from the build's own configuration.
  std::vector<ContentIssue> appIssues;
  // Read only for the issues it produces; the values are dropped at the end of the function. The
  // issues go to a list of their own and are then passed through Faults, so findings about a file
  // that could not be read are held back like the others.
  AppConfig app;
  ReadAppConfig(pack.root, app, appIssues);
  for (const ContentIssue& issue : appIssues) {
    if (issue.isWarning)
      faults.Warning(issue.file, issue.path, issue.value, issue.message);
    else
      faults.Error(issue.file, issue.path, issue.value, issue.message);
  }
}

// Checks the two reward documents. A wrong number of days is one error, and the days that are
// present are still checked one by one.
void CheckChestsAndRewards(const ContentPack& pack, Faults& faults) {
  const auto& chests = pack.chests.chestInfos;
  if (chests.empty()) faults.Error(content_files::kChests, "$.chestInfos", "[]", "the chest cycle needs at least one chest");
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (chests[i].chestRank < 1)
      faults.Error(content_files::kChests, Index("$.chestInfos", i) + ".chestRank", std::to_string(chests[i].chestRank),
                   "a chest must ask for at least one find");
  }
  const auto& days = pack.loginRewards.days;
  if (days.size() != 7)
    faults.Error(content_files::kLoginRewards, "$.days", std::to_string(days.size()) + " days", "the login reward has exactly 7 days");
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (days[i].boosterRewards.empty())
      faults.Error(content_files::kLoginRewards, Index("$.days", i) + ".boosterRewards", "[]", "every day pays something");
  }
}

// Where a catalogue entry was found, for the fault lines.
struct EntryRef {
  std::string file, path;
  // Points into the pack, so a reference list is good only while the pack is alive and its
  // catalogues are not resized.
  const LevelMapData* entry = nullptr;
  // NONE means that the catalogue does not fix a mode, as for the daily pools and the calendar.
  // CheckEntry then skips its comparison, the callers test the modes of those entries themselves,
  // and MapUses counts them as framed play.
  GameMode playedIn = GameMode::NONE;  // the mode the entry is played in
};

// Tests one entry against the map it names and against the mode of its catalogue. A missing map
// and a differing name exclude each other, since without a map there is no name to compare.
void CheckEntry(const ContentPack& pack, const EntryRef& ref, Faults& faults) {
  const LevelMapData& e = *ref.entry;
  if (e.lvName.empty()) faults.Error(ref.file, ref.path + ".lvName", "\"\"", "every entry needs a name");
  const MapDocument* map = pack.FindMap(e.lvMap);
  if (!map) {
    faults.Error(ref.file, ref.path + ".lvMap", Quote(e.lvMap), "no such map document under maps/");
  } else if (map->lvName != e.lvName) {
    faults.Error(ref.file, ref.path + ".lvName", Quote(e.lvName),
                 "the map document " + e.lvMap + " is named " + Quote(map->lvName));
  }
  if (ref.playedIn != GameMode::NONE && e.lvGameMode != ref.playedIn)
    faults.Error(ref.file, ref.path + ".lvGameMode", std::to_string(static_cast<int32_t>(e.lvGameMode)),
                 std::string("entries of this catalogue are played in ") + ToString(ref.playedIn));
  // The name tests are case-sensitive and differ: "Thief" and "Balloon" with a capital, "dark"
  // without. The first two hang on the entry's special type, the last on the catalogue it was
  // found in.
  if (e.specialType == SpecialType::THIEF && e.lvName.find("Thief") == std::string::npos)
    faults.Error(ref.file, ref.path + ".lvName", Quote(e.lvName), "a THIEF map's name must contain \"Thief\"");
  if (e.specialType == SpecialType::BALLOON && e.lvName.find("Balloon") == std::string::npos)
    faults.Error(ref.file, ref.path + ".lvName", Quote(e.lvName), "a BALLOON map's name must contain \"Balloon\"");
  if (ref.playedIn == GameMode::DARK && e.lvName.find("dark") == std::string::npos)
    faults.Error(ref.file, ref.path + ".lvName", Quote(e.lvName), "a DARK map's name must contain \"dark\"");
}

// Every entry of every catalogue, with the mode it is played in.
std::vector<EntryRef> AllEntries(const ContentPack& pack) {
  // Collects the entries of the level catalogues, the daily pools and the calendar in one list
  // with their JSON paths. CheckLevels, CheckEvents and MapUses all work from it, so a new
  // catalogue added here reaches the three of them.
  std::vector<EntryRef> refs;
  auto add = [&](const std::string& file, const std::string& path, const LevelMapDataScriptable& catalogue, GameMode mode) {
    for (std::size_t i = 0; i < catalogue.allMap.size(); ++i)
      refs.push_back({file, Index(path + ".allMap", i), &catalogue.allMap[i], mode});
  };
  const LevelCatalogues& l = pack.levels;
  const std::string levels = content_files::kLevels;
  add(levels, "$.classicLevelData", l.classicLevelData, GameMode::CLASSIC);
  add(levels, "$.pairLevelData", l.pairLevelData, GameMode::PAIR);
  add(levels, "$.timeLevelData", l.timeLevelData, GameMode::TIME);
  for (std::size_t k = 0; k < l.classicLevelDataWLevel.size(); ++k)
    add(levels, Index("$.classicLevelDataWLevel", k), l.classicLevelDataWLevel[k], GameMode::CLASSIC);
  for (std::size_t k = 0; k < l.pairLevelDataWLevel.size(); ++k)
    add(levels, Index("$.pairLevelDataWLevel", k), l.pairLevelDataWLevel[k], GameMode::PAIR);
  for (std::size_t k = 0; k < l.timeLevelDataWLevel.size(); ++k)
    add(levels, Index("$.timeLevelDataWLevel", k), l.timeLevelDataWLevel[k], GameMode::TIME);
  add(levels, "$.specialLevelData", l.specialLevelData, GameMode::SPECIAL);
  add(levels, "$.hardLevelData", l.hardLevelData, GameMode::DARK);
  const std::string daily = content_files::kDailyEvent;
  const DailyEventDocument& d = pack.dailyEvent;
  const LevelMapDataScriptable* pools[] = {&d.dailyLv1Maps, &d.dailyLv2Maps, &d.dailyLv3Maps, &d.dailyLv4Maps, &d.dailyLv5Maps};
  for (int k = 0; k < 5; ++k) add(daily, "$.dailyLv" + std::to_string(k + 1) + "Maps", *pools[k], GameMode::NONE);
  const auto& months = pack.calendar.monthDatas;
  for (std::size_t m = 0; m < months.size(); ++m) {
    for (std::size_t day = 0; day < months[m].dailyDatas.size(); ++day) {
      // A calendar day holds a single map rather than an allMap list, so it cannot go through
      // `add`. The path reads like $.monthDatas[0].dailyDatas[4].dailyMapData.
      refs.push_back({content_files::kCalendar, Index(Index("$.monthDatas", m) + ".dailyDatas", day) + ".dailyMapData",
                      &months[m].dailyDatas[day].dailyMapData, GameMode::NONE});
    }
  }
  return refs;
}

void CheckLevels(const ContentPack& pack, Faults& faults) {
  for (const EntryRef& ref : AllEntries(pack)) CheckEntry(pack, ref, faults);
  const LevelCatalogues& l = pack.levels;
  const std::string file = content_files::kLevels;
  // insert().second is false when the name is already in the set, so the first entry passes and
  // each repeat is reported. Each catalogue has its own set: the same name may stand in two
  // different ones.
  auto unique = [&](const LevelMapDataScriptable& catalogue, const std::string& path) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < catalogue.allMap.size(); ++i) {
      if (!names.insert(catalogue.allMap[i].lvName).second)
        faults.Error(file, Index(path + ".allMap", i) + ".lvName", Quote(catalogue.allMap[i].lvName),
                     "a second entry of this name: names are the stem of the stored keys");
    }
  };
  unique(l.classicLevelData, "$.classicLevelData");
  unique(l.pairLevelData, "$.pairLevelData");
  unique(l.timeLevelData, "$.timeLevelData");
  unique(l.specialLevelData, "$.specialLevelData");
  unique(l.hardLevelData, "$.hardLevelData");
  if (l.classicLevelData.allMap.empty()) faults.Error(file, "$.classicLevelData.allMap", "[]", "the game needs a first classic map");
  // The level number is stored under the entry's name, so a map keeps its name at every level.
  auto sameNames = [&](const LevelMapDataScriptable& base, const std::vector<LevelMapDataScriptable>& byLevel,
                       const std::string& path) {
    // The per-level lists are matched to the base list by position: entry i must carry the name of
    // base entry i. Since the base names are already tested for repeats, the per-level lists need
    // no such test. A list shorter than its base is not reported.
    if (byLevel.size() > 3) faults.Error(file, path, std::to_string(byLevel.size()) + " levels", "maps are played at level 1 to 3");
    for (std::size_t k = 0; k < byLevel.size(); ++k) {
      for (std::size_t i = 0; i < byLevel[k].allMap.size(); ++i) {
        const std::string& name = byLevel[k].allMap[i].lvName;
        // The size test must come first, as it keeps base.allMap[i] in range; the message below
        // makes the same distinction.
        if (i >= base.allMap.size() || base.allMap[i].lvName != name)
          faults.Error(file, Index(Index(path, k) + ".allMap", i) + ".lvName", Quote(name),
                       i < base.allMap.size() ? "map " + std::to_string(i) + " is named " + Quote(base.allMap[i].lvName)
                                              : "no base entry for map " + std::to_string(i));
      }
    }
  };
  sameNames(l.classicLevelData, l.classicLevelDataWLevel, "$.classicLevelDataWLevel");
  sameNames(l.pairLevelData, l.pairLevelDataWLevel, "$.pairLevelDataWLevel");
  sameNames(l.timeLevelData, l.timeLevelDataWLevel, "$.timeLevelDataWLevel");
}

// `month` runs from 1 to 12 and is not tested here. The caller keeps to that by stopping after
// twelve entries, even when the document holds more.
int DaysIn(int month) {
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};  // the catalogue serves every year
  return kDays[month - 1];
}

void CheckCalendar(const ContentPack& pack, Faults& faults) {
  const std::string file = content_files::kCalendar;
  const auto& t = pack.calendar.listAmountWinToClaimReward;
  if (t.size() < 5 || !StrictlyAscending(t))
    faults.Error(file, "$.listAmountWinToClaimReward", ListText(t), "the track thresholds must be ascending, at least 5");
  const auto& months = pack.calendar.monthDatas;
  if (months.size() != 12) faults.Error(file, "$.monthDatas", std::to_string(months.size()) + " months", "the calendar has 12 months");
  for (std::size_t m = 0; m < months.size() && m < 12; ++m) {
    const std::string path = Index("$.monthDatas", m);
    const MonthData& month = months[m];
    // Months are read by position, so entry 0 must say 1 and entry 11 must say 12. The number of
    // days below is likewise taken from the position, not from the field.
    if (month.month != static_cast<int32_t>(m) + 1)
      faults.Error(file, path + ".month", std::to_string(month.month), "entry " + std::to_string(m) + " is month " + std::to_string(m + 1));
    const int days = DaysIn(static_cast<int>(m) + 1);
    // Too few days is an error, extra ones are accepted. February needs 29, so a list of 28 is
    // refused whatever the year.
    if (static_cast<int>(month.dailyDatas.size()) < days)
      faults.Error(file, path + ".dailyDatas", std::to_string(month.dailyDatas.size()) + " days",
                   "month " + std::to_string(m + 1) + " needs a map for each of its " + std::to_string(days) + " days");
    // Chests sit at track positions 1-4 and take the rewards at the same index.
    if (month.trackRewards.size() < 5 || month.trackRewards.size() < t.size())
      faults.Error(file, path + ".trackRewards", std::to_string(month.trackRewards.size()) + " entries",
                   "the chests at track positions 1-4 read entries 1-4");
    for (std::size_t d = 0; d < month.dailyDatas.size(); ++d) {
      if (month.dailyDatas[d].dailyMapData.lvGameMode != GameMode::DAILY)
        faults.Error(file, Index(path + ".dailyDatas", d) + ".dailyMapData.lvGameMode",
                     std::to_string(static_cast<int32_t>(month.dailyDatas[d].dailyMapData.lvGameMode)), "calendar maps are played in DAILY");
    }
  }
}

// "MM/dd/yyyy HH:mm:ss" read as the game reads it, in ticks; -1 when the game would refuse it.
long long ParseEventDate(const std::string& text) { return event_dates::Parse(text).value_or(-1); }

// Checks the daily event, then the seasonal one: its dates, its quests against the catalogue
// names, its rewards and its drop counts.
void CheckEvents(const ContentPack& pack, Faults& faults) {
  const DailyEventDocument& d = pack.dailyEvent;
  const std::string daily = content_files::kDailyEvent;
  const LevelMapDataScriptable* pools[] = {&d.dailyLv1Maps, &d.dailyLv2Maps, &d.dailyLv3Maps, &d.dailyLv4Maps, &d.dailyLv5Maps};
  for (int k = 0; k < 5; ++k) {
    const std::string path = "$.dailyLv" + std::to_string(k + 1) + "Maps.allMap";
    // A draw never repeats the pool's last map; three make a run that changes from day to day.
    if (pools[k]->allMap.size() < 3)
      faults.Error(daily, path, std::to_string(pools[k]->allMap.size()) + " maps", "every pool needs at least three maps");
    for (std::size_t i = 0; i < pools[k]->allMap.size(); ++i)
      if (pools[k]->allMap[i].lvGameMode != GameMode::EVENT_DAILY)
        faults.Error(daily, Index(path, i) + ".lvGameMode", std::to_string(static_cast<int32_t>(pools[k]->allMap[i].lvGameMode)),
                     "daily-event maps are played in EVENT_DAILY");
  }
  // Equal targets are allowed. With gold at 60, a silver target of 60 or 90 passes and 45 is
  // refused.
  if (d.goldChestTargetTime <= 0 || d.silverChestTargeTime < d.goldChestTargetTime)
    faults.Error(daily, "$.goldChestTargetTime", std::to_string(d.goldChestTargetTime),
                 "the gold target must be positive and within the silver target (" + std::to_string(d.silverChestTargeTime) + ")");

  const SeasonalEventDocument& e = pack.seasonalEvent;
  const std::string file = content_files::kSeasonalEvent;
  const long long start = ParseEventDate(e.startEventTimeStr), endQuest = ParseEventDate(e.endQuestTimeStr),
                  endReward = ParseEventDate(e.endRewardTimeStr);
  if (start < 0) faults.Error(file, "$.startEventTimeStr", Quote(e.startEventTimeStr), "expected MM/dd/yyyy HH:mm:ss");
  if (endQuest < 0) faults.Error(file, "$.endQuestTimeStr", Quote(e.endQuestTimeStr), "expected MM/dd/yyyy HH:mm:ss");
  if (endReward < 0) faults.Error(file, "$.endRewardTimeStr", Quote(e.endRewardTimeStr), "expected MM/dd/yyyy HH:mm:ss");
  // The order is judged only when the three dates were understood; otherwise the -1 of a refused
  // date would add a false complaint. Equal times are allowed.
  if (start >= 0 && endQuest >= 0 && endReward >= 0 && !(start <= endQuest && endQuest <= endReward))
    faults.Error(file, "$.endQuestTimeStr", Quote(e.endQuestTimeStr), "the quests end after the start and before the rewards end");
  // Two sets, because a name can exist in a catalogue of another mode. `names` answers whether it
  // exists anywhere and `played` whether it exists in the quest's mode, and each case gets its own
  // message.
  std::set<std::string> names;
  std::set<std::pair<GameMode, std::string>> played;  // names by the mode they are played in
  for (const EntryRef& ref : AllEntries(pack)) {
    names.insert(ref.entry->lvName);
    played.insert({ref.playedIn, ref.entry->lvName});
  }
  for (std::size_t i = 0; i < e.allQuests.size(); ++i) {
    const EventQuestData& q = e.allQuests[i];
    const std::string path = Index("$.allQuests", i);
    if (!*ToString(q.questType))
      faults.Error(file, path + ".questType", std::to_string(static_cast<int32_t>(q.questType)), "quest types are 0-3");
    if (q.questQuantity < 1) faults.Error(file, path + ".questQuantity", std::to_string(q.questQuantity), "must be at least 1");
    if (q.rewardQuantity < 1) faults.Error(file, path + ".rewardQuantity", std::to_string(q.rewardQuantity), "a quest pays at least 1 item");
    // Wins are reported for the five level modes only; a quest on any other never fills.
    const bool wins = q.questType == EventQuestType::LV_QUANTITY || q.questType == EventQuestType::SPECIFIC_LV;
    const GameMode m = q.gameMode;
    // A mode outside the five is reported first and hides the catalogue test behind the else. The
    // name test in that branch requires the name to exist somewhere, so a name found nowhere is
    // reported only once, by the check that follows.
    if (wins && !(m == GameMode::CLASSIC || m == GameMode::PAIR || m == GameMode::TIME || m == GameMode::SPECIAL || m == GameMode::DARK))
      faults.Error(file, path + ".gameMode", std::to_string(static_cast<int32_t>(m)), "wins count in CLASSIC, PAIR, TIME, SPECIAL or DARK (1-5)");
    else if (q.questType == EventQuestType::SPECIFIC_LV && names.count(q.lvName) && !played.count({m, q.lvName}))
      faults.Error(file, path + ".lvName", Quote(q.lvName), std::string("no ") + ToString(m) + " catalogue entry of this name");
    if (q.questType == EventQuestType::SPECIFIC_LV && !names.count(q.lvName))
      faults.Error(file, path + ".lvName", Quote(q.lvName), "no catalogue entry of this name");
    // lvName has two meanings: for SPECIFIC_LV it is a map's name, while for LV_QUANTITY in
    // SPECIAL or DARK it selects the challenge and must be one of these two words.
    if (q.questType == EventQuestType::LV_QUANTITY && (q.gameMode == GameMode::SPECIAL || q.gameMode == GameMode::DARK) &&
        q.lvName != "BALLOON" && q.lvName != "THIEF")
      faults.Error(file, path + ".lvName", Quote(q.lvName), "a SPECIAL or DARK quest names its challenge: \"BALLOON\" or \"THIEF\"");
  }
  std::set<int32_t> ids;
  for (std::size_t i = 0; i < e.allRewards.size(); ++i) {
    const EventRewardData& r = e.allRewards[i];
    const std::string path = Index("$.allRewards", i);
    // The range is tested before the insert, so only valid ids enter the set. With 0, 1, 1 the
    // third entry is reported. Ids that do not occur are not asked for.
    if (r.rewardID < 0 || r.rewardID > 3 || !ids.insert(r.rewardID).second)
      faults.Error(file, path + ".rewardID", std::to_string(r.rewardID), "reward ids are 0-3, each once");
    if (!*ToString(r.rewardType))
      faults.Error(file, path + ".rewardType", std::to_string(static_cast<int32_t>(r.rewardType)), "reward types are 0-3");
    if (r.quantityNeeded < 1)
      faults.Error(file, path + ".quantityNeeded", std::to_string(r.quantityNeeded), "a reward costs at least 1 item");
    if (r.maxClaimSlot < 1)
      faults.Error(file, path + ".maxClaimSlot", std::to_string(r.maxClaimSlot), "a reward can be claimed at least once");
  }
  const EventDropConfig& drop = e.eventDropConfig;
  // With a lower count of 2, an upper count of 3 leaves just 2 to be drawn, while an upper count
  // of 2 leaves nothing and is refused.
  if (drop.minClassicSpecItem < 0 || drop.maxClassicSpecItem <= drop.minClassicSpecItem)
    faults.Error(file, "$.eventDropConfig.maxClassicSpecItem", std::to_string(drop.maxClassicSpecItem), "the upper count is excluded: it must exceed the lower");
  if (drop.minPairSpecItem < 0 || drop.maxPairSpecItem <= drop.minPairSpecItem)
    faults.Error(file, "$.eventDropConfig.maxPairSpecItem", std::to_string(drop.maxPairSpecItem), "the upper count is excluded: it must exceed the lower");
  // An empty name is left alone. An unknown one is a warning and does not fail the validation.
  if (!e.bonusSpecItemMapStr.empty() && !names.count(e.bonusSpecItemMapStr))
    faults.Warning(file, "$.bonusSpecItemMapStr", Quote(e.bonusSpecItemMapStr), "no catalogue entry of this name");
}

// ---------------------------------------------------------------- maps

Vec2 DrawnSize(Vec2 size, const std::string& picture, Vec2 scale, PictureFacts& pictures) {
  // A size of zero on both axes means that the picture's own size applies. The scale enters
  // without its sign, as a negative one only mirrors: a 2 by 1 picture at scale (-0.5, 3) is drawn
  // 1 by 3. The sampling in MeasureMap restores the mirroring for the masks.
  const Vec2 own = size == Vec2{} ? pictures.Of(picture).size : size;
  return {own.x * std::fabs(scale.x), own.y * std::fabs(scale.y)};
}

struct SortKey {
  int32_t layer = 0, order = 0;
  // The defaulted comparison goes through the fields in the order they are declared, so the layer
  // decides and the order only breaks ties: (1, 0) lies above (0, 99). Swapping the two fields
  // would change what covers what.
  auto operator<=>(const SortKey&) const = default;
};

// A non-zero layer on the item takes the place of the point's sorting order; 0 means not set.
// Drawers have no such override.
SortKey KeyOf(const PointDoc& p) { return {p.sortingLayer, p.itemInfo.layer != 0 ? p.itemInfo.layer : p.sortingOrder}; }
SortKey KeyOf(const DrawerDoc& d) { return {d.sortingLayer, d.sortingOrder}; }

// What the catalogues demand of one map, gathered over its entries. The flags are only ever
// switched on, so a map used in several modes must satisfy the rules of each.
struct MapUse {
  bool classicLevel1 = false;  // played at level number 1 in CLASSIC: areas open one by one
  bool framed = false;         // played in a mode that frames the map with clampSpecial
  bool pair = false;           // played in PAIR: items are found two by two
};

std::map<std::string, MapUse, std::less<>> MapUses(const ContentPack& pack) {
  std::map<std::string, MapUse, std::less<>> uses;
  const LevelCatalogues& l = pack.levels;
  // Level number 1 is element 0 of the per-level lists. Without such lists the base catalogue is
  // what gets played at level 1.
  const LevelMapDataScriptable& level1 = l.classicLevelDataWLevel.empty() ? l.classicLevelData : l.classicLevelDataWLevel[0];
  for (const LevelMapData& e : level1.allMap) uses[e.lvMap].classicLevel1 = true;
  for (const EntryRef& ref : AllEntries(pack)) {
    // NONE stands here for the daily pools and the calendar, whose maps are also framed by
    // clampSpecial. The subscript creates the map's record on first use; a map that no entry names
    // has none.
    if (ref.playedIn == GameMode::SPECIAL || ref.playedIn == GameMode::DARK || ref.playedIn == GameMode::NONE)
      uses[ref.entry->lvMap].framed = true;
    if (ref.playedIn == GameMode::PAIR) uses[ref.entry->lvMap].pair = true;
  }
  return uses;
}

// A map that carries clues (the generator writes one for every item) must give each item one
// that names a landmark the player will see near it. A hand-made map without any is only
// worth a note: its cards show the name alone.
void CheckClues(const std::string& file, const MapDocument& map, Faults& faults) {
  const auto placed = [](const PointDoc& p) { return p.itemInfo.itemGroup != ItemGroup::NONE; };
  const bool anyPlaced = std::any_of(map.allPoints.begin(), map.allPoints.end(), placed);
  const bool anyClue = std::any_of(map.allPoints.begin(), map.allPoints.end(), [](const PointDoc& p) { return !p.clue.empty(); });
  // One warning covers the whole map when no point has a clue, and none is given for a map without
  // items. As soon as a single point has one, each item lacking it is an error.
  if (!anyClue) {
    if (anyPlaced) faults.Warning(file, "$.allPoints", "no clues", "no item has a clue: a tapped card shows only the name");
    return;
  }
  const std::vector<Landmark> landmarks = MapLandmarks(map);
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    const PointDoc& p = map.allPoints[i];
    if (!placed(p)) continue;
    const std::string path = Index("$.allPoints", i) + ".clue";
    if (p.clue.empty()) {
      faults.Error(file, path, "\"\"", std::string(ToString(p.itemInfo.itemGroup)) + " has no clue, unlike the rest of the map");
      continue;
    }
    // Two steps: first the clue must name a landmark of the map, then one of that name must be
    // close enough to the item. The second is tried only if the first succeeds, so a clue gets one
    // message at most.
    const std::string noun = NamedLandmark(p.clue, landmarks);
    if (noun.empty())
      faults.Error(file, path, Quote(p.clue), "names no landmark of this map");
    else if (!LandmarkInReach(map, landmarks, p, noun))
      faults.Error(file, path, Quote(p.clue),
                   "no " + noun + " lies within " + Num(std::round(ClueReach(p) * 100) / 100) +
                       " units of the item, as far as a clue's landmark may be (four item sizes, at least 1.5)");
  }
}

// Compares a map with the catalogue, with its own tables, with the modes it is played in and with
// the measured figures. `figures` must come from MeasureMap on this same map, because its items
// refer to points by index.
void CheckMap(const ContentPack& pack, const std::string& stem, const MapDocument& map, const MapUse& use,
              const MapFigures& figures, Faults& faults) {
  const std::string file = std::string(content_files::kMapsFolder) + "/" + stem + ".json";
  if (map.lvName.empty()) faults.Error(file, "$.lvName", "\"\"", "every map needs a name");

  std::set<int32_t> catalogued;
  for (const KindEntry& k : pack.kinds.kinds) catalogued.insert(static_cast<int32_t>(k.itemGroup));
  // Counts the points per kind. It is compared with the requirements in both directions below:
  // each requirement against its count, then each kind held against the requirements.
  std::map<int32_t, int32_t> held;
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    const ItemInfo& info = map.allPoints[i].itemInfo;
    const std::string path = Index("$.allPoints", i) + ".itemInfo";
    // The id follows the position: the point at index 7 must be "point7". Inserting or removing a
    // point in the middle thus makes the ids after it wrong until the map is baked again.
    const std::string id = "point" + std::to_string(i);
    if (info.id != id) faults.Error(file, path + ".id", Quote(info.id), "expected " + Quote(id) + " (bake the map)");
    if (info.itemGroup != ItemGroup::NONE) {
      ++held[static_cast<int32_t>(info.itemGroup)];
      // The game plays such a kind with the generic visual and no picture: worth a look, not a refusal.
      if (!catalogued.count(static_cast<int32_t>(info.itemGroup)))
        faults.Warning(file, path + ".itemGroup", KindText(info.itemGroup), "no catalogue entry for this kind: it shows no picture");
    }
  }
  std::set<int32_t> required;
  const auto& reqs = map.fileDataLevel.levelInfos;
  for (std::size_t j = 0; j < reqs.size(); ++j) {
    const std::string path = Index("$.fileDataLevel.levelInfos", j);
    const auto kind = static_cast<int32_t>(reqs[j].itemGroup);
    if (!required.insert(kind).second)
      faults.Error(file, path + ".itemGroup", KindText(reqs[j].itemGroup), "a map names each kind once in its requirements");
    if (!catalogued.count(kind))
      faults.Warning(file, path + ".itemGroup", KindText(reqs[j].itemGroup), "no catalogue entry for this kind: it shows no picture");
    // Requirements below 1 take no part in the counting here. If points hold the kind all the
    // same, the later pass over `held` reports them.
    if (reqs[j].num < 1) continue;
    if (use.pair && reqs[j].num % 2 != 0)
      faults.Error(file, path + ".num", std::to_string(reqs[j].num), "the map is played in PAIR, where items go two by two");
    const int32_t count = held.count(kind) ? held.at(kind) : 0;
    if (count != reqs[j].num)
      faults.Error(file, path + ".num", std::to_string(reqs[j].num),
                   std::to_string(count) + " point(s) hold " + ToString(reqs[j].itemGroup) + ", the requirement asks for " +
                       std::to_string(reqs[j].num));
  }
  // Two kinds of one map the player cannot tell apart would count separately.
  std::map<std::string, ItemGroup> byPicture, byName;
  for (std::size_t j = 0; j < reqs.size(); ++j) {
    const ItemGroupInfoStruct& info = pack.itemGroupInfo.GetInfo(reqs[j].itemGroup);
    // A requirement for nothing cannot confuse the player, and a kind without catalogue data has
    // no picture or name to compare; the missing entry was already reported.
    if (reqs[j].num < 1 || info.itemGroup == ItemGroup::NONE) continue;
    const std::string path = Index("$.fileDataLevel.levelInfos", j) + ".itemGroup";
    // emplace leaves an existing element alone and returns it, so `picture->second` is the first
    // kind with that picture. The fault is placed on the later one and names the earlier.
    const auto [picture, newPicture] = byPicture.emplace(info.itemSprite, reqs[j].itemGroup);
    if (!newPicture)
      faults.Error(file, path, KindText(reqs[j].itemGroup),
                   "shares its picture " + Quote(info.itemSprite) + " with " + ToString(picture->second) + " in this map");
    const auto [name, newName] = byName.emplace(DisplayNameKey(info.itemName), reqs[j].itemGroup);
    if (!newName)
      faults.Error(file, path, KindText(reqs[j].itemGroup),
                   "shares its display name " + Quote(info.itemName) + " with " + ToString(name->second) + " in this map");
  }
  for (const auto& [kind, count] : held) {
    const LevelInfo need = map.fileDataLevel.GetInfo(static_cast<ItemGroup>(kind));
    if (need.num < 1)
      faults.Error(file, "$.allPoints", KindText(static_cast<ItemGroup>(kind)),
                   std::to_string(count) + " point(s) hold a kind the map does not ask for");
  }

  // The game starts a map without saved progress from its default point table.
  const auto& table = map.dataLevel.itemsInfo;
  // The sizes are compared first; only equal tables are walked side by side, which keeps both
  // indexes in range.
  if (table.size() != map.allPoints.size()) {
    faults.Error(file, "$.dataLevel.itemsInfo", std::to_string(table.size()) + " entries",
                 "the default point table has one entry per point (" + std::to_string(map.allPoints.size()) + "; bake the map)");
  } else {
    for (std::size_t i = 0; i < table.size(); ++i) {
      const ItemInfo& a = table[i];
      const ItemInfo& b = map.allPoints[i].itemInfo;
      // Beyond matching the point, a default entry must not be marked as found, as it describes a
      // map before play.
      if (a.id != b.id || a.itemGroup != b.itemGroup || a.layer != b.layer || a.isFound) {
        faults.Error(file, Index("$.dataLevel.itemsInfo", i), engine::DumpJson(engine::ToJsonValue(a)),
                     "differs from point " + std::to_string(i) + " (bake the map)");
        // The first difference is enough, since the message for each would ask for the same bake.
        break;
      }
    }
  }

  const std::vector<int32_t>& thresholds = pack.AreaThresholds(map);
  const int32_t full = map.fileDataLevel.FullProgress();
  // The length test guards the read of thresholds[2] in the branch after it. With thresholds 5,
  // 12, 20, 30 and a full progress of 28 the map passes, as 20 lies below 28; at a full progress
  // of 20 it is refused.
  if (thresholds.size() < 4 || !StrictlyAscending(thresholds))
    faults.Error(file, "$.lvsProgress", ListText(thresholds), "area thresholds must be ascending, at least 4");
  else if (thresholds[2] >= full)
    faults.Error(file, "$.lvsProgress[2]", std::to_string(thresholds[2]),
                 "the last area opens at full progress (" + std::to_string(full) + "), so this threshold must lie below it");
  if (full < 1) faults.Error(file, "$.fileDataLevel.levelInfos", "[]", "the map asks for nothing");

  if (map.clamps.empty()) faults.Error(file, "$.clamps", "[]", "needs at least the rectangle of the whole map");
  for (std::size_t k = 0; k < map.clamps.size(); ++k) {
    const engine::Rect& r = map.clamps[k];
    if (r.width <= 0 || r.height <= 0) faults.Error(file, Index("$.clamps", k), engine::DumpJson(engine::ToJsonValue(r)), "a rectangle needs a size");
  }
  if (map.minCamSize <= 0 || map.maxCamSize < map.minCamSize)
    faults.Error(file, "$.minCamSize", Num(map.minCamSize), "zoom limits: 0 < minCamSize <= maxCamSize (" + Num(map.maxCamSize) + ")");
  if (use.framed && !map.HasClampSpecial())
    faults.Error(file, "$.clampSpecial", engine::DumpJson(engine::ToJsonValue(map.clampSpecial)),
                 "a map played in SPECIAL, DARK, DAILY or the daily event is framed by clampSpecial");
  // Framed play keeps the camera in the frame: an item outside it stays under the interface.
  if (use.framed && map.HasClampSpecial())
    for (std::size_t i = 0; i < map.allPoints.size(); ++i)
      if (map.allPoints[i].itemInfo.itemGroup != ItemGroup::NONE && !map.clampSpecial.Contains(map.allPoints[i].position))
        faults.Error(file, Index("$.allPoints", i) + ".position", engine::DumpJson(engine::ToJsonValue(map.allPoints[i].position)),
                     "lies outside clampSpecial, where framed play cannot reach it");
  if (use.classicLevel1) {
    // The number of thresholds is the number of areas, and the four lists below need at least that
    // many elements. Longer lists are accepted.
    const std::size_t areas = thresholds.size();
    if (map.clamps.size() < areas)
      faults.Error(file, "$.clamps", std::to_string(map.clamps.size()) + " rectangles", "one per area: " + std::to_string(areas));
    if (map.camPost.size() < areas)
      faults.Error(file, "$.camPost", std::to_string(map.camPost.size()) + " positions", "one per area: " + std::to_string(areas));
    if (map.clouds.size() < areas)
      faults.Error(file, "$.clouds", std::to_string(map.clouds.size()) + " cloud sets", "one per area: " + std::to_string(areas));
    if (map.areaImage.size() < areas)
      faults.Error(file, "$.areaImage", std::to_string(map.areaImage.size()) + " pictures", "one per area: " + std::to_string(areas));
    // Winnable as played: each area's rectangle holds enough items to open the next.
    if (map.clamps.size() >= areas && thresholds.size() >= 4) {
      for (std::size_t k = 0; k < areas; ++k) {
        // The area at index 3 has to hold enough for the whole map, so its own threshold is
        // replaced by the full progress. Thresholds 5, 12, 20, 30 with 28 items to find ask for 5,
        // 12, 20 and 28.
        const int32_t need = k == 3 ? full : thresholds[k];
        // Each rectangle is counted by itself against a running total, so a later area's rectangle
        // has to take in the items of earlier ones too, not just the new ground.
        int32_t inside = 0;
        for (const PointDoc& p : map.allPoints)
          inside += p.itemInfo.itemGroup != ItemGroup::NONE && map.clamps[k].Contains(p.position) ? 1 : 0;
        if (inside < need)
          faults.Error(file, Index("$.clamps", k), engine::DumpJson(engine::ToJsonValue(map.clamps[k])),
                       std::to_string(inside) + " item(s) inside, but area " + std::to_string(k) + " opens the next at " + std::to_string(need));
      }
    }
  }
  if (!map.clamps.empty()) {
    for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
      const PointDoc& p = map.allPoints[i];
      if (p.itemInfo.itemGroup != ItemGroup::NONE && !map.clamps.back().Contains(p.position))
        faults.Error(file, Index("$.allPoints", i) + ".position", engine::DumpJson(engine::ToJsonValue(p.position)),
                     "outside the last playable rectangle: the camera can never show it");
    }
  }

  // Dark treatment lists name scenery drawers.
  auto named = [&](const std::vector<std::string>& names, const char* path, bool animated, bool customOverride) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      bool found = false, fits = false;
      // Several drawers can share a name, so the search goes on after the first match: the entry
      // fits as soon as one of them has what the list needs. With neither demand set, a matching
      // name is enough.
      for (const DrawerDoc& d : map.scenery) {
        if (d.name != names[i]) continue;
        found = true;
        fits = fits || ((!animated || d.animated) && (!customOverride || d.customMaterialOverride));
      }
      if (!found) faults.Error(file, Index(path, i), Quote(names[i]), "no scenery drawer of this name");
      else if (!fits)
        faults.Error(file, Index(path, i), Quote(names[i]),
                     animated ? "names no animated drawer" : "names no drawer with a custom-material override");
    }
  };
  named(map.allGrayScale, "$.allGrayScale", false, false);
  named(map.anims, "$.anims", true, false);
  named(map.otherAnim, "$.otherAnim", false, true);
  for (std::size_t i = 0; i < map.allRandomPoint.size(); ++i) {
    // The negative test comes first, because the cast to an unsigned type would turn -1 into a
    // huge number.
    if (map.allRandomPoint[i] < 0 || static_cast<std::size_t>(map.allRandomPoint[i]) >= map.allPoints.size())
      faults.Error(file, Index("$.allRandomPoint", i), std::to_string(map.allRandomPoint[i]), "no point at this position");
  }
  for (std::size_t i = 0; i < map.scenery.size(); ++i) {
    const DrawerDoc& d = map.scenery[i];
    if (d.IsBlocker() && !d.collider.HasCollider())
      faults.Error(file, Index("$.scenery", i) + ".collider", Quote(d.name), "a blocker needs a collider, or taps pass through it");
  }

  CheckClues(file, map, faults);

  // The list holds only points with an item, so `f.point` and not the position in this loop is the
  // index into allPoints.
  for (const ItemFigures& f : figures.items) {
    const std::string path = Index("$.allPoints", static_cast<std::size_t>(f.point));
    const PointDoc& p = map.allPoints[static_cast<std::size_t>(f.point)];
    const std::string what = std::string(ToString(p.itemInfo.itemGroup)) + " at " + path;
    // The refusal limit is tested before the goal, so a very small item gives one error and not a
    // warning besides.
    if (f.sizePx < kSizeRefusedPx)
      faults.Error(file, path + ".scale", engine::DumpJson(engine::ToJsonValue(p.scale)),
                   Num(std::round(f.sizePx)) + " px on a phone at the closest zoom: refused below " + Num(kSizeRefusedPx));
    else if (f.sizePx < kSizeGoalPx)
      faults.Warning(file, path + ".scale", engine::DumpJson(engine::ToJsonValue(p.scale)),
                     Num(std::round(f.sizePx)) + " px on a phone at the closest zoom: the goal is " + Num(kSizeGoalPx));
    // `covered` is a count out of 256 samples, so 0.999 is reached only when each sample is
    // covered: 255 of 256 is about 0.996. It counts whole rectangles and includes blockers, while
    // `visible` goes by opaque pixels and leaves blockers out. The 60 % in the text below is
    // written out and must follow kVisibleGoal by hand.
    if (f.covered >= 0.999f)
      faults.Error(file, path + ".position", engine::DumpJson(engine::ToJsonValue(p.position)), "fully covered by scenery drawn over it");
    else if (f.visible < kVisibleGoal)
      faults.Error(file, path + ".position", engine::DumpJson(engine::ToJsonValue(p.position)),
                   "only " + Num(std::round(f.visible * 100)) + " % of " + ToString(p.itemInfo.itemGroup) +
                       " shows at the closest zoom" +
                       (f.coveredBy >= 0 ? ", under " + Quote(map.scenery[static_cast<std::size_t>(f.coveredBy)].name) + " at " +
                                               Index("$.scenery", static_cast<std::size_t>(f.coveredBy))
                                         : std::string()) +
                       ": at least 60 % must");
    if (f.tappable <= 0)
      faults.Error(file, path + ".collider", engine::DumpJson(engine::ToJsonValue(p.collider)),
                   "no tap can reach it: its collider is empty or wholly under colliders drawn over it");
    // A negative contrast means that it was not measured and must not be taken for a low one.
    if (f.contrast >= 0 && f.contrast < kContrastWarning)
      faults.Warning(file, path + ".position", engine::DumpJson(engine::ToJsonValue(p.position)),
                     "contrast " + Num(std::round(f.contrast * 100) / 100) + " with what lies under it");
  }
}

// Takes the list by value because it sorts it. `q` runs from 0, the smallest, to 1, the largest,
// and `scale` turns shares into per cent.
std::string Percentile(std::vector<float> v, float q, float scale, int decimals) {
  if (v.empty()) return "-";
  std::sort(v.begin(), v.end());
  // Adding 0.5 before the cast rounds to the nearest rank. Four values at q = 0.5 give 1.5 + 0.5 =
  // 2, the third value: an even count reports the upper of the two middle values and does not
  // average them.
  const float x = v[static_cast<std::size_t>(q * static_cast<float>(v.size() - 1) + 0.5f)] * scale;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(x));
  return text;
}

}  // namespace

int ValidationReport::ErrorCount() const {
  return static_cast<int>(std::count_if(issues.begin(), issues.end(), [](const ContentIssue& i) { return !i.isWarning; }));
}

// Measures each item of a map as a player at the closest zoom meets it: size in pixels, share
// covered, share visible, share tappable and contrast. It judges nothing and leaves `file` empty
// for the caller to fill in. The picture cache lives for one call, so each map measures its
// pictures anew.
MapFigures MeasureMap(const MapDocument& map, const KindsDocument& kinds, const std::filesystem::path& contentDir) {
  PictureFacts pictures(contentDir);
  MapFigures figures;
  // The camera size is half the visible height, so the smallest size is the closest zoom: at
  // minCamSize 5, ten units fill the reference height. A size of 0 or less gives 0 pixels per unit
  // instead of a division by zero, and CheckMap reports the zoom limits.
  const float pixelsPerUnit = map.minCamSize > 0 ? kReferenceHeightPx / (2 * map.minCamSize) : 0;
  std::map<ItemGroup, const KindEntry*> kindEntries;
  for (const KindEntry& k : kinds.kinds) kindEntries.emplace(k.itemGroup, &k);  // the first entry of a kind counts
  auto kindEntry = [&](ItemGroup kind) -> const KindEntry* {
    const auto it = kindEntries.find(kind);
    return it == kindEntries.end() ? nullptr : it->second;
  };
  struct Drawn {
    Box box;
    SortKey key;
    // Points into the map document, which outlives the measuring.
    const DrawerDoc* doc;
    std::size_t index;
    std::unique_ptr<PlacedCollider> collider;  // null for a drawer taps pass through
  };
  std::vector<Drawn> scenery;
  // What is drawn where, and what is tapped where: each item looks only at the scenery around it.
  engine::SpatialGrid drawnAt(2), tappedAt(2);
  for (std::size_t i = 0; i < map.scenery.size(); ++i) {
    const DrawerDoc& d = map.scenery[i];
    // Position, grid id and `index` are the same number for each drawer; the lookups below use the
    // id directly as a subscript. Pointers into this vector are taken only after the loop, since
    // growing it may move its elements.
    scenery.push_back({Box(d.position, DrawnSize(d.size, d.picture, d.scale, pictures) * 0.5f, d.rotation), KeyOf(d), &d, i,
                       d.collider.HasCollider() ? std::make_unique<PlacedCollider>(d.collider, d.position, d.scale, d.rotation) : nullptr});
    const auto id = static_cast<std::uint32_t>(i);
    drawnAt.Insert(id, scenery.back().box.Bounds());
    // Drawers without a collider stay out of this grid, so each id it returns has a collider to
    // dereference.
    if (scenery.back().collider) tappedAt.Insert(id, scenery.back().collider->WorldBounds());
  }
  engine::SpatialGrid patchAt(2);
  for (std::size_t i = 0; i < map.backdrop.patches.size(); ++i)
    patchAt.Insert(static_cast<std::uint32_t>(i), PatchBounds(map.backdrop.patches[i]));
  // What may reach `area`, in document order (later ones win ties, patches paint in turn).
  std::vector<std::uint32_t> near;
  // Returns the one shared buffer, which the next call overwrites. A caller must be done with the
  // result first, and the body of a loop over it must not call this again. The sort restores
  // document order, on which the tie rule and the patch painting depend.
  auto around = [&](const engine::SpatialGrid& grid, const engine::Rect& area) -> const std::vector<std::uint32_t>& {
    near.clear();
    grid.InRect(area, [&](std::uint32_t id) { near.push_back(id); });
    std::sort(near.begin(), near.end());
    return near;
  };
  constexpr int kGrid = 16;
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    const PointDoc& p = map.allPoints[i];
    if (p.itemInfo.itemGroup == ItemGroup::NONE) continue;
    ItemFigures f;
    f.point = static_cast<int>(i);
    const KindEntry* kind = kindEntry(p.itemInfo.itemGroup);
    const std::string picture = kind ? kind->itemSprite : "";
    const Vec2 drawn = DrawnSize(p.size, picture, p.scale, pictures);
    // The longer side decides, so a thin item is judged by its length.
    f.sizePx = std::max(drawn.x, drawn.y) * pixelsPerUnit;
    const Box box(p.position, drawn * 0.5f, p.rotation);
    const SortKey key = KeyOf(p);

    // Only what sorts above the item can cover it.
    std::vector<const Drawn*> above;
    // The grid only offers drawers whose bounds come near; the key decides who lies above. The
    // comparison is strict: a drawer with the same key as the item does not cover it.
    for (std::uint32_t id : around(drawnAt, box.Bounds()))
      if (scenery[id].key > key) above.push_back(&scenery[id]);
    int covered = 0;
    for (int gy = 0; gy < kGrid; ++gy) {
      for (int gx = 0; gx < kGrid; ++gx) {
        // Samples sit in the middle of the cells, never on the edge: of 16 columns the first lies
        // at u = -0.9375 and the last at 0.9375.
        const Vec2 at = box.At((gx + 0.5f) / kGrid * 2 - 1, (gy + 0.5f) / kGrid * 2 - 1);
        bool over = false;
        for (const Drawn* d : above) {
          // The loop does not stop at the first cover, because a blocker further on in the list
          // must still set behindBlocker.
          if (d->box.Contains(at)) {
            over = true;
            f.behindBlocker = f.behindBlocker || d->doc->IsBlocker();
          }
        }
        covered += over ? 1 : 0;
      }
    }
    f.covered = static_cast<float>(covered) / (kGrid * kGrid);

    // The item's own pixels that stay in sight with every drawer above it drawn, blockers
    // aside (the player clears those): the share a player at the closest zoom can see.
    {
      // This reference stays in use while other pictures are added to the cache.
      const PictureFacts::Facts& own = pictures.Of(picture);
      std::map<std::size_t, int> coveredBy;
      int opaque = 0, hidden = 0;
      constexpr int kFine = 24;
      for (int gy = 0; gy < kFine; ++gy) {
        for (int gx = 0; gx < kFine; ++gx) {
          const float u = (gx + 0.5f) / kFine * 2 - 1, v = (gy + 0.5f) / kFine * 2 - 1;
          // Only opaque parts of the item count. The box was built without the sign of the scale,
          // so a mirrored item has its mask read mirrored; the world position still comes from the
          // unmirrored u and v.
          if (!own.Opaque(p.scale.x < 0 ? -u : u, p.scale.y < 0 ? -v : v)) continue;
          ++opaque;
          const Vec2 at = box.At(u, v);
          const Drawn* cover = nullptr;
          for (const Drawn* d : above) {
            float du = 0, dv = 0;
            // Local does two jobs here: it tells whether the sample lies in the drawer's box and,
            // if so, where in its picture. The picture's mask then lets the item show through
            // clear corners and holes.
            if (d->doc->IsBlocker() || !d->box.Local(at, du, dv)) continue;
            const Vec2 ds = d->doc->scale;
            if (!pictures.Of(d->doc->picture).Opaque(ds.x < 0 ? -du : du, ds.y < 0 ? -dv : dv)) continue;
            if (!cover || d->key > cover->key) cover = d;  // the topmost is what the player sees
          }
          if (cover) {
            ++hidden;
            // The hidden sample is charged to the topmost drawer alone, so the one named in the
            // fault is the one that hides most as seen by the player.
            ++coveredBy[cover->index];
          }
        }
      }
      // With 144 of 576 opaque samples hidden, 0.75 is visible. An item whose mask is clear at
      // each sample counts as fully visible, which also avoids dividing by zero.
      f.visible = opaque > 0 ? 1 - static_cast<float>(hidden) / static_cast<float>(opaque) : 1;
      int most = 0;
      // The comparison is strict and the map is ordered by index, so of two drawers hiding equally
      // much the earlier one in the document is named.
      for (const auto& [index, n] : coveredBy)
        if (n > most) most = n, f.coveredBy = static_cast<int>(index);
    }

    // Taps reach the item where no collider drawn above it lies.
    const PlacedCollider item(p.collider, p.position, p.scale, p.rotation);
    std::vector<const PlacedCollider*> blockers;
    for (std::uint32_t id : around(tappedAt, item.WorldBounds()))
      if (scenery[id].key > key) blockers.push_back(scenery[id].collider.get());
    // The samples are spread over the collider in its own space and then moved to the world, so
    // the grid turns and stretches with it.
    const engine::Rect local = item.LocalBounds();
    int inside = 0, reachable = 0;
    for (int gy = 0; gy < kGrid; ++gy) {
      for (int gx = 0; gx < kGrid; ++gx) {
        const Vec2 at = item.ToWorld({local.x + (gx + 0.5f) / kGrid * local.width, local.y + (gy + 0.5f) / kGrid * local.height});
        // The bounds of a circle or polygon have corners outside the shape. Leaving those samples
        // out makes the result a share of the collider itself.
        if (!item.Contains(at)) continue;
        ++inside;
        bool blocked = false;
        for (const PlacedCollider* b : blockers) blocked = blocked || b->Contains(at);
        reachable += blocked ? 0 : 1;
      }
    }
    // An empty collider, or a shape name that Contains does not know, has no sample inside and
    // gives 0, which CheckMap reports as out of reach.
    f.tappable = inside > 0 ? static_cast<float>(reachable) / static_cast<float>(inside) : 0;

    // Contrast with what lies under the item's centre.
    f.contrast = -1;
    // Without a kind entry or an average colour there is nothing to compare, and the contrast
    // keeps the -1 that stands for not measured.
    if (kind && kind->averageColor.a > 0) {
      engine::Color under = map.backdrop.groundColor;
      bool fromScenery = false;
      const Drawn* best = nullptr;
      for (std::uint32_t id : around(drawnAt, {p.position.x, p.position.y, 0, 0})) {
        const Drawn& d = scenery[id];
        // A drawer with the same key as the item counts as lying under it, in keeping with the
        // covering test above, which takes only higher keys.
        if (d.key > key || !d.box.Contains(p.position)) continue;
        if (pictures.Of(d.doc->picture).average.a <= 0) continue;
        // Candidates come in document order, so >= lets the later of two equal keys win.
        if (!best || d.key >= best->key) best = &d;
      }
      if (best) {
        const engine::Color a = pictures.Of(best->doc->picture).average, t = best->doc->color;
        // The picture's average is tinted by the drawer's colour. It is taken as solid, so nothing
        // below this drawer enters the result and the patches are skipped.
        under = {a.r * t.r, a.g * t.g, a.b * t.b, 1};
        fromScenery = true;
      }
      if (!fromScenery) {
        // Without scenery the patches are painted over the ground in document order, each blended
        // onto the result so far. A channel of 0.2 under a patch of 0.6 with alpha 0.5 becomes
        // 0.4, and the next patch starts from there.
        for (std::uint32_t id : around(patchAt, {p.position.x, p.position.y, 0, 0})) {
          const GroundPatch& patch = map.backdrop.patches[id];
          if (!InPatch(patch, p.position)) continue;
          const float alpha = patch.color.a;
          under = {engine::Lerp(under.r, patch.color.r, alpha), engine::Lerp(under.g, patch.color.g, alpha),
                   engine::Lerp(under.b, patch.color.b, alpha), 1};
        }
      }
      const engine::Color c = kind->averageColor;
      const float dr = c.r - under.r, dg = c.g - under.g, db = c.b - under.b;
      // Distance between the two colours, divided by the distance from black to white so that
      // channels in 0..1 give 0..1. A difference of 0.3 in each channel gives 0.3.
      f.contrast = std::sqrt(dr * dr + dg * dg + db * db) / std::sqrt(3.f);
    }
    figures.items.push_back(f);
  }
  return figures;
}

ValidationReport ValidateContent(const std::filesystem::path& dir) {
  ValidationReport report;
  ContentPack pack = ReadContentPack(dir, report.issues);
  // Built right after the reading, since it looks through the read errors already in the list.
  // From here on it appends to report.issues by reference.
  Faults faults(report.issues);
  PictureFacts pictures(dir);
  CheckKinds(pack, pictures, faults);
  CheckSettings(pack, faults);
  CheckChestsAndRewards(pack, faults);
  CheckLevels(pack, faults);
  CheckCalendar(pack, faults);
  CheckEvents(pack, faults);
  const auto uses = MapUses(pack);
  for (const auto& [stem, map] : pack.maps) {
    MapFigures figures = MeasureMap(map, pack.kinds, dir);
    figures.file = std::string(content_files::kMapsFolder) + "/" + stem + ".json";
    // A map that no catalogue names has no use record and is checked with all flags off, so the
    // rules tied to a mode do not apply to it.
    const auto use = uses.find(stem);
    CheckMap(pack, stem, map, use == uses.end() ? MapUse{} : use->second, figures, faults);
    // The figures are moved away, so this has to follow CheckMap, which still reads them.
    report.maps.push_back(std::move(figures));
  }
  return report;
}

// Runs the validation and prints one summary line per map, then the issues and the totals. Returns
// 0 without errors, 1 with errors and 2 for a wrong call.
int RunValidate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> rest;
  bool everyItem = false;
  for (const std::string& a : args) {
    // The flag is accepted at any position. Whatever else is given counts as a directory, so two
    // such arguments lead to the usage line.
    if (a == "--items") {
      everyItem = true;
    } else {
      rest.push_back(a);
    }
  }
  if (rest.size() > 1) {
    err << "usage: spyglass content validate [--items] [DIR]\n";
    return 2;
  }
  const std::filesystem::path dir = rest.empty() ? DefaultContentDir() : std::filesystem::path(rest[0]);
  const ValidationReport report = ValidateContent(dir);
  for (const MapFigures& m : report.maps) {
    std::vector<float> sizes, covered, contrast, visible;
    int small = 0, hidden = 0, blocked = 0, unseen = 0;
    for (const ItemFigures& f : m.items) {
      sizes.push_back(f.sizePx);
      covered.push_back(f.covered);
      visible.push_back(f.visible);
      unseen += f.visible < kVisibleGoal ? 1 : 0;
      // Unmeasured contrasts are left out, or their -1 would become the minimum. If none remain,
      // Percentile prints a dash.
      if (f.contrast >= 0) contrast.push_back(f.contrast);
      small += f.sizePx < kSizeGoalPx ? 1 : 0;
      // An item behind a blocker is counted in its own group and not as hidden, because the player
      // can clear the blocker.
      hidden += f.covered > kCoveredGoal && !f.behindBlocker ? 1 : 0;
      blocked += f.behindBlocker ? 1 : 0;
    }
    // The shares are scaled by 100 to per cent. The 60 % limits in the text are written out while
    // the counts use kCoveredGoal and kVisibleGoal, so a change to either constant needs a change
    // here.
    out << m.file << ": " << m.items.size() << " items; size px min " << Percentile(sizes, 0, 1, 0) << " median "
        << Percentile(sizes, 0.5f, 1, 0) << " (" << small << " below " << kSizeGoalPx << "); covered median "
        << Percentile(covered, 0.5f, 100, 0) << " % max " << Percentile(covered, 1, 100, 0) << " % (" << hidden
        << " above 60 %, " << blocked << " behind blockers); contrast min " << Percentile(contrast, 0, 1, 2) << " median "
        << Percentile(contrast, 0.5f, 1, 2) << "; visible min " << Percentile(visible, 0, 100, 0) << " % median "
        << Percentile(visible, 0.5f, 100, 0) << " % (" << unseen << " below 60 %)\n";
    if (everyItem)
      for (const ItemFigures& f : m.items)
        out << "  " << m.file << " point" << f.point << ": visible " << std::lround(f.visible * 100) << " %, " << std::lround(f.sizePx)
            << " px\n";
  }
  // Warnings go to the normal output and errors to the error stream, so the two can be redirected
  // apart.
  for (const ContentIssue& issue : report.issues) (issue.isWarning ? out : err) << ToString(issue) << '\n';
  const int errors = report.ErrorCount();
  const int warnings = static_cast<int>(report.issues.size()) - errors;
  out << "validate " << dir.string() << ": " << errors << " error(s), " << warnings << " warning(s)\n";
  return errors > 0 ? 1 : 0;
}
