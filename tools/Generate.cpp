#include "tools/Generate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "state/GameHelper.h"
#include "tools/Bake.h"
#include "tools/Clues.h"
#include "tools/GenerateThemes.h"
#include "tools/KindCatalogue.h"
#include "tools/KindNames.h"
#include "tools/Validate.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// Our own generator, so a seed gives the same map with any standard library.
class Rng {
public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Float() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Float(float lo, float hi) { return lo + (hi - lo) * Float(); }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
  bool Chance(float p) { return Float() < p; }
  template <class T>
  const T& Pick(const std::vector<T>& list) { return list[static_cast<std::size_t>(Int(0, static_cast<int>(list.size()) - 1))]; }
  template <class T>
  void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1; --n) std::swap(list[n - 1], list[static_cast<std::size_t>(Next() % n)]);
  }

private:
  uint64_t state_;
};

uint64_t Hash(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

constexpr float kCellWidth = 136.f / 128.f;  // an emoji cell, one unit tall
constexpr int32_t kSceneryLayer = 1;
constexpr int32_t kCloudLayer = 20;
constexpr int32_t kTopOrder = 30000;

Color Shade(Color c, float f) { return {engine::Clamp01(c.r * f), engine::Clamp01(c.g * f), engine::Clamp01(c.b * f), c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

struct Water {
  Vec2 center;
  Vec2 radius;
  bool Contains(Vec2 p, float grow = 0) const {
    const float dx = (p.x - center.x) / (radius.x + grow), dy = (p.y - center.y) / (radius.y + grow);
    return dx * dx + dy * dy <= 1;
  }
};

// One placed thing the items can be tucked against.
struct Anchor {
  Vec2 position;
  Vec2 half;  // half the drawn size
  int32_t order = 0;
  bool onWater = false;
};

class SceneBuilder {
public:
  SceneBuilder(MapDocument& map, const ThemeStyle& style, Rng& rng, Rect rect)
      : map_(map), style_(style), rng_(rng), rect_(rect) {}

  // Larger toward the bottom of the map, so the scene reads as depth.
  float Depth(float y) const { return engine::Lerp(1.2f, 0.8f, (y - rect_.y) / rect_.height); }
  // Lower on the map is nearer, so it draws over what stands behind it.
  int32_t OrderAt(float baseY) const { return static_cast<int32_t>((rect_.yMax() - baseY) * 40) + 100; }

  bool InWater(Vec2 p, float grow = 0) const {
    for (const Water& e : water_)
      if (e.Contains(p, grow)) return true;
    return false;
  }

  // A drawer of `height` world units (before depth) standing with its base at `base`.
  DrawerDoc& Place(const std::string& glyph, Vec2 base, float height, const std::string& name, bool shadow = true,
                   bool anchor = true, bool onWater = false) {
    const float s = height * Depth(base.y);
    DrawerDoc d;
    d.name = name;
    d.picture = EmojiPictureName(glyph);
    d.position = {base.x, base.y + s / 2};
    d.scale = {rng_.Chance(0.5f) ? s : -s, s};
    if (name.find("house") != std::string::npos || name.find("landmark") != std::string::npos) d.scale.x = s;
    d.sortingLayer = kSceneryLayer;
    d.sortingOrder = OrderAt(base.y);
    map_.scenery.push_back(d);
    if (shadow && s > 0.45f) {
      GroundPatch p;
      p.shape = "ellipse";
      p.center = {base.x, base.y + s * 0.06f};
      p.size = {s * kCellWidth * 0.85f, s * 0.24f};
      p.feather = s * 0.12f;
      p.color = {0.05f, 0.08f, 0.04f, onWater ? 0.12f : 0.22f};
      shadows_.push_back(p);
    }
    if (anchor) anchors_.push_back({d.position, {s * kCellWidth / 2, s / 2}, d.sortingOrder, onWater});
    return map_.scenery.back();
  }

  void Patch(GroundPatch p) { map_.backdrop.patches.push_back(std::move(p)); }
  GroundPatch Ellipse(Vec2 c, Vec2 size, Color color, float feather, float rotation = 0) {
    GroundPatch p;
    p.shape = "ellipse";
    p.center = c;
    p.size = size;
    p.rotation = rotation;
    p.color = color;
    p.feather = feather;
    return p;
  }
  GroundPatch RectPatch(Vec2 c, Vec2 size, Color color, float feather) {
    GroundPatch p = Ellipse(c, size, color, feather);
    p.shape = "rect";
    return p;
  }
  GroundPatch Path(std::vector<Vec2> points, float width, Color color, float feather) {
    GroundPatch p;
    p.shape = "path";
    p.points = std::move(points);
    p.width = width;
    p.color = color;
    p.feather = feather;
    return p;
  }

  // A wavy line across [x0, x1] about y.
  std::vector<Vec2> Wavy(float x0, float x1, float y, float amplitude) {
    std::vector<Vec2> points;
    const float phase = rng_.Float(0, 6.28f), wave = rng_.Float(0.18f, 0.32f);
    for (float x = x0; x <= x1 + 0.01f; x += 2) points.push_back({x, y + amplitude * engine::Sin(phase + x * wave)});
    return points;
  }

  void Ground() {
    map_.backdrop.rect = rect_;
    map_.backdrop.groundColor = style_.ground;
    map_.backdrop.sortingLayer = 0;
    // Broad soft patches so the ground is never one flat colour.
    for (int i = 0; i < 26; ++i) {
      const Vec2 c{rng_.Float(rect_.x, rect_.xMax()), rng_.Float(rect_.y, rect_.yMax())};
      const Color color = rng_.Chance(0.5f) ? style_.groundLight : style_.groundDark;
      Patch(Ellipse(c, {rng_.Float(4, 10), rng_.Float(2.5f, 6)}, WithAlpha(color, rng_.Float(0.35f, 0.7f)), 1.6f,
                    rng_.Float(-30, 30)));
    }
  }

  void Roads(const std::vector<float>& columns) {
    // The main road between the two rows of zones, with a kerb of darker ground.
    road_ = Wavy(rect_.x - 1, rect_.xMax() + 1, rect_.center().y, 0.5f);
    Patch(Path(road_, 2.3f, WithAlpha(Shade(style_.path, 0.8f), 0.8f), 0.3f));
    Patch(Path(road_, 1.7f, style_.path, 0.15f));
    // Lanes up and down between the columns.
    for (std::size_t i = 1; i + 1 < columns.size(); ++i) {
      std::vector<Vec2> lane;
      const float x = columns[i] + rng_.Float(-0.6f, 0.6f);
      for (float y = rect_.y - 1; y <= rect_.yMax() + 1; y += 2) lane.push_back({x + 0.4f * engine::Sin(y * 0.4f + x), y});
      Patch(Path(lane, 1.1f, WithAlpha(style_.path, 0.9f), 0.25f));
    }
  }

  float RoadY(float x) const {
    for (std::size_t i = 1; i < road_.size(); ++i) {
      if (x <= road_[i].x) {
        const float t = (x - road_[i - 1].x) / (road_[i].x - road_[i - 1].x);
        return engine::Lerp(road_[i - 1].y, road_[i].y, t);
      }
    }
    return rect_.center().y;
  }

  // Up to `limit` uses of each landmark glyph in a zone, so nothing repeats too often.
  std::string Landmark(const ZoneRecipe& z, std::map<std::string, int>& used) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string& g = rng_.Pick(z.landmarks);
      if (used[g] < 2 && g != lastLandmark_) {
        lastLandmark_ = g;
        ++used[g];
        return g;
      }
    }
    return rng_.Pick(z.trees);
  }

  void Zone(const ZoneRecipe& z, Rect box, bool topRow) {
    const Vec2 c = box.center();
    std::map<std::string, int> used;
    // The ground of the zone.
    switch (z.ground) {
      case ZoneGround::Pond:
      case ZoneGround::Beach: {
        const Vec2 r{box.width * rng_.Float(0.26f, 0.34f), box.height * rng_.Float(0.18f, 0.24f)};
        const Vec2 at{c.x + rng_.Float(-1, 1), c.y + rng_.Float(-0.8f, 0.4f)};
        const Color shore = z.ground == ZoneGround::Beach ? style_.shore : Shade(style_.shore, 0.95f);
        const float rim = z.ground == ZoneGround::Beach ? 1.6f : 0.7f;
        Patch(Ellipse(at, {2 * r.x + 2 * rim, 2 * r.y + 2 * rim}, shore, 0.5f));
        Patch(Ellipse(at, {2 * r.x, 2 * r.y}, style_.water, 0.25f));
        Patch(Ellipse({at.x + 0.3f, at.y - 0.2f}, {1.3f * r.x, 1.1f * r.y}, Shade(style_.water, 0.85f), 0.8f));
        for (int i = 0; i < 4; ++i)
          Patch(Ellipse({at.x + rng_.Float(-r.x, r.x) * 0.6f, at.y + rng_.Float(-r.y, r.y) * 0.6f}, {rng_.Float(0.8f, 1.6f), 0.08f},
                        WithAlpha({1, 1, 1, 1}, 0.45f), 0.05f));
        water_.push_back({at, r});
        break;
      }
      case ZoneGround::Field: {
        const Vec2 size{box.width * 0.62f, box.height * 0.36f};
        const Vec2 at{c.x + rng_.Float(-0.8f, 0.8f), c.y - 0.6f};
        Patch(RectPatch(at, size, style_.field, 0.3f));
        for (float y = at.y - size.y / 2 + 0.4f; y < at.y + size.y / 2; y += 0.7f)
          Patch(Path({{at.x - size.x / 2 + 0.2f, y}, {at.x + size.x / 2 - 0.2f, y}}, 0.18f, Shade(style_.field, 0.75f), 0.05f));
        fields_.push_back({at.x - size.x / 2, at.y - size.y / 2, size.x, size.y});
        break;
      }
      case ZoneGround::Plaza:
        Patch(RectPatch({c.x, c.y + 0.3f}, {box.width * 0.8f, box.height * 0.62f}, style_.plaza, 0.4f));
        for (int i = 0; i < 10; ++i)
          Patch(RectPatch({c.x + rng_.Float(-0.35f, 0.35f) * box.width, c.y + rng_.Float(-0.25f, 0.3f) * box.height},
                          {rng_.Float(0.6f, 1.4f), rng_.Float(0.4f, 0.9f)}, WithAlpha(Shade(style_.plaza, 0.9f), 0.6f), 0.1f));
        break;
      case ZoneGround::Snow:
        for (int i = 0; i < 6; ++i)
          Patch(Ellipse({c.x + rng_.Float(-0.4f, 0.4f) * box.width, c.y + rng_.Float(-0.35f, 0.35f) * box.height},
                        {rng_.Float(2, 4), rng_.Float(1, 2)}, WithAlpha(style_.groundLight, 0.8f), 0.8f));
        break;
      case ZoneGround::Grass:
        for (int i = 0; i < 5; ++i)
          Patch(Ellipse({c.x + rng_.Float(-0.4f, 0.4f) * box.width, c.y + rng_.Float(-0.35f, 0.35f) * box.height},
                        {rng_.Float(2, 4.5f), rng_.Float(1, 2.2f)}, WithAlpha(style_.groundDark, 0.55f), 0.9f));
        break;
    }

    // The back row: landmarks with trees in the gaps. The top row's back is the map's edge,
    // the bottom row's back faces the road.
    const float backBase = topRow ? box.yMax() - 3.6f : box.yMax() - 3.2f;
    const int count = std::max(2, static_cast<int>(box.width / 3.4f));
    for (int i = 0; i < count; ++i) {
      const float x = box.x + (i + 0.5f) * box.width / count + rng_.Float(-0.4f, 0.4f);
      const float y = backBase + rng_.Float(-0.3f, 0.3f);
      if (InWater({x, y}, 0.8f)) continue;
      Place(Landmark(z, used), {x, y}, rng_.Float(2.8f, 3.4f), "landmark");
      if (rng_.Chance(0.7f)) Place(rng_.Pick(z.trees), {x + box.width / count * 0.5f, y + 0.6f}, rng_.Float(1.8f, 2.4f), "tree");
    }
    // Trees along the sides of the zone.
    for (int i = 0; i < 4; ++i) {
      const float x = i % 2 == 0 ? box.x + rng_.Float(0.4f, 1.2f) : box.xMax() - rng_.Float(0.4f, 1.2f);
      const float y = rng_.Float(box.y + 1, backBase - 1);
      if (InWater({x, y}, 0.6f)) continue;
      DrawerDoc& tree = Place(rng_.Pick(z.trees), {x, y}, rng_.Float(1.5f, 2.2f), "tree");
      if (rng_.Chance(0.4f)) {
        tree.name = "treeSway";
        tree.animated = true;
        tree.swayDegrees = rng_.Float(2, 4);
        tree.period = rng_.Float(2.5f, 4);
        tree.phase = rng_.Float();
      }
    }
    // Clusters of props, each a small group of the same kind of thing.
    const int clusters = static_cast<int>(box.width * box.height / 30);
    for (int k = 0; k < clusters; ++k) {
      const Vec2 at{rng_.Float(box.x + 1.2f, box.xMax() - 1.2f), rng_.Float(box.y + 1.4f, backBase - 0.8f)};
      if (InWater(at, 0.4f)) continue;
      const std::string& glyph = rng_.Pick(z.props);
      const int n = rng_.Int(2, 4);
      for (int i = 0; i < n; ++i) {
        const Vec2 p{at.x + i * 0.9f + rng_.Float(-0.2f, 0.2f), at.y + rng_.Float(-0.35f, 0.35f)};
        if (!InWater(p, 0.2f) && box.Contains(p)) Place(i == 0 ? glyph : (rng_.Chance(0.6f) ? glyph : rng_.Pick(z.props)), p, rng_.Float(0.6f, 0.85f), "prop");
      }
    }
    // A grove in one back corner and a flower bed somewhere in front.
    {
      const float gx = rng_.Chance(0.5f) ? box.x + 1.6f : box.xMax() - 1.6f;
      for (int i = 0; i < 4; ++i) {
        const Vec2 p{gx + rng_.Float(-1.3f, 1.3f), backBase - rng_.Float(0.8f, 2.6f)};
        if (!InWater(p, 0.6f)) Place(rng_.Pick(z.trees), p, rng_.Float(1.4f, 2.0f), "tree");
      }
      const Vec2 bed{rng_.Float(box.x + 1.5f, box.xMax() - 1.5f), rng_.Float(box.y + 1.2f, box.y + box.height * 0.4f)};
      if (!InWater(bed, 1.2f)) {
        Patch(Ellipse(bed, {2.6f, 1.1f}, WithAlpha(Shade(style_.groundDark, 0.8f), 0.7f), 0.3f));
        const std::string& flower = rng_.Pick(style_.clutter);
        for (int i = 0; i < 9; ++i)
          Place(flower, {bed.x + rng_.Float(-1.1f, 1.1f), bed.y + rng_.Float(-0.4f, 0.35f)}, rng_.Float(0.4f, 0.55f), "bed", false);
      }
    }
    // People and animals.
    for (int i = 0; i < 5; ++i) {
      const Vec2 p{rng_.Float(box.x + 0.8f, box.xMax() - 0.8f), rng_.Float(box.y + 1, backBase - 0.5f)};
      if (InWater(p, 0.3f)) continue;
      DrawerDoc& d = Place(rng_.Pick(z.life), p, rng_.Float(0.7f, 0.9f), "life");
      if (rng_.Chance(0.35f)) {
        d.name = "lifeAnim";
        d.animated = true;
        d.bob = 0.04f;
        d.period = rng_.Float(0.9f, 1.6f);
        d.phase = rng_.Float();
      }
    }
    // Boats and birds on the water.
    for (const auto& e : water_) {
      if (!box.Contains(e.center) || z.onWater.empty()) continue;
      for (int i = 0; i < 5; ++i) {
        const Vec2 p{e.center.x + rng_.Float(-0.7f, 0.7f) * e.radius.x, e.center.y + rng_.Float(-0.6f, 0.5f) * e.radius.y};
        DrawerDoc& d = Place(rng_.Pick(z.onWater), p, rng_.Float(0.8f, 1.3f), "boat", true, true, true);
        d.name = "boatBob";
        d.animated = true;
        d.bob = 0.05f;
        d.swayDegrees = 2;
        d.period = rng_.Float(2, 3.5f);
        d.phase = rng_.Float();
      }
    }
    // Reeds and stones along the shore.
    for (const auto& e : water_) {
      if (!box.Contains(e.center)) continue;
      for (int i = 0; i < 16; ++i) {
        const float a = rng_.Float(0, 6.28f);
        const float grow = rng_.Float(0.1f, 0.6f);
        const engine::SinCos turn = engine::SinCosOf(a);
        const Vec2 p{e.center.x + (e.radius.x + grow) * turn.cos, e.center.y + (e.radius.y + grow) * turn.sin};
        Place(rng_.Pick(z.front), p, rng_.Float(0.45f, 0.7f), "reed", false);
      }
    }
    // Crops on the field.
    for (const Rect& f : fields_) {
      if (!box.Contains(f.center())) continue;
      for (float y = f.y + 0.4f; y < f.yMax() - 0.2f; y += 1.4f)
        for (float x = f.x + 0.5f; x < f.xMax() - 0.3f; x += rng_.Float(1.0f, 1.6f))
          Place(rng_.Pick(z.props), {x, y}, rng_.Float(0.6f, 0.85f), "crop", false);
    }
    // The front row: a fence or hedge along the zone's bottom edge with a gap or two.
    const float frontY = box.y + 0.5f;
    for (float x = box.x + 0.6f; x < box.xMax() - 0.4f; x += 0.95f) {
      if (rng_.Chance(0.25f) || InWater({x, frontY}, 0.2f)) continue;
      Place(rng_.Pick(z.front), {x, frontY + rng_.Float(-0.1f, 0.1f)}, rng_.Float(0.6f, 0.8f), "fence", false);
    }
  }

  // Small things lying about, thickest around the bases of the scenery.
  void Clutter(float density) {
    const int n = static_cast<int>(rect_.width * rect_.height * density);
    const std::size_t anchors = anchors_.size();
    for (int i = 0; i < n; ++i) {
      Vec2 p;
      if (anchors > 0 && rng_.Chance(0.6f)) {
        const Anchor& a = anchors_[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(anchors) - 1))];
        p = {a.position.x + rng_.Float(-1.3f, 1.3f) * a.half.x, a.position.y - a.half.y + rng_.Float(-0.3f, 0.6f)};
      } else {
        p = {rng_.Float(rect_.x + 0.3f, rect_.xMax() - 0.3f), rng_.Float(rect_.y + 0.3f, rect_.yMax() - 0.3f)};
      }
      if (!rect_.Contains(p) || InWater(p, 0.1f)) continue;
      DrawerDoc& d = Place(rng_.Pick(style_.clutter), p, rng_.Float(0.32f, 0.55f), "clutter", false, true);
      d.rotation = rng_.Float(-40, 40);
    }
  }

  MapDocument& map_;
  const ThemeStyle& style_;
  Rng& rng_;
  Rect rect_;
  std::vector<Water> water_;
  std::vector<Rect> fields_;
  std::vector<Anchor> anchors_;
  std::vector<GroundPatch> shadows_;
  std::vector<Vec2> road_;
  std::string lastLandmark_;
};

bool IsSpecialKind(const std::string& member, SpecialType special) {
  switch (special) {
    case SpecialType::BALLOON: return member.starts_with("Spec_") && member.find("balloon") != std::string::npos;
    case SpecialType::THIEF: return member.starts_with("Spec_") && member.find("Thief") != std::string::npos;
    case SpecialType::BENDY: return member.starts_with("Spec_Bendy_");
    case SpecialType::NONE: break;
  }
  return false;
}

bool InTheme(const std::string& member, const std::string& theme) {
  if (theme == "general") return member != "NONE" && member.find('_') == std::string::npos;
  if (theme == "OC_") return member.starts_with("OC_") || member.starts_with("Oc_");
  return member.starts_with(theme);
}

// The kinds of the map and how many of each, summing to `items`.
std::vector<LevelInfo> ChooseKinds(const GenerateOptions& o, const ContentPack& pack, const std::set<std::string>& sceneryPictures,
                                   Rng& rng, std::string& error) {
  std::vector<const KindEntry*> pool;
  std::set<std::string> pictures;
  for (const KindEntry& k : pack.kinds.kinds) {
    const bool fits = o.special != SpecialType::NONE ? IsSpecialKind(k.member, o.special) : InTheme(k.member, o.theme);
    if (!fits || k.itemSprite.empty() || sceneryPictures.count(k.itemSprite)) continue;
    if (!pictures.insert(k.itemSprite).second) continue;  // two kinds alike could not be told apart
    pool.push_back(&k);
  }
  rng.Shuffle(pool);
  const int step = o.pair ? 2 : 1;
  const int wanted = std::clamp(o.items / (o.pair ? 4 : 4), 4, 48);
  const int kinds = std::min(wanted, static_cast<int>(pool.size()));
  if (kinds < 1 || kinds * step > o.items) {
    error = "too few kinds of theme " + o.theme + " for " + std::to_string(o.items) + " items";
    return {};
  }
  // Nor could two named alike (a thin and a normal thief): the later one is passed over.
  std::vector<LevelInfo> needs;
  std::set<std::string> names;
  for (std::size_t i = 0; i < pool.size() && static_cast<int>(needs.size()) < kinds; ++i)
    if (names.insert(DisplayNameKey(pool[i]->itemName)).second) needs.push_back({pool[i]->itemGroup, step});
  const int chosen = static_cast<int>(needs.size());
  for (int left = o.items - chosen * step; left >= step; left -= step)
    needs[static_cast<std::size_t>(rng.Int(0, chosen - 1))].num += step;
  return needs;
}

// Clouds over one strip: three big ones that fade in turn and a few more to fill the gaps.
CloudsDoc CloudsOver(const Rect& strip, Rng& rng, int area) {
  CloudsDoc clouds;
  const std::string picture = EmojiPictureName("☁");
  auto cloud = [&](Vec2 at, float size, int order) {
    DrawerDoc d;
    d.name = "cloud" + std::to_string(area);
    d.picture = picture;
    d.position = at;
    d.scale = {size * 1.3f, size};
    d.sortingLayer = kCloudLayer;
    d.sortingOrder = order;
    return d;
  };
  const float size = std::max(strip.width, strip.height / 3) * 1.15f;
  clouds.cloud1 = cloud({strip.center().x, strip.y + strip.height * 0.2f}, size, 3);
  clouds.cloud2 = cloud({strip.center().x, strip.y + strip.height * 0.5f}, size, 2);
  clouds.cloud3 = cloud({strip.center().x, strip.y + strip.height * 0.8f}, size, 1);
  for (int i = 0; i < 5; ++i)
    clouds.otherCloud.push_back(cloud({strip.x + rng.Float(0.1f, 0.9f) * strip.width, strip.y + rng.Float(0, 1) * strip.height},
                                      size * rng.Float(0.5f, 0.8f), 4 + i));
  return clouds;
}

}  // namespace

const std::vector<std::string>& GeneratorThemes() {
  static const std::vector<std::string> themes = [] {
    std::vector<std::string> t;
    for (const ThemeStyle& s : AllThemeStyles()) t.push_back(s.theme);
    return t;
  }();
  return themes;
}

namespace {

// Items keep apart: none closer than kItemSpacing to another. The items placed so far sit on a
// grid of cells that size, so a candidate is measured only against its neighbours.
constexpr float kItemSpacing = 0.75f;

class ItemSpacing {
public:
  bool Crowded(Vec2 at, const std::vector<PointDoc>& points) const {
    const int cx = Cell(at.x), cy = Cell(at.y);
    for (int y = cy - 1; y <= cy + 1; ++y)
      for (int x = cx - 1; x <= cx + 1; ++x) {
        const auto it = cells_.find(Key(x, y));
        if (it == cells_.end()) continue;
        for (std::size_t i : it->second)
          if ((points[i].position - at).Length() < kItemSpacing) return true;
      }
    return false;
  }
  void Add(Vec2 at, std::size_t index) { cells_[Key(Cell(at.x), Cell(at.y))].push_back(index); }

private:
  static int Cell(float v) { return static_cast<int>(std::floor(v / kItemSpacing)); }
  static std::uint64_t Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
  }
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

// What a phone shows of a framed map when it opens: the frame's centre at the opening zoom,
// less the bars at the top and bottom and the booster column on the right.
constexpr int kOpeningItemsPerArea = 2;
Rect OpeningView(const Rect& backdrop, float inset = 0) {
  const Vec2 c = backdrop.center();
  return {c.x - 2.2f + inset, c.y - 2.2f + inset, 4.2f - 2 * inset, 5.0f - 2 * inset};
}

// The frame the camera of special, dark and daily play keeps to: a unit inside the
// backdrop, grown where an item lies nearer its edge than kFrameItemMargin, so that every
// item can be brought out from under the interface.
constexpr float kFrameItemMargin = 0.6f;

Rect SpecialFrame(const Rect& backdrop, const std::vector<PointDoc>& points) {
  float x0 = backdrop.x + 1, y0 = backdrop.y + 1, x1 = backdrop.xMax() - 1, y1 = backdrop.yMax() - 1;
  for (const PointDoc& p : points) {
    if (p.itemInfo.itemGroup == ItemGroup::NONE) continue;
    x0 = std::min(x0, p.position.x - kFrameItemMargin), x1 = std::max(x1, p.position.x + kFrameItemMargin);
    y0 = std::min(y0, p.position.y - kFrameItemMargin), y1 = std::max(y1, p.position.y + kFrameItemMargin);
  }
  x0 = std::max(x0, backdrop.x), y0 = std::max(y0, backdrop.y);
  x1 = std::min(x1, backdrop.xMax()), y1 = std::min(y1, backdrop.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool GenerateMap(const GenerateOptions& o, const ContentPack& pack, MapDocument& out, std::string& error) {
  const ThemeStyle* style = FindThemeStyle(o.theme);
  if (!style) {
    error = "unknown theme " + o.theme;
    return false;
  }
  if (o.items < 4 || o.size.x < 20 || o.size.y < 16) {
    error = "a map needs at least 4 items and 20 x 16 units";
    return false;
  }
  Rng rng(o.seed ^ Hash(o.theme));
  MapDocument map;
  map.lvName = o.lvName;
  const Rect rect{-o.size.x / 2, -o.size.y / 2, o.size.x, o.size.y};
  SceneBuilder scene(map, *style, rng, rect);

  // Four columns, one area each; two rows of zones either side of the road.
  constexpr int kAreas = 4;
  std::vector<float> columns;
  for (int i = 0; i <= kAreas; ++i) columns.push_back(rect.x + rect.width * static_cast<float>(i) / kAreas);
  scene.Ground();
  scene.Roads(columns);
  std::vector<ZoneRecipe> zones = style->zones;
  rng.Shuffle(zones);
  std::size_t nextZone = 0;
  std::vector<std::string> areaPictures;
  for (int col = 0; col < kAreas; ++col) {
    for (int row = 0; row < 2; ++row) {
      const ZoneRecipe& z = zones[nextZone++ % zones.size()];
      const float roadY = scene.RoadY((columns[col] + columns[col + 1]) / 2);
      const Rect box = row == 0 ? Rect{columns[col] + 0.3f, rect.y + 0.2f, columns[col + 1] - columns[col] - 0.6f, roadY - 1.2f - rect.y - 0.2f}
                                : Rect{columns[col] + 0.3f, roadY + 1.2f, columns[col + 1] - columns[col] - 0.6f, rect.yMax() - roadY - 1.4f};
      scene.Zone(z, box, row == 1);
      if (row == 1) areaPictures.push_back(EmojiPictureName(z.landmarks.front()));
    }
  }
  // Street life along the road.
  for (float x = rect.x + 1; x < rect.xMax() - 1; x += rng.Float(2.5f, 4.5f)) {
    const std::vector<std::string> road = o.theme == "NY_" || o.theme == "LD_" || o.theme == "TK_"
                                              ? std::vector<std::string>{"🚕", "🚗", "🚌", "🚲", "🛵"}
                                              : std::vector<std::string>{"🚲", "🐕", "🛒", "🚶", "🐈"};
    scene.Place(rng.Pick(road), {x, scene.RoadY(x) - 0.4f}, rng.Float(0.8f, 1.1f), "traffic");
  }
  scene.Clutter(o.special == SpecialType::BALLOON ? 0.3f : 0.46f);
  for (GroundPatch& p : scene.shadows_) map.backdrop.patches.push_back(std::move(p));

  std::set<std::string> sceneryPictures;
  for (const DrawerDoc& d : map.scenery) sceneryPictures.insert(d.picture);
  map.fileDataLevel.levelInfos = ChooseKinds(o, pack, sceneryPictures, rng, error);
  if (map.fileDataLevel.levelInfos.empty()) return false;

  // Items, tucked against the scenery: a share per area, in front of or peeking from behind
  // what they lean on, small, turned.
  std::vector<int32_t> perArea(kAreas, o.items / kAreas);
  for (int i = 0; i < o.items % kAreas; ++i) ++perArea[static_cast<std::size_t>(i)];
  const std::vector<std::string>& bushes = style->bushes;
  ItemSpacing placedItems;
  for (int area = 0; area < kAreas; ++area) {
    const Rect strip{columns[area] + 0.4f, rect.y + 0.5f, columns[area + 1] - columns[area] - 0.8f, rect.height - 1};
    std::vector<const Anchor*> here;
    for (const Anchor& a : scene.anchors_)
      if (strip.Contains(a.position)) here.push_back(&a);
    int placed = 0;
    // A framed map opens on its middle (the camera goes to the frame's centre), so the two
    // middle areas put their first items where that first view shows them.
    const int opening = o.framed && (area == 1 || area == 2) ? kOpeningItemsPerArea : 0;
    for (int attempt = 0; placed < perArea[static_cast<std::size_t>(area)] && attempt < 20000; ++attempt) {
      PointDoc p;
      const float size = rng.Float(0.36f, 0.5f);
      Vec2 at;
      int32_t order = 0;
      int32_t layer = 0;
      if (o.special == SpecialType::BALLOON && rng.Chance(0.6f)) {
        at = {rng.Float(strip.x, strip.xMax()), rng.Float(strip.y, strip.yMax())};
        order = kTopOrder - 10;
      } else if (!here.empty()) {
        const Anchor& a = *here[static_cast<std::size_t>(rng.Int(0, static_cast<int>(here.size()) - 1))];
        const bool behind = a.half.y > 0.5f && rng.Chance(0.45f);
        if (behind) {
          // Peeking out from behind the side or top of a larger thing.
          const float side = rng.Chance(0.5f) ? -1.f : 1.f;
          at = {a.position.x + side * (a.half.x + size * rng.Float(-0.05f, 0.25f)), a.position.y + rng.Float(-0.7f, 0.5f) * a.half.y};
          layer = a.order - 1;
        } else {
          // In front, against its lower half.
          at = {a.position.x + rng.Float(-0.9f, 0.9f) * a.half.x, a.position.y - a.half.y * rng.Float(0.2f, 1.0f)};
          order = a.order + 1;
        }
      } else {
        at = {rng.Float(strip.x, strip.xMax()), rng.Float(strip.y, strip.yMax())};
      }
      if (!strip.Contains(at) || (o.special != SpecialType::BALLOON && scene.InWater(at, -0.2f))) continue;
      // Inside by a margin: the fairness pass may yet step an item up or down.
      if (placed < opening && attempt < 15000 && !OpeningView(rect, 0.6f).Contains(at)) continue;
      if (placedItems.Crowded(at, map.allPoints)) continue;
      const float s = size * scene.Depth(at.y);
      p.position = at;
      p.scale = {s, s};
      p.rotation = rng.Chance(0.15f) ? rng.Float(60, 300) : rng.Float(-35, 35);
      p.sortingLayer = kSceneryLayer;
      p.sortingOrder = order != 0 ? order : scene.OrderAt(at.y - s / 2);
      p.itemInfo.layer = layer;
      placedItems.Add(at, map.allPoints.size());
      map.allPoints.push_back(p);
      ++placed;
      // Now and then a bush drawn over part of it: a "Block" object a tap cannot pass.
      if (o.special == SpecialType::NONE && rng.Chance(0.06f)) {
        DrawerDoc b;
        b.name = "BushBlock";
        b.picture = EmojiPictureName(rng.Pick(bushes));
        const float side = rng.Chance(0.5f) ? -1.f : 1.f;
        const float bs = s * rng.Float(1.1f, 1.4f);
        b.position = {at.x + side * s * 0.62f, at.y - s * 0.2f};
        b.scale = {bs, bs};
        b.sortingLayer = kSceneryLayer;
        b.sortingOrder = (layer != 0 ? layer : p.sortingOrder) + 2;
        b.collider = ColliderShape::Circle(0.34f);
        map.scenery.push_back(b);
      }
    }
    if (placed < perArea[static_cast<std::size_t>(area)]) {
      error = "no room for the items of area " + std::to_string(area);
      return false;
    }
  }

  // Areas: strips that open left to right; the thresholds leave some slack in each.
  int32_t cumulative = 0;
  const int32_t full = map.fileDataLevel.FullProgress();
  for (int area = 0; area < kAreas; ++area) {
    const Rect clamp{rect.x, rect.y, columns[area + 1] - rect.x, rect.height};
    map.clamps.push_back(clamp);
    const float x = std::max(rect.x + 4.6f, (columns[area] + columns[area + 1]) / 2);
    map.camPost.push_back({x, 0, -10});
    cumulative += perArea[static_cast<std::size_t>(area)];
    map.lvsProgress.push_back(area == kAreas - 1 ? full : std::max(area + 1, cumulative * 85 / 100));
    const Rect strip{columns[area], rect.y, columns[area + 1] - columns[area], rect.height};
    map.clouds.push_back(area == 0 ? CloudsDoc{} : CloudsOver(strip, rng, area));
  }
  map.areaImage = areaPictures;
  map.centerCampost = {0, 0, -10};
  map.minCamSize = 3;
  map.maxCamSize = 12;
  map.isMap1Lv1 = o.firstMap;
  map.isGen = true;
  if (o.dark) {
    std::set<std::string> sprites, anims;
    for (DrawerDoc& d : map.scenery) {
      if (d.IsBlocker()) continue;
      if (d.animated) {
        anims.insert(d.name);
        d.customMaterialOverride = d.name == "lifeAnim";
      } else {
        sprites.insert(d.name);
      }
    }
    map.allGrayScale.assign(sprites.begin(), sprites.end());
    map.anims.assign(anims.begin(), anims.end());
    if (anims.count("lifeAnim")) map.otherAnim = {"lifeAnim"};
  }

  GameHelper::SeedRandom(o.seed);
  if (!BakeMap(map, pack.itemGroupInfo, error)) return false;

  // Fairness: what a phone at the closest zoom would show, once each item has its kind and so
  // its picture. Items too hidden come forward; a bush that leaves nothing to tap goes.
  for (int pass = 0; pass < 8; ++pass) {
    const MapFigures figures = MeasureMap(map, pack.kinds, pack.root);
    bool changed = false;
    std::set<std::size_t> dropBlockersNear;
    for (const ItemFigures& f : figures.items) {
      PointDoc& p = map.allPoints[static_cast<std::size_t>(f.point)];
      if (f.sizePx < kSizeGoalPx + 4) {
        p.scale = p.scale * ((kSizeGoalPx + 6) / std::max(1.f, f.sizePx));
        changed = true;
      }
      if (f.contrast >= 0 && f.contrast < kContrastWarning + 0.03f) {
        // Lost against what lies under it: step up or down onto something else, and if that
        // does not do, trade kinds with another item.
        if (pass < 3) {
          p.position.y = std::clamp(p.position.y + (f.point % 2 == 0 ? 0.55f : -0.55f), rect.y + 0.5f, rect.yMax() - 0.5f);
        } else {
          PointDoc& other = map.allPoints[(static_cast<std::size_t>(f.point) + 7 * static_cast<std::size_t>(pass)) % map.allPoints.size()];
          std::swap(p.itemInfo.itemGroup, other.itemInfo.itemGroup);
          std::swap(p.placed, other.placed);
          std::swap(p.canFxFound, other.canFxFound);
          std::swap(p.fxFound, other.fxFound);
        }
        changed = true;
      }
      if (f.behindBlocker && (f.covered > 0.9f || f.tappable < 0.35f)) {
        dropBlockersNear.insert(static_cast<std::size_t>(f.point));
        changed = true;
      } else if ((f.covered > kCoveredGoal - 0.05f && !f.behindBlocker) || f.visible < kVisibleGoal + 0.1f) {
        // Too little of its own picture in sight under what is drawn above it: it comes
        // to the front, still tucked where it was placed.
        p.itemInfo.layer = 0;
        p.sortingOrder = kTopOrder - pass;
        changed = true;
      }
    }
    if (!dropBlockersNear.empty())
      std::erase_if(map.scenery, [&](const DrawerDoc& d) {
        if (!d.IsBlocker()) return false;
        for (std::size_t i : dropBlockersNear)
          if ((d.position - map.allPoints[i].position).Length() < 1.2f) return true;
        return false;
      });
    if (!changed) break;
  }
  map.dataLevel.itemsInfo.clear();
  for (const PointDoc& p : map.allPoints) map.dataLevel.itemsInfo.push_back(p.itemInfo);
  if (o.framed) map.clampSpecial = SpecialFrame(map.backdrop.rect, map.allPoints);  // around the items as baked
  AddClues(map, o.seed);  // last: the clues describe where the items finally lie
  out = std::move(map);
  return true;
}
