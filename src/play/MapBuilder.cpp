/*
 * Paints a map's ground into a bitmap and builds the node tree that draws the map. BuildMapNodes
 * preloads the pictures together with the ground, then adds scenery, points, clouds and the
 * framing node. PaintGround cuts the picture into bands of rows, and PaintRows blends the patches
 * into each band in list order, turning the signed distance to a patch's edge into coverage. The
 * bands share one colour buffer but write separate rows, so they need no lock. Node names matter,
 * because AttachMapComponents looks the nodes up by them.
 */
#include "play/MapBuilder.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/AnimatedRenderer.h"
#include "platform/CustomMaterialOverride.h"
#include "platform/Physics.h"
#include "platform/Picture.h"
#include "platform/SpriteRenderer.h"
#include "play/GameContent.h"

namespace {

using engine::Vec2;

// Eases from 0 at edge0 to 1 at edge1, and halfway between them gives 0.25 * 2 = 0.5. The edges
// must differ, or the division is by zero.
float Smooth(float edge0, float edge1, float x) {
  const float t = engine::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float len = ab.x * ab.x + ab.y * ab.y;
  // Projects p onto the line and clamps to the segment's ends. `len` is the squared length, and
  // when both ends coincide t stays 0, which measures to that point.
  const float t = len > 0 ? engine::Clamp01((ap.x * ab.x + ap.y * ab.y) / len) : 0;
  return (p - (a + ab * t)).Length();
}

// Distance outside the patch's edge in world units (negative inside).
float EdgeDistance(const GroundPatch& patch, Vec2 p) {
  if (patch.shape == "path") {
    // Starts as a huge distance, so a path without points lies far from every pixel and paints
    // nothing.
    float d = 1e9f;
    for (std::size_t i = 1; i < patch.points.size(); ++i) d = std::min(d, SegmentDistance(p, patch.points[i - 1], patch.points[i]));
    // A single point has no segment, so it becomes a disc as wide as the path.
    if (patch.points.size() == 1) d = (p - patch.points[0]).Length();
    return d - patch.width / 2;
  }
  if (patch.shape == "polygon") {
    bool inside = false;
    float d = 1e9f;
    const auto& q = patch.points;
    for (std::size_t i = 0, j = q.size() - 1; i < q.size(); j = i++) {
      // Even-odd test: each edge crossed by a ray towards positive x flips `inside`. The first
      // comparison also rules out horizontal edges, so the division never sees a zero height.
      if ((q[i].y > p.y) != (q[j].y > p.y) && p.x < (q[j].x - q[i].x) * (p.y - q[i].y) / (q[j].y - q[i].y) + q[i].x) inside = !inside;
      d = std::min(d, SegmentDistance(p, q[j], q[i]));
    }
    return inside ? -d : d;
  }
  // Turns the point into the patch's own axes, so the tests below can ignore its rotation.
  const Vec2 local = engine::Rotate(p - patch.center, -patch.rotation);
  const Vec2 half = patch.size * 0.5f;
  // The axis that sticks out furthest decides. With half sizes 2 and 1, local (3, 0) gives max(1,
  // -1) = 1 outside. Past a corner this is less than the straight-line distance.
  if (patch.shape == "rect") return std::max(std::fabs(local.x) - half.x, std::fabs(local.y) - half.y);
  // Ellipse: the normalised radius, turned back into world units along the smaller axis.
  const float rx = std::max(half.x, 1e-4f), ry = std::max(half.y, 1e-4f);
  const float n = std::sqrt((local.x / rx) * (local.x / rx) + (local.y / ry) * (local.y / ry));
  // Exact along the smaller axis and an underestimate along the larger one: with radii 4 and 2,
  // local (6, 0) has n = 1.5 and gives 1, though the edge is 2 away.
  return (n - 1) * std::min(rx, ry);
}

// A long path (a river, a road across the map) measured pixel by pixel against every one of
// its segments is most of a map's painting; instead each segment lowers the distance of the
// pixels within its reach, which gives the same distances wherever they can matter. Indexed
// by row then column over [x0, x1] × [y0, y1]; edge distances as EdgeDistance gives them.
std::vector<float> PathDistances(const GroundPatch& patch, const engine::Rect& r, float pixelsPerUnit, int x0, int x1,
                                 int y0, int y1, float soft) {
  const int cols = x1 - x0 + 1, rows = y1 - y0 + 1;
  std::vector<float> d(static_cast<std::size_t>(std::max(0, cols * rows)), 1e9f);
  const float pixel = 1 / pixelsPerUnit;
  // Half the width plus half the soft band is as far as a segment can colour. The two extra pixels
  // absorb the rounding of the box below, and cells left at 1e9 are skipped by PaintRows.
  const float reach = patch.width / 2 + soft / 2 + 2 * pixel;
  for (std::size_t i = 1; i < patch.points.size(); ++i) {
    const Vec2 a = patch.points[i - 1], b = patch.points[i];
    const int sx0 = std::max(x0, static_cast<int>((std::min(a.x, b.x) - reach - r.x) * pixelsPerUnit));
    const int sx1 = std::min(x1, static_cast<int>((std::max(a.x, b.x) + reach - r.x) * pixelsPerUnit) + 1);
    // Rows count downwards while world y counts upwards, so the segment's highest y gives its
    // first row.
    const int sy0 = std::max(y0, static_cast<int>((r.yMax() - std::max(a.y, b.y) - reach) * pixelsPerUnit));
    const int sy1 = std::min(y1, static_cast<int>((r.yMax() - std::min(a.y, b.y) + reach) * pixelsPerUnit) + 1);
    for (int y = sy0; y <= sy1; ++y)
      for (int x = sx0; x <= sx1; ++x) {
        const Vec2 p{r.x + (x + 0.5f) * pixel, r.yMax() - (y + 0.5f) * pixel};
        float& cell = d[static_cast<std::size_t>((y - y0) * cols + (x - x0))];
        // Keeping the smallest distance makes overlapping segments one shape, so a
        // half-transparent path is not blended twice at its joints.
        cell = std::min(cell, SegmentDistance(p, a, b) - patch.width / 2);
      }
  }
  return d;
}

engine::Rect PatchBounds(const GroundPatch& patch) {
  const float pad = patch.feather + patch.width / 2 + 0.05f;
  if (patch.shape == "path" || patch.shape == "polygon") {
    if (patch.points.empty()) return {};
    float x0 = patch.points[0].x, x1 = x0, y0 = patch.points[0].y, y1 = y0;
    for (Vec2 q : patch.points) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
  }
  const float r = std::max(patch.size.x, patch.size.y) / 2 + pad;
  return {patch.center.x - r, patch.center.y - r, 2 * r, 2 * r};
}

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(engine::Clamp01(v) * 255)); }

// Adds one node for a drawer entry. An animated entry gets the animated renderer even with an
// empty picture, while a still one without a picture gets no renderer. The collider is chosen
// separately, so an invisible blocker is possible.
engine::Node& Drawer(const DrawerDoc& d, engine::Node& parent) {
  engine::Node& n = parent.AddChild(d.name);
  n.localPosition = {d.position.x, d.position.y, 0};
  n.localRotation = d.rotation;
  n.localScale = {d.scale.x, d.scale.y, 1};
  n.layer = d.physicsLayer;
  if (d.animated) {
    auto& a = n.AddComponent<engine::AnimatedRenderer>();
    a.SetPicture(d.picture);
    a.size = d.size;
    a.color = d.color;
    a.sortingLayer = d.sortingLayer;
    a.sortingOrder = d.sortingOrder;
    a.period = d.period;
    a.phase = d.phase;
    a.swayDegrees = d.swayDegrees;
    a.bob = d.bob;
    a.pulse = d.pulse;
    if (d.customMaterialOverride) n.AddComponent<engine::CustomMaterialOverride>();
  } else if (!d.picture.empty()) {
    auto& s = n.AddComponent<engine::SpriteRenderer>();
    s.SetPicture(d.picture);
    s.size = d.size;
    s.color = d.color;
    s.sortingLayer = d.sortingLayer;
    s.sortingOrder = d.sortingOrder;
  }
  const ColliderShape& c = d.collider;
  if (c.shape == "circle") {
    auto& col = n.AddComponent<engine::CircleCollider2D>();
    col.offset = c.offset;
    col.radius = c.radius;
  } else if (c.shape == "box") {
    auto& col = n.AddComponent<engine::BoxCollider2D>();
    col.offset = c.offset;
    col.size = c.size;
  } else if (c.shape == "polygon") {
    auto& col = n.AddComponent<engine::PolygonCollider2D>();
    col.offset = c.offset;
    col.points = c.points;
  }
  return n;
}

// Rows [rowBegin, rowEnd) of a ground of w × h pixels, every patch over them in order: bands
// of rows paint alike whatever else is painted beside them.
void PaintRows(const Backdrop& backdrop, float pixelsPerUnit, int w, int h, int rowBegin, int rowEnd, std::vector<float>& rgb) {
  const engine::Rect& r = backdrop.rect;
  const float pixel = 1 / pixelsPerUnit;
  for (const GroundPatch& patch : backdrop.patches) {
    const engine::Rect b = PatchBounds(patch);
    // Pixel columns the patch may touch, cut to the picture. The extra column on the right makes
    // up for the cast rounding down.
    const int x0 = std::max(0, static_cast<int>((b.x - r.x) * pixelsPerUnit));
    const int x1 = std::min(w - 1, static_cast<int>((b.xMax() - r.x) * pixelsPerUnit) + 1);
    // Rows from the top of the picture, so the highest world y comes first.
    const int y0 = std::max(rowBegin, static_cast<int>((r.yMax() - b.yMax()) * pixelsPerUnit));
    // The row range is also cut to this band, which keeps a thread from writing rows that belong
    // to another.
    const int y1 = std::min({h - 1, rowEnd - 1, static_cast<int>((r.yMax() - b.y) * pixelsPerUnit) + 1});
    if (y0 > y1 || x0 > x1) continue;
    // At least one pixel of softness smooths the edge of a patch without feather and keeps the two
    // edges passed to Smooth apart.
    const float soft = std::max(patch.feather, pixel);
    // An empty `near` means that each pixel asks EdgeDistance. A path of a single point goes that
    // way too, since PathDistances walks segments.
    const std::vector<float> near = patch.shape == "path" && patch.points.size() > 1
                                        ? PathDistances(patch, r, pixelsPerUnit, x0, x1, y0, y1, soft)
                                        : std::vector<float>{};
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // Samples at the pixel's centre, the same position PathDistances uses, so both routes
        // agree.
        const Vec2 p{r.x + (x + 0.5f) * pixel, r.yMax() - (y + 0.5f) * pixel};
        const float d = near.empty() ? EdgeDistance(patch, p) : near[static_cast<std::size_t>((y - y0) * (x1 - x0 + 1) + (x - x0))];
        if (d > soft / 2) continue;
        // The soft band straddles the edge: with a feather of 0.4, a distance of -0.2 gives the
        // patch's full alpha, 0 gives half and 0.2 gives none.
        const float a = patch.color.a * (1 - Smooth(-soft / 2, soft / 2, d));
        // Holds the result of the earlier patches, so changing the list order changes the picture
        // where patches overlap.
        float* c = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        c[0] += (patch.color.r - c[0]) * a;
        c[1] += (patch.color.g - c[1]) * a;
        c[2] += (patch.color.b - c[2]) * a;
      }
    }
  }
}

}  // namespace

engine::Bitmap PaintGround(const Backdrop& backdrop, float pixelsPerUnit, int threads) {
  const engine::Rect& r = backdrop.rect;
  // A tiny or empty rectangle still yields one pixel each way.
  const int w = std::max(1, static_cast<int>(std::lround(r.width * pixelsPerUnit)));
  const int h = std::max(1, static_cast<int>(std::lround(r.height * pixelsPerUnit)));
  std::vector<float> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = backdrop.groundColor.r, rgb[i + 1] = backdrop.groundColor.g, rgb[i + 2] = backdrop.groundColor.b;
  }
  // A map's first opening waits for its ground: bands of rows paint on a few threads.
  constexpr int kRowsPerBand = 64, kMostThreads = 4;
  // The standard library may report 0 when it cannot tell the number of threads, hence the minimum
  // of 1.
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // An explicit count is limited to one band per row. Otherwise 200 rows give 200 / 64 = 3 bands
  // if the machine has that many threads, and 40 rows give 0, raised to 1.
  const int bands = threads > 0 ? std::min(threads, h) : std::clamp(h / kRowsPerBand, 1, std::min(hardware, kMostThreads));
  std::vector<std::thread> helpers;
  // Neighbouring bands share a boundary, so no row is missed or painted twice: 100 rows in 3 bands
  // split at 33 and 66. `band` is captured by value because the loop changes it while helpers run.
  for (int band = 1; band < bands; ++band)
    helpers.emplace_back([&, band] { PaintRows(backdrop, pixelsPerUnit, w, h, h * band / bands, h * (band + 1) / bands, rgb); });
  PaintRows(backdrop, pixelsPerUnit, w, h, 0, h / bands, rgb);
  // The helpers hold references to `rgb` and other locals, so all must finish before the buffer is
  // read or this function returns.
  for (std::thread& t : helpers) t.join();
  engine::Bitmap out(w, h);
  for (std::size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = engine::Argb(255, Channel(rgb[i * 3]), Channel(rgb[i * 3 + 1]), Channel(rgb[i * 3 + 2]));
  return out;
}

std::vector<std::string> MapPictureNames(const MapDocument& map, const ItemGroupInfo* kinds) {
  std::vector<std::string> names;
  for (const DrawerDoc& d : map.scenery) names.push_back(d.picture);
  for (const CloudsDoc& c : map.clouds) {
    for (const DrawerDoc* d : {&c.cloud1, &c.cloud2, &c.cloud3}) names.push_back(d->picture);
    for (const DrawerDoc& d : c.otherCloud) names.push_back(d.picture);
  }
  for (const PointDoc& p : map.allPoints) {
    // Points without a kind and items already found draw nothing, so their pictures are not
    // requested.
    if (p.itemInfo.itemGroup == ItemGroup::NONE || p.itemInfo.isFound) continue;
    names.push_back(p.placed);
    if (!kinds) continue;
    const ItemGroupInfoStruct& kind = kinds->GetInfo(p.itemInfo.itemGroup);
    names.push_back(kind.itemSprite);
    names.push_back(kind.itemUI);
  }
  return names;
}

engine::Node& BuildMapNodes(const MapDocument& map, engine::Node& parent, const MapBuildOptions& options) {
  engine::Node& root = parent.AddChild(map.lvName);

  engine::Node& backdrop = root.AddChild("Backdrop");
  const engine::Rect& r = map.backdrop.rect;
  backdrop.localPosition = {r.center().x, r.center().y, 0};
  // A node has one layer but layerMap is a mask, so the lowest set bit is used: a mask of binary
  // 1100 gives layer 2. An empty mask leaves the node's layer alone.
  for (int bit = 0; bit < 32; ++bit) {
    if (map.layerMap & (1u << bit)) {
      backdrop.layer = bit;
      break;
    }
  }
  // Captures locals by reference, so it must run before BuildMapNodes returns.
  auto makeGround = [&] {
    auto& ground = backdrop.AddComponent<engine::SpriteRenderer>();
    // The same ground paints the same picture, so a replayed map reuses it.
    uint64_t h = 1469598103934665603ull;
    // Values are mixed in thousandths, so 1.2341 and 1.2344 count as the same.
    auto mix = [&](float v) { h = (h ^ static_cast<uint64_t>(std::lround(v * 1000))) * 1099511628211ull; };
    for (const GroundPatch& p : map.backdrop.patches) {
      mix(p.center.x), mix(p.center.y), mix(p.size.x), mix(p.color.r), mix(p.width);
      for (Vec2 q : p.points) mix(q.x), mix(q.y);
    }
    mix(r.width), mix(r.height), mix(options.groundPixelsPerUnit);
    // A ground picture named by the document is used as it is. A painted one gets a name made of
    // the level's name and the hash.
    const std::string name = map.backdrop.groundPicture.empty() ? "ground:" + map.lvName + ":" + std::to_string(h) : map.backdrop.groundPicture;
    if (!map.backdrop.groundPicture.empty()) {
      ground.picture = engine::Pictures().Get(name);
    } else {
      ground.picture = GameContent::Current().Ground(name, map.backdrop, options.groundPixelsPerUnit);
    }
    ground.size = {r.width, r.height};
    ground.sortingLayer = map.backdrop.sortingLayer;
    ground.sortingOrder = map.backdrop.sortingOrder;
    // Thin in z and on a layer from layerMap: MapManager casts its compass ray along z with that
    // mask.
    auto& box = backdrop.AddComponent<engine::BoxCollider>();
    box.size = {r.width, r.height, 0.1f};
  };

  // The map's pictures made together (the items' too, where the points place their own):
  // vector pictures rasterise on a few threads while the ground is painted, so a map opens
  // as fast as the font made them.
  engine::Pictures().Preload(MapPictureNames(map, options.kinds), makeGround);

  engine::Node& scenery = root.AddChild("Scenery");
  for (const DrawerDoc& d : map.scenery) Drawer(d, scenery);

  engine::Node& points = root.AddChild("Points");
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    const PointDoc& p = map.allPoints[i];
    // AttachMapComponents rebuilds this name from the id or index, so both places must change
    // together.
    engine::Node& n = points.AddChild(p.itemInfo.id.empty() ? "point" + std::to_string(i) : p.itemInfo.id);
    n.localPosition = {p.position.x, p.position.y, 0};
    n.localRotation = p.rotation;
    n.localScale = {p.scale.x, p.scale.y, 1};
    // The point's node already exists here, so a point without a visual can still be found by
    // name.
    if (!options.itemVisuals || p.itemInfo.itemGroup == ItemGroup::NONE || p.itemInfo.isFound) continue;
    std::string picture = p.placed;
    if (picture.empty() && options.kinds) picture = options.kinds->GetInfo(p.itemInfo.itemGroup).itemSprite;
    if (picture.empty()) continue;
    engine::Node& item = n.AddChild("item");
    auto& s = item.AddComponent<engine::SpriteRenderer>();
    s.SetPicture(picture);
    s.size = p.size;
    s.sortingLayer = p.sortingLayer;
    // A layer of 0 on the item means unset, and the point's own sorting order applies.
    s.sortingOrder = p.itemInfo.layer != 0 ? p.itemInfo.layer : p.sortingOrder;
    if (p.collider.shape == "circle") {
      auto& c = item.AddComponent<engine::CircleCollider2D>();
      c.offset = p.collider.offset;
      c.radius = p.collider.radius;
    } else if (p.collider.shape == "box") {
      auto& c = item.AddComponent<engine::BoxCollider2D>();
      c.offset = p.collider.offset;
      c.size = p.collider.size;
    }
  }

  engine::Node& clouds = root.AddChild("Clouds");
  for (std::size_t k = 0; k < map.clouds.size(); ++k) {
    engine::Node& area = clouds.AddChild("Clouds" + std::to_string(k));
    const CloudsDoc& c = map.clouds[k];
    for (const DrawerDoc* d : {&c.cloud1, &c.cloud2, &c.cloud3}) {
      // Works on a copy, because the map is const and the three main clouds need fixed names
      // whatever the document calls them.
      DrawerDoc named = *d;
      named.name = d == &c.cloud1 ? "cloud1" : d == &c.cloud2 ? "cloud2" : "cloud3";
      Drawer(named, area);
    }
    for (const DrawerDoc& d : c.otherCloud) Drawer(d, area);
    // Hidden clouds are still built, so an area can be shown later by activating its node.
    area.SetActive(options.clouds);
  }

  if (map.HasClampSpecial()) {
    engine::Node& frame = root.AddChild("clampSpecial");
    const engine::Rect& f = map.clampSpecial;
    frame.localPosition = {f.center().x, f.center().y, 0};
    auto& s = frame.AddComponent<engine::SpriteRenderer>();
    s.picture = engine::Pictures().white();
    s.size = {f.width, f.height};
    s.color = {1, 1, 1, 0};  // its bounds are the framing; nothing shows
  }
  return root;
}
