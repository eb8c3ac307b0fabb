#include "tools/Generate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "state/GameHelper.h"
#include "tools/Bake.h"
#include "tools/Clues.h"
#include "tools/GenerateCompositions.h"
#include "tools/GenerateScene.h"
#include "tools/GenerateThemes.h"
#include "tools/KindCatalogue.h"
#include "tools/KindNames.h"
#include "tools/Validate.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

constexpr int32_t kSceneryLayer = 1;
constexpr int32_t kCloudLayer = 20;
constexpr int32_t kTopOrder = 30000;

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

// Clouds over what an area adds to the one before: three big ones over its largest part that
// fade in turn, and more over the rest.
CloudsDoc CloudsOver(const std::vector<Rect>& pieces, Rng& rng, int area) {
  CloudsDoc clouds;
  if (pieces.empty()) return clouds;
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
  std::size_t largest = 0;
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (pieces[i].width * pieces[i].height > pieces[largest].width * pieces[largest].height) largest = i;
  const Rect& main = pieces[largest];
  const bool across = main.width > main.height;
  const float longSide = std::max(main.width, main.height), shortSide = std::min(main.width, main.height);
  const float size = std::max(shortSide, longSide / 3) * 1.15f;
  auto along = [&](float t) { return across ? Vec2{main.x + main.width * t, main.center().y} : Vec2{main.center().x, main.y + main.height * t}; };
  clouds.cloud1 = cloud(along(0.2f), size, 3);
  clouds.cloud2 = cloud(along(0.5f), size, 2);
  clouds.cloud3 = cloud(along(0.8f), size, 1);
  int order = 4;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Rect& piece = pieces[i];
    const float side = std::max(1.f, std::min(piece.width, piece.height));
    const int n = i == largest ? 5 : std::clamp(static_cast<int>(std::max(piece.width, piece.height) / side), 1, 6);
    for (int k = 0; k < n; ++k)
      clouds.otherCloud.push_back(cloud({piece.x + rng.Float(0.1f, 0.9f) * piece.width, piece.y + rng.Float(0, 1) * piece.height},
                                        (i == largest ? size * rng.Float(0.5f, 0.8f) : side * rng.Float(1.1f, 1.4f)), order++));
  }
  return clouds;
}

// The camera at the area zoom needs this much room.
constexpr float kMinAreaWidth = 13, kMinAreaHeight = 14;

// The areas' rectangles, each holding the one before: they open outward from `origin`, each a
// quarter of the map more, `widthShare` of the growth along x. The last is the whole map.
std::vector<Rect> GrowAreas(const Rect& r, Vec2 origin, float widthShare, int areas) {
  origin = {std::clamp(origin.x, r.x, r.xMax()), std::clamp(origin.y, r.y, r.yMax())};
  std::vector<Rect> out;
  for (int k = 0; k < areas; ++k) {
    const float f = static_cast<float>(k + 1) / static_cast<float>(areas);
    const float a = std::pow(f, widthShare), b = std::pow(f, 1 - widthShare);
    Rect c{origin.x - a * (origin.x - r.x), origin.y - b * (origin.y - r.y), a * r.width, b * r.height};
    auto fit = [](float& lo, float& size, float least, float min, float max) {
      if (size < least) lo -= (least - size) / 2, size = least;
      lo = std::clamp(lo, min, max - size);
    };
    fit(c.x, c.width, kMinAreaWidth, r.x, r.xMax());
    fit(c.y, c.height, kMinAreaHeight, r.y, r.yMax());
    if (!out.empty()) {
      const Rect& p = out.back();
      const float x0 = std::min(c.x, p.x), y0 = std::min(c.y, p.y);
      c = {x0, y0, std::max(c.xMax(), p.xMax()) - x0, std::max(c.yMax(), p.yMax()) - y0};
    }
    out.push_back(c);
  }
  out.back() = r;
  return out;
}

// What `outer` adds to `inner` (which it holds): up to four rectangles.
std::vector<Rect> Pieces(const Rect& outer, const Rect* inner) {
  if (!inner) return {outer};
  std::vector<Rect> pieces{{outer.x, outer.y, inner->x - outer.x, outer.height},
                           {inner->xMax(), outer.y, outer.xMax() - inner->xMax(), outer.height},
                           {inner->x, outer.y, inner->width, inner->y - outer.y},
                           {inner->x, inner->yMax(), inner->width, outer.yMax() - inner->yMax()}};
  std::erase_if(pieces, [](const Rect& p) { return p.width < 0.5f || p.height < 0.5f; });
  return pieces;
}

Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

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
  const bool city = o.theme == "NY_" || o.theme == "TK_";
  SceneBuilder scene(map, *style, rng, rect, city);

  // The composition lays out water, roads and the zones' boxes; the areas open outward from
  // where it says the map begins.
  Composition composition = ChooseComposition(o.theme, o.seed);
  if (!o.composition.empty() && !ParseComposition(o.composition, composition)) {
    error = "unknown composition " + o.composition;
    return false;
  }
  constexpr int kAreas = 4;
  std::vector<std::string> boats;
  for (const ZoneRecipe& z : style->zones) boats.insert(boats.end(), z.onWater.begin(), z.onWater.end());
  if (boats.empty()) boats = {"⛵", "🛶", "🚤"};
  scene.Ground();
  const Composed composed = Compose(composition, scene, boats);
  std::vector<ZoneRecipe> zones = style->zones;
  rng.Shuffle(zones);
  for (std::size_t i = 0; i < composed.zones.size(); ++i)
    scene.Zone(zones[i % zones.size()], composed.zones[i].box, composed.zones[i].backToEdge, composed.ownWater);
  scene.Clutter(o.special == SpecialType::BALLOON ? 0.3f : 0.46f);
  scene.Texture();
  scene.FinishGround();
  std::vector<Rect> areas = GrowAreas(composed.land.width > 0 ? composed.land : rect, composed.origin, composed.widthShare, kAreas);
  areas.back() = rect;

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
  // A framed map opens on its middle (the camera goes to the frame's centre), so the areas
  // that first view shows put their first items there.
  std::vector<int> openingShare(kAreas, 0);
  {
    const Rect view = OpeningView(rect, 0.6f);
    std::set<int> seen;
    for (Vec2 p : {view.center(), Vec2{view.x, view.y}, Vec2{view.xMax(), view.y}, Vec2{view.x, view.yMax()}, Vec2{view.xMax(), view.yMax()}})
      for (int k = 0; k < kAreas; ++k)
        if (areas[static_cast<std::size_t>(k)].Contains(p)) {
          seen.insert(k);
          break;
        }
    for (int k : seen) openingShare[static_cast<std::size_t>(k)] = (2 * kOpeningItemsPerArea + static_cast<int>(seen.size()) - 1) / static_cast<int>(seen.size());
  }
  for (int area = 0; area < kAreas; ++area) {
    // Inside the area by a margin, since the fairness pass may yet step an item up or down,
    // and outside the area before it.
    const Rect inside = Inset(areas[static_cast<std::size_t>(area)], 0.6f);
    const Rect before = area > 0 ? Inset(areas[static_cast<std::size_t>(area) - 1], -0.3f) : Rect{};
    auto inArea = [&](Vec2 p) { return inside.Contains(p) && (area == 0 || !before.Contains(p)); };
    const Rect strip = inside;
    std::vector<const Anchor*> here;
    for (const Anchor& a : scene.anchors())
      if (inArea(a.position)) here.push_back(&a);
    int placed = 0;
    // A framed map opens on its middle (the camera goes to the frame's centre), so the two
    // middle areas put their first items where that first view shows them.
    const int opening = o.framed ? openingShare[static_cast<std::size_t>(area)] : 0;
    for (int attempt = 0; placed < perArea[static_cast<std::size_t>(area)] && attempt < 20000; ++attempt) {
      PointDoc p;
      const float size = rng.Float(0.36f, 0.5f);
      Vec2 at;
      int32_t order = 0;
      int32_t layer = 0;
      // Tucked against what stands there; where that runs out (a small area, much of it
      // water) the rest lie on open ground of the area.
      if (o.special == SpecialType::BALLOON && rng.Chance(0.6f)) {
        at = {rng.Float(strip.x, strip.xMax()), rng.Float(strip.y, strip.yMax())};
        order = kTopOrder - 10;
      } else if (!here.empty() && attempt < 12000) {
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
      if (!inArea(at) || (o.special != SpecialType::BALLOON && scene.InWater(at, -0.2f))) continue;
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
      error = "no room for the items of area " + std::to_string(area) + ": " + std::to_string(placed) + " of " +
              std::to_string(perArea[static_cast<std::size_t>(area)]) + " placed by " + std::to_string(here.size()) + " things";
      return false;
    }
  }

  // Areas: rectangles that open outward from where the composition begins; the thresholds
  // leave some slack in each.
  int32_t cumulative = 0;
  const int32_t full = map.fileDataLevel.FullProgress();
  for (int area = 0; area < kAreas; ++area) {
    const Rect& clamp = areas[static_cast<std::size_t>(area)];
    map.clamps.push_back(clamp);
    const std::vector<Rect> pieces = Pieces(clamp, area > 0 ? &areas[static_cast<std::size_t>(area) - 1] : nullptr);
    Rect main = pieces.front();
    for (const Rect& p : pieces)
      if (p.width * p.height > main.width * main.height) main = p;
    // The camera flies to the middle of what opened, kept where the view fits the area.
    const float mx = std::min(4.6f, clamp.width / 2), my = std::min(5.f, clamp.height / 2);
    map.camPost.push_back({std::clamp(main.center().x, clamp.x + mx, clamp.xMax() - mx), std::clamp(main.center().y, clamp.y + my, clamp.yMax() - my), -10});
    cumulative += perArea[static_cast<std::size_t>(area)];
    map.lvsProgress.push_back(area == kAreas - 1 ? full : std::max(area + 1, cumulative * 85 / 100));
    map.clouds.push_back(area == 0 ? CloudsDoc{} : CloudsOver(pieces, rng, area));
    std::string landmark = scene.LandmarkIn(main);
    if (landmark.empty()) landmark = scene.LandmarkIn(clamp);
    if (landmark.empty()) landmark = zones[static_cast<std::size_t>(area) % zones.size()].landmarks.front();
    map.areaImage.push_back(EmojiPictureName(landmark));
  }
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
