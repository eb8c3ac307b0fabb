/*
 * Paints a map's ground as a list of coloured patches and stands emoji drawers on it, writing both
 * into one MapDocument. Roads, water, decks, paving, beaches and fields also leave a region
 * behind, and later steps query those regions to decide where a tree, boat or tuft may stand.
 * Ground features therefore have to be laid before the zones, clutter and texture that avoid them.
 * Patches are appended in painting order, so later ones cover earlier ones, while shadows wait in
 * their own list until FinishGround. Random choices draw from one shared generator, so adding,
 * removing or reordering a draw changes everything generated after it.
 */
#include "tools/GenerateScene.h"

#include <algorithm>
#include <cmath>

#include "tools/KindCatalogue.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Width over height, 1.0625, so a drawer of height 2 is taken as 2.125 wide for its shadow and its
// anchor.
constexpr float kCellWidth = 136.f / 128.f;  // an emoji cell, one unit tall
// One above the backdrop, which Ground puts on layer 0.
constexpr int32_t kSceneryLayer = 1;

// A factor above 1 lightens and one below 1 darkens. Channels are clamped to 0..1 and alpha is
// left alone.
Color Shade(Color c, float f) { return {engine::Clamp01(c.r * f), engine::Clamp01(c.g * f), engine::Clamp01(c.b * f), c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Alpha comes from the first colour and is not blended.
Color Mix(Color a, Color b, float t) { return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), a.a}; }

// Ground is painted at a few dozen pixels a unit: hundredths are plenty, and the map files
// stay small with thousands of texture patches.
// Dividing by the scale gives the float nearest the rounded figure, which prints short.
float Round(float v, float scale) { return std::round(v * scale) / scale; }
Vec2 Round(Vec2 v) { return {Round(v.x, 100), Round(v.y, 100)}; }

// The precision differs by field: tenths of a degree for rotation, steps of 0.005 for width and
// feather, 0.002 for colour channels. Hundredths would spoil the finest strokes, since a tuft's
// feather of 0.015 falls between two of them.
GroundPatch Rounded(GroundPatch p) {
  p.center = Round(p.center);
  p.size = Round(p.size);
  p.rotation = Round(p.rotation, 10);
  for (Vec2& q : p.points) q = Round(q);
  p.width = Round(p.width, 200);
  p.feather = Round(p.feather, 200);
  p.color = {Round(p.color.r, 500), Round(p.color.g, 500), Round(p.color.b, 500), Round(p.color.a, 100)};
  return p;
}

// Projects p on the line through a and b and clamps the foot to the segment. For a (0,0), b (4,0)
// and p (6,0), t is 24 / 16 = 1.5, clamped to 1, so the distance is 2. A segment of no length uses
// t = 0, which measures to a and avoids dividing by zero.
float SegmentDistance(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? engine::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
  return (p - (a + ab * t)).Length();
}

// The modulo joins the last point to the first, so callers must not repeat the first point. The
// result has no sign; Region::Contains adds it. An empty outline gives 1e9.
float OutlineDistance(const std::vector<Vec2>& outline, Vec2 p) {
  float best = 1e9f;
  for (std::size_t i = 0; i < outline.size(); ++i) best = std::min(best, SegmentDistance(outline[i], outline[(i + 1) % outline.size()], p));
  return best;
}

}  // namespace

// Xor, then multiply, byte by byte, wrapping at 64 bits. Reading bytes as unsigned char keeps the
// result the same whether plain char is signed or not, which matters for UTF-8 glyphs. Empty text
// returns the start value.
uint64_t Hash(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A Catmull-Rom spline, so the curve passes through the control points themselves. Each span
// between p1 and p2 takes its bend from the neighbours p0 and p3; at both ends the missing
// neighbour is replaced by the end point. Fewer than three points come back unchanged. The step is
// a divisor and must be above zero.
std::vector<Vec2> SmoothLine(const std::vector<Vec2>& control, float step) {
  if (control.size() < 3) return control;
  std::vector<Vec2> out;
  for (std::size_t i = 0; i + 1 < control.size(); ++i) {
    const Vec2 p0 = control[i == 0 ? 0 : i - 1], p1 = control[i], p2 = control[i + 1], p3 = control[std::min(i + 2, control.size() - 1)];
    // Truncation makes pieces a little longer than the step: a chord of 5 with step 2 gives 2
    // pieces of about 2.5. The minimum of 1 keeps the start of a span shorter than the step.
    const int n = std::max(1, static_cast<int>((p2 - p1).Length() / step));
    for (int k = 0; k < n; ++k) {
      const float t = static_cast<float>(k) / n, t2 = t * t, t3 = t2 * t;
      auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
      };
      out.push_back({axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  // Spans emit their start but not their end, so the last control point has to be added here.
  out.push_back(control.back());
  return out;
}

// Unlike OutlineDistance, the line stays open. A single point is measured directly, and an empty
// line gives 1e9, which puts it out of reach of any ordinary width.
float LineDistance(const std::vector<Vec2>& line, Vec2 p) {
  if (line.size() == 1) return (line[0] - p).Length();
  float best = 1e9f;
  for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(line[i - 1], line[i], p));
  return best;
}

// Even-odd rule: counts the edges crossed by a ray from p towards larger x, an odd count meaning
// inside. The direction in which the outline runs does not matter.
bool InPolygon(const std::vector<Vec2>& outline, Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Vec2 a = outline[i], b = outline[j];
    // Comparing one end with > on both sides counts a shared corner once rather than twice. It
    // also skips level edges, so b.y - a.y is not zero in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Visits points at equal distances along the whole line, passing the point and the unit direction
// of its segment. The step must be above zero or the inner loop does not end.
void WalkLine(const std::vector<Vec2>& line, float step, const std::function<void(Vec2, Vec2)>& visit) {
  float carry = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Vec2 d = line[i] - line[i - 1];
    const float len = d.Length();
    // Repeated points have no direction. Skipping them leaves the carry as it was, so the spacing
    // survives.
    if (len <= 0) continue;
    const Vec2 dir = d * (1 / len);
    for (float t = carry; t < len; t += step) visit(line[i - 1] + dir * t, dir);
    // The distance into the next segment at which the next visit is due. With step 1 and segments
    // of 2.5 and 2, visits fall at 0, 1 and 2; the carry is fmod(-2.5, 1) = -0.5, raised to 0.5,
    // so the next visit is 0.5 into the second segment, 3 from the start.
    carry = std::fmod(carry - len, step);
    if (carry < 0) carry += step;
  }
}

// A positive grow widens the region and a negative one shrinks it, which is how callers ask for a
// margin around or within it.
bool Region::Contains(Vec2 p, float grow) const {
  switch (shape) {
    case Shape::Ellipse: {
      // Adds grow to both radii, so radius plus grow must not reach zero. The margin is exact on
      // the axes and approximate between them.
      const float dx = (p.x - center.x) / (radius.x + grow), dy = (p.y - center.y) / (radius.y + grow);
      return dx * dx + dy * dy <= 1;
    }
    case Shape::Polygon:
    case Shape::Outside: {
      const bool inside = InPolygon(points, p);
      // Negative inside the outline, positive outside. A point 0.5 inside has -0.5: a Polygon
      // still holds it with grow -0.3, while Outside, which flips the sign, holds it only once
      // grow reaches 0.5.
      const float signedDistance = (inside ? -1.f : 1.f) * OutlineDistance(points, p);
      return shape == Shape::Polygon ? signedDistance <= grow : -signedDistance <= grow;
    }
    case Shape::Stroke: return LineDistance(points, p) <= halfWidth + grow;
  }
  return false;
}

SceneBuilder::SceneBuilder(MapDocument& map, const ThemeStyle& style, Rng& rng, Rect rect, bool city)
    : map_(map), style_(style), rng_(rng), rect_(rect), city_(city) {}

// Dry regions are asked first and win, so a deck over the sea counts as land. Their margin is
// fixed at 0.1 whatever grow is. A negative grow asks for water at some distance from its edge, as
// Boats does.
bool SceneBuilder::InWater(Vec2 p, float grow) const {
  for (const Region& d : dry_)
    if (d.Contains(p, 0.1f)) return false;
  for (const Region& w : water_)
    if (w.Contains(p, grow)) return true;
  return false;
}

// Samples the four corners and the centre of an unrotated box, not the area between them; size is
// the full width and height.
bool SceneBuilder::Dry(Vec2 c, Vec2 size) const {
  for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{0, 0}})
    if (InWater({c.x + corner.x * size.x / 2, c.y + corner.y * size.y / 2})) return false;
  return true;
}

bool SceneBuilder::OnRoad(Vec2 p, float grow) const {
  for (const Region& r : roads_)
    if (r.Contains(p, grow)) return true;
  return false;
}

// Crop fields count as paved too, which keeps Texture from sowing tufts among the furrows.
bool SceneBuilder::Paved(Vec2 p) const {
  for (const Region& r : paved_)
    if (r.Contains(p)) return true;
  for (const Rect& f : fields_)
    if (f.Contains(p)) return true;
  return false;
}

// The base is the foot of the thing, and the drawer's position is its centre: a foot at y 3 and a
// final height of 1 give 3.5. The returned reference points at the newest scenery entry, so
// callers finish changing it before they call Place again, which may move the entries.
DrawerDoc& SceneBuilder::Place(const std::string& glyph, Vec2 base, float height, const std::string& name, bool shadow, bool anchor,
                               bool onWater) {
  // Hundredths, as the ground: nobody sees the difference and the files stay lean.
  base = Round(base);
  const float s = Round(height * Depth(base.y), 100);
  DrawerDoc d;
  d.name = name;
  d.picture = EmojiPictureName(glyph);
  d.position = Round(Vec2{base.x, base.y + s / 2});
  // A negative x scale mirrors the picture. The draw is made even for the names reset on the next
  // line, so their random sequence runs the same as for others.
  d.scale = {rng_.Chance(0.5f) ? s : -s, s};
  if (name.find("house") != std::string::npos || name.find("landmark") != std::string::npos) d.scale.x = s;
  d.sortingLayer = kSceneryLayer;
  // Sorted by the foot, not the centre, so a tall tree and a small prop standing on the same line
  // get the same order.
  d.sortingOrder = OrderAt(base.y);
  map_.scenery.push_back(d);
  // Things of at most 0.45 cast no shadow even when one is asked for.
  if (shadow && s > 0.45f) {
    // The light comes from the upper left: shadows fall a little to the right.
    GroundPatch p;
    p.shape = "ellipse";
    p.center = {base.x + s * 0.12f, base.y + s * 0.05f};
    p.size = {s * kCellWidth * 0.95f, s * 0.28f};
    p.feather = s * 0.16f;
    p.color = {0.05f, 0.08f, 0.04f, onWater ? 0.12f : 0.24f};
    // Held back rather than painted now, because ground painted later would cover it.
    shadows_.push_back(p);
  }
  // Matches the exact name, so LandmarkIn finds only drawers placed as landmark.
  if (name == "landmark") landmarks_.emplace_back(base, glyph);
  // Centre and half extents, from which Clutter works back to the foot.
  if (anchor) anchors_.push_back({d.position, {s * kCellWidth / 2, s / 2}, d.sortingOrder, onWater});
  return map_.scenery.back();
}

// Size is the full width and height, whereas Region keeps radii: a pond of radius 2 is painted
// with size 4.
GroundPatch SceneBuilder::Ellipse(Vec2 c, Vec2 size, Color color, float feather, float rotation) {
  GroundPatch p;
  p.shape = "ellipse";
  p.center = c;
  p.size = size;
  p.rotation = rotation;
  p.color = color;
  p.feather = feather;
  return p;
}

GroundPatch SceneBuilder::RectPatch(Vec2 c, Vec2 size, Color color, float feather, float rotation) {
  GroundPatch p = Ellipse(c, size, color, feather, rotation);
  p.shape = "rect";
  return p;
}

GroundPatch SceneBuilder::Path(std::vector<Vec2> points, float width, Color color, float feather) {
  GroundPatch p;
  p.shape = "path";
  p.points = std::move(points);
  p.width = width;
  p.color = color;
  p.feather = feather;
  return p;
}

GroundPatch SceneBuilder::Polygon(std::vector<Vec2> points, Color color, float feather) {
  GroundPatch p;
  p.shape = "polygon";
  p.points = std::move(points);
  p.color = color;
  p.feather = feather;
  return p;
}

// Belongs before other painting, as its large blotches would otherwise lie over roads and water.
void SceneBuilder::Ground() {
  map_.backdrop.rect = rect_;
  map_.backdrop.groundColor = style_.ground;
  map_.backdrop.sortingLayer = 0;
  for (int i = 0; i < 26; ++i) {
    const Vec2 c{rng_.Float(rect_.x, rect_.xMax()), rng_.Float(rect_.y, rect_.yMax())};
    const Color color = rng_.Chance(0.5f) ? style_.groundLight : style_.groundDark;
    Patch(Ellipse(c, {rng_.Float(4, 10), rng_.Float(2.5f, 6)}, WithAlpha(color, rng_.Float(0.35f, 0.7f)), 1.6f, rng_.Float(-30, 30)));
  }
}

// The wider, darker border goes down first so that the surface leaves only a rim of it showing,
// 0.275 on each side. Pebbles, dashes and worn spots follow on top.
void SceneBuilder::Road(const std::vector<Vec2>& line, float width, const std::string& label) {
  const Color surface = city_ && label == "road" ? Shade(style_.path, 1.0f) : style_.path;
  Patch(Path(line, width + 0.55f, WithAlpha(Shade(surface, 0.72f), 0.75f), 0.35f));
  GroundPatch top = Path(line, width, surface, 0.12f);
  top.label = label;
  Patch(top);
  // The edges: pebbles and worn patches on a path, kerb stones and a dashed middle in a city.
  const bool street = city_ && label == "road";
  WalkLine(line, street ? 1.3f : 1.1f, [&](Vec2 p, Vec2 dir) {
    const Vec2 normal{-dir.y, dir.x};
    if (street) {
      // Dashes are 0.6 long and start every 1.3, leaving gaps of 0.7.
      Patch(Path({p - dir * 0.3f, p + dir * 0.3f}, 0.09f, WithAlpha({0.95f, 0.93f, 0.82f, 1}, 0.8f), 0.02f));
      return;
    }
    const float side = rng_.Chance(0.5f) ? -1.f : 1.f;
    // Straddles the edge: on a road 2 wide, pebbles lie between 0.95 and 1.12 from the middle.
    const Vec2 at = p + normal * (side * (width / 2 + rng_.Float(-0.05f, 0.12f)));
    Patch(Ellipse(at, {rng_.Float(0.14f, 0.26f), rng_.Float(0.08f, 0.14f)}, WithAlpha(Shade(surface, 0.62f), 0.7f), 0.04f,
                  rng_.Float(-40, 40)));
    if (rng_.Chance(0.35f))
      Patch(Ellipse(p + normal * rng_.Float(-width / 4, width / 4), {rng_.Float(0.4f, 0.8f), rng_.Float(0.2f, 0.35f)},
                    WithAlpha(Shade(surface, 1.08f), 0.5f), 0.15f));
  });
  Region r;
  r.shape = Region::Shape::Stroke;
  r.points = line;
  // Slightly wider than the painted surface, so OnRoad also covers the verge: a road 2 wide blocks
  // 1.15 to each side.
  r.halfWidth = width / 2 + 0.15f;
  roads_.push_back(std::move(r));
}

void SceneBuilder::Traffic(const std::vector<Vec2>& line, float spacing) {
  const std::vector<std::string> road = city_ || style_.theme == "LD_" ? std::vector<std::string>{"🚕", "🚗", "🚌", "🚲", "🛵"}
                                                                       : std::vector<std::string>{"🚲", "🐕", "🛒", "🚶", "🐈"};
  // The random factor is drawn once for the line, so spacing varies between roads but is even
  // along one.
  WalkLine(line, spacing * rng_.Float(0.8f, 1.2f), [&](Vec2 p, Vec2) {
    if (rect_.Contains(p) && !InWater(p) && rng_.Chance(0.8f)) Place(rng_.Pick(road), {p.x, p.y - 0.3f}, rng_.Float(0.8f, 1.05f), "traffic");
  });
}

// Three strokes from wide to narrow: a bank reaching 0.7 beyond the water on each side, the water,
// and a darker middle over 45% of the width.
void SceneBuilder::River(const std::vector<Vec2>& line, float width, const std::string& label) {
  Patch(Path(line, width + 1.4f, Shade(style_.shore, 0.92f), 0.6f));
  GroundPatch water = Path(line, width, style_.water, 0.3f);
  water.label = label;
  Patch(water);
  Patch(Path(line, width * 0.45f, WithAlpha(Shade(style_.water, 0.86f), 0.8f), 0.5f));
  WalkLine(line, 1.7f, [&](Vec2 p, Vec2 dir) {
    const Vec2 normal{-dir.y, dir.x};
    // At most 0.3 of the width from the middle, so the light strokes stay clear of the banks.
    const Vec2 at = p + normal * rng_.Float(-width * 0.3f, width * 0.3f);
    Patch(Path({at - dir * 0.4f, at + dir * 0.4f}, 0.07f, WithAlpha({1, 1, 1, 1}, 0.45f), 0.03f));
  });
  Region r;
  r.shape = Region::Shape::Stroke;
  r.points = line;
  // Covers the water without its bank, so reeds and trees may stand on the bank.
  r.halfWidth = width / 2;
  water_.push_back(std::move(r));
}

// Scatters tries over the whole map and keeps those at least 0.6 within the water, so the number
// of glints grows with the water's share of the map and stays at or below tries.
void SceneBuilder::Glints(const Region& water, int tries) {
  for (int i = 0; i < tries; ++i) {
    const Vec2 p{rng_.Float(rect_.x, rect_.xMax()), rng_.Float(rect_.y, rect_.yMax())};
    if (!water.Contains(p, -0.6f)) continue;
    const float len = rng_.Float(0.5f, 1.2f);
    Patch(Path({{p.x - len / 2, p.y}, {p.x + len / 2, p.y + 0.05f}}, 0.07f, WithAlpha({1, 1, 1, 1}, 0.5f), 0.03f));
  }
}

// Seaward should have length 1, since it is multiplied by distances in units; the coast needs at
// least one point.
void SceneBuilder::Coast(const std::vector<Vec2>& coast, Vec2 seaward, float shoreWidth, const std::string& shoreLabel) {
  // Each outline runs along the coast and closes far out to sea.
  auto outline = [&](float offset) {
    std::vector<Vec2> points;
    for (Vec2 p : coast) points.push_back(p + seaward * offset);
    // The far points are added last end first, so the outline returns without crossing itself.
    points.push_back(coast.back() + seaward * 80);
    points.push_back(coast.front() + seaward * 80);
    return points;
  };
  const std::vector<Vec2> sand = outline(-shoreWidth), water = outline(0);
  GroundPatch shore = Polygon(sand, style_.shore, 0.3f);
  shore.label = shoreLabel;
  Patch(shore);
  GroundPatch sea = Polygon(water, style_.water, 0.25f);
  sea.label = "sea";
  Patch(sea);
  Patch(Polygon(outline(2.5f), WithAlpha(Shade(style_.water, 0.85f), 0.7f), 2.4f));
  // This region runs from the inland edge of the sand out under the sea, so users of beaches_ must
  // test for water as well.
  beaches_.push_back({.shape = Region::Shape::Polygon, .points = sand});
  const Region w{.shape = Region::Shape::Polygon, .points = water};
  Glints(w, 50);
  water_.push_back(w);
}

// Covers the whole map, so it has to come before anything that should remain visible. The outline
// must have points, as their mean is taken below.
void SceneBuilder::IslandSea(const std::vector<Vec2>& outline, float shoreWidth, const std::string& shoreLabel) {
  // The whole map in water, the island painted back over it.
  GroundPatch sea = RectPatch(rect_.center(), {rect_.width + 2, rect_.height + 2}, style_.water, 0);
  sea.label = "sea";
  Patch(sea);
  Patch(Polygon(outline, Shade(style_.water, 1.12f), 1.8f));
  GroundPatch sand = Polygon(outline, style_.shore, 0.25f);
  sand.label = shoreLabel;
  Patch(sand);
  Vec2 mid{};
  for (Vec2 p : outline) mid = mid + p;
  mid = mid * (1.f / static_cast<float>(outline.size()));
  std::vector<Vec2> inner;
  for (Vec2 p : outline) {
    const Vec2 d = p - mid;
    const float len = std::max(0.01f, d.Length());
    // Pulls the point towards the mean by shoreWidth: at distance 10 with a shore of 2 the factor
    // is 0.8 and the point lands at 8. The shore must be narrower than the nearest point's
    // distance, or that point passes the middle and turns over.
    inner.push_back(mid + d * ((len - shoreWidth) / len));
  }
  Patch(Polygon(inner, style_.ground, 0.5f));
  // Everything beyond the inner outline, sea included; the ripples in Texture leave the sea out
  // with InWater.
  beaches_.push_back({.shape = Region::Shape::Outside, .points = inner});
  const Region w{.shape = Region::Shape::Outside, .points = outline};
  Glints(w, 70);
  water_.push_back(w);
}

// Direction may have any length above zero; only its heading is used, and length sets how far the
// deck runs from the root.
void SceneBuilder::Deck(Vec2 root, Vec2 direction, float length, float width, const std::string& label) {
  const float len = std::max(0.01f, direction.Length());
  const Vec2 dir = direction * (1 / len), normal{-dir.y, dir.x};
  const Vec2 end = root + dir * length;
  const Color wood{0.56f, 0.41f, 0.27f, 1};
  const Vec2 middle = root + dir * (length / 2);
  // The patch's long side is its y axis, so a deck pointing straight up, at 90 degrees, needs no
  // rotation and one pointing right needs -90.
  const float angle = std::atan2(dir.y, dir.x) / engine::Deg2Rad - 90;
  Patch(RectPatch(middle + Vec2{0.12f, -0.1f}, {width + 0.1f, length + 0.1f}, WithAlpha({0.05f, 0.08f, 0.15f, 1}, 0.3f), 0.25f, angle));
  GroundPatch deck = RectPatch(middle, {width, length}, wood, 0.03f, angle);
  deck.label = label;
  Patch(deck);
  for (float t = 0.3f; t < length - 0.1f; t += 0.42f) {
    const Vec2 c = root + dir * t;
    Patch(Path({c - normal * (width / 2 - 0.03f), c + normal * (width / 2 - 0.03f)}, 0.07f, WithAlpha(Shade(wood, 0.62f), 0.9f), 0.01f));
  }
  // Posts down both sides.
  for (float t = 0.2f; t < length; t += 1.2f)
    for (float side : {-1.f, 1.f})
      Patch(Ellipse(root + dir * t + normal * (side * width / 2), {0.16f, 0.16f}, Shade(wood, 0.45f), 0.02f));
  // Makes InWater answer false on the deck. As a stroke it has round ends that reach half a width
  // past the root and the tip.
  Region dry;
  dry.shape = Region::Shape::Stroke;
  dry.points = {root, end};
  dry.halfWidth = width / 2;
  dry_.push_back(std::move(dry));
}

void SceneBuilder::Square(Vec2 c, Vec2 size, bool round) {
  Patch(round ? Ellipse(c, size + Vec2{0.5f, 0.5f}, Shade(style_.plaza, 0.8f), 0.3f)
              : RectPatch(c, size + Vec2{0.5f, 0.5f}, Shade(style_.plaza, 0.8f), 0.3f));
  GroundPatch square = round ? Ellipse(c, size, style_.plaza, 0.1f) : RectPatch(c, size, style_.plaza, 0.1f);
  square.label = "square";
  Patch(square);
  Paving(c, size, round);
}

void SceneBuilder::Paving(Vec2 c, Vec2 size, bool round) {
  // Joints every so often, clipped to the square; a few stones lighter or darker than the rest.
  const float step = 0.8f;
  const Color joint = WithAlpha(Shade(style_.plaza, 0.78f), 0.55f);
  // Half the length of a joint at a given distance from the centre. In a round square of 8 by 4, a
  // joint 2.4 from the middle has u = 0.6, and 2 * sqrt(1 - 0.36) gives 1.6. Past the rim it is 0,
  // which spares the root a negative number.
  auto halfAt = [&](float along, float half, float otherHalf) {
    if (!round) return otherHalf;
    const float u = along / half;
    return u * u >= 1 ? 0.f : otherHalf * std::sqrt(1 - u * u);
  };
  for (float x = c.x - size.x / 2 + step; x < c.x + size.x / 2 - 0.1f; x += step) {
    const float h = halfAt(x - c.x, size.x / 2, size.y / 2) - 0.1f;
    // Drops the stubs that would remain near the rim of a round square.
    if (h > 0.2f) Patch(Path({{x, c.y - h}, {x, c.y + h}}, 0.05f, joint, 0.02f));
  }
  for (float y = c.y - size.y / 2 + step; y < c.y + size.y / 2 - 0.1f; y += step) {
    const float h = halfAt(y - c.y, size.y / 2, size.x / 2) - 0.1f;
    if (h > 0.2f) Patch(Path({{c.x - h, y}, {c.x + h, y}}, 0.05f, joint, 0.02f));
  }
  const int stones = static_cast<int>(size.x * size.y / 5);
  for (int i = 0; i < stones; ++i) {
    // Snaps the random spot to a cell of the step's size, counted from the centre, so stones do
    // not overlap by a fraction. Two draws may still hit the same cell.
    const float gx = std::floor(rng_.Float(-size.x / 2, size.x / 2) / step), gy = std::floor(rng_.Float(-size.y / 2, size.y / 2) / step);
    const Vec2 at{c.x + (gx + 0.5f) * step, c.y + (gy + 0.5f) * step};
    const float u = (at.x - c.x) / (size.x / 2), v = (at.y - c.y) / (size.y / 2);
    // Leaves out stones whose centre is near the rim, where their corners would stick out.
    if (round ? u * u + v * v > 0.8f : std::abs(u) > 0.9f || std::abs(v) > 0.9f) continue;
    Patch(RectPatch(at, {step - 0.1f, step - 0.1f}, WithAlpha(Shade(style_.plaza, rng_.Chance(0.5f) ? 1.08f : 0.92f), 0.7f), 0.03f));
  }
  Region r;
  r.shape = round ? Region::Shape::Ellipse : Region::Shape::Polygon;
  r.center = c;
  r.radius = size * 0.5f;
  if (!round)
    r.points = {{c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2},
                {c.x - size.x / 2, c.y + size.y / 2}};
  paved_.push_back(std::move(r));
}

// Spread is the reach to each side of the middle. Eight tries are allowed per boat, so 5 boats get
// 40; water too small for them gives fewer boats instead of an endless loop.
void SceneBuilder::Boats(Vec2 at, Vec2 spread, int count, const std::vector<std::string>& glyphs) {
  if (glyphs.empty()) return;
  for (int i = 0, tries = 0; i < count && tries < count * 8; ++tries) {
    const Vec2 p{at.x + rng_.Float(-1, 1) * spread.x, at.y + rng_.Float(-1, 1) * spread.y};
    if (!rect_.Contains(p) || !InWater(p, -0.5f)) continue;
    DrawerDoc& d = Place(rng_.Pick(glyphs), p, rng_.Float(0.8f, 1.3f), "boat", true, true, true);
    // Renamed only after Place, which has already used the name boat for its own decisions.
    d.name = "boatBob";
    d.animated = true;
    d.bob = 0.05f;
    d.swayDegrees = 2;
    d.period = rng_.Float(2, 3.5f);
    d.phase = rng_.Float();
    ++i;
  }
}

// The offset is measured from the line itself, so along a river it should be at least half the
// width; spots in the water are dropped, not moved.
void SceneBuilder::Shore(const std::vector<Vec2>& line, float offset, float step, const std::vector<std::string>& glyphs) {
  if (glyphs.empty()) return;
  WalkLine(line, step, [&](Vec2 p, Vec2 dir) {
    const Vec2 normal{-dir.y, dir.x};
    const float side = rng_.Chance(0.5f) ? -1.f : 1.f;
    const Vec2 at = p + normal * (side * (offset + rng_.Float(0, 0.5f)));
    if (rect_.Contains(at) && !InWater(at, 0.05f) && !OnRoad(at)) Place(rng_.Pick(glyphs), at, rng_.Float(0.45f, 0.7f), "reed", false);
  });
}

// Random period and phase keep neighbouring trees from swinging in step.
void SceneBuilder::Sway(DrawerDoc& tree) {
  tree.name = "treeSway";
  tree.animated = true;
  tree.swayDegrees = rng_.Float(2, 4);
  tree.period = rng_.Float(2.5f, 4);
  tree.phase = rng_.Float();
}

void SceneBuilder::TreeLine(const std::vector<Vec2>& line, float step, const std::vector<std::string>& trees) {
  WalkLine(line, step, [&](Vec2 p, Vec2 dir) {
    const Vec2 normal{-dir.y, dir.x};
    const Vec2 at = p + normal * rng_.Float(-0.6f, 0.6f) + dir * rng_.Float(-0.3f, 0.3f);
    if (!rect_.Contains(at) || !Open(at, 0.5f)) return;
    DrawerDoc& tree = Place(rng_.Pick(trees), at, rng_.Float(1.6f, 2.3f), "tree");
    if (rng_.Chance(0.3f)) Sway(tree);
  });
}

// Allows a landmark twice per zone and not twice in a row. The last one is kept in the builder, so
// the rule also holds from one zone to the next. After eight failed draws a tree stands in, which
// covers a zone with very few landmarks.
std::string SceneBuilder::Landmark(const ZoneRecipe& z, std::map<std::string, int>& used) {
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

// The first landmark placed within the box, or an empty string when there is none.
std::string SceneBuilder::LandmarkIn(const Rect& box) const {
  for (const auto& [at, glyph] : landmarks_)
    if (box.Contains(at)) return glyph;
  return {};
}

// Lays the zone's ground first, so that its water and field are known, then places from the back
// row to the fence. Each placement tests the spot and is dropped when it fails, so the counts
// below are upper limits.
void SceneBuilder::Zone(const ZoneRecipe& z, Rect box, bool backToEdge, bool ownWater) {
  const Vec2 c = box.center();
  // Soft blotches of a lighter or darker ground about the zone, from 2 × 1 units up to `largest`.
  const auto blotches = [&](int count, Vec2 largest, engine::Color color, float feather) {
    for (int i = 0; i < count; ++i) {
      const Vec2 at{c.x + rng_.Float(-0.4f, 0.4f) * box.width, c.y + rng_.Float(-0.35f, 0.35f) * box.height};
      const Vec2 size{rng_.Float(2, largest.x), rng_.Float(1, largest.y)};
      if (Dry(at, size)) Patch(Ellipse(at, size, color, feather));
    }
  };
  std::map<std::string, int> used;
  ZoneGround ground = z.ground;
  // Without water of its own, a pond or beach zone gets the grass treatment.
  if (!ownWater && (ground == ZoneGround::Pond || ground == ZoneGround::Beach)) ground = ZoneGround::Grass;
  std::vector<Region> zoneWater;
  switch (ground) {
    case ZoneGround::Pond:
    case ZoneGround::Beach: {
      const Vec2 r{box.width * rng_.Float(0.26f, 0.34f), box.height * rng_.Float(0.18f, 0.24f)};
      const Vec2 at{c.x + rng_.Float(-1, 1), c.y + rng_.Float(-0.8f, 0.4f)};
      // Tests a circle of the larger radius around the centre, and before anything is painted or
      // recorded, so a refused pond leaves no trace.
      if (OnRoad(at, std::max(r.x, r.y))) break;  // no room between the roads: plain ground
      const bool beach = ground == ZoneGround::Beach;
      const float rim = beach ? 1.6f : 0.7f;
      GroundPatch shore = Ellipse(at, {2 * r.x + 2 * rim, 2 * r.y + 2 * rim}, beach ? style_.shore : Shade(style_.shore, 0.95f), 0.5f);
      if (beach) shore.label = "beach";
      Patch(shore);
      GroundPatch water = Ellipse(at, {2 * r.x, 2 * r.y}, style_.water, 0.25f);
      water.label = beach ? "lagoon" : "pond";
      Patch(water);
      Patch(Ellipse({at.x + 0.3f, at.y - 0.2f}, {1.3f * r.x, 1.1f * r.y}, Shade(style_.water, 0.85f), 0.8f));
      for (int i = 0; i < 4; ++i)
        Patch(Ellipse({at.x + rng_.Float(-r.x, r.x) * 0.6f, at.y + rng_.Float(-r.y, r.y) * 0.6f}, {rng_.Float(0.8f, 1.6f), 0.08f},
                      WithAlpha({1, 1, 1, 1}, 0.45f), 0.05f));
      Region pond;
      pond.center = at;
      pond.radius = r;
      water_.push_back(pond);
      zoneWater.push_back(pond);
      if (beach) {
        Region sand = pond;
        // Includes the pond itself, as the other beach regions include their sea.
        sand.radius = r + Vec2{rim, rim};
        beaches_.push_back(sand);
      }
      break;
    }
    case ZoneGround::Field: {
      const Vec2 size{box.width * 0.62f, box.height * 0.36f};
      const Vec2 at{c.x + rng_.Float(-0.8f, 0.8f), c.y - 0.6f};
      // A field that would touch water is left out whole, and no crops are planted then.
      if (!Dry(at, size)) break;
      GroundPatch field = RectPatch(at, size, style_.field, 0.3f);
      field.label = "field";
      Patch(field);
      for (float y = at.y - size.y / 2 + 0.4f; y < at.y + size.y / 2; y += 0.7f)
        Patch(Path({{at.x - size.x / 2 + 0.2f, y}, {at.x + size.x / 2 - 0.2f, y}}, 0.18f, Shade(style_.field, 0.75f), 0.05f));
      fields_.push_back({at.x - size.x / 2, at.y - size.y / 2, size.x, size.y});
      break;
    }
    case ZoneGround::Plaza: {
      const Vec2 size{box.width * 0.8f, box.height * 0.62f};
      if (!Dry({c.x, c.y + 0.3f}, size)) break;
      Patch(RectPatch({c.x, c.y + 0.3f}, size, style_.plaza, 0.4f));
      Paving({c.x, c.y + 0.3f}, size - Vec2{0.4f, 0.4f}, false);
      break;
    }
    case ZoneGround::Snow:
      blotches(6, {4, 2}, WithAlpha(style_.groundLight, 0.8f), 0.8f);
      break;
    case ZoneGround::Grass:
      blotches(5, {4.5f, 2.2f}, WithAlpha(style_.groundDark, 0.55f), 0.9f);
      break;
  }

  // The back row: landmarks with trees in the gaps.
  const float backBase = backToEdge ? box.yMax() - 3.6f : box.yMax() - 3.2f;
  // One slot for each 3.4 units of width, with at least two: a box 17 wide has 5.
  const int count = std::max(2, static_cast<int>(box.width / 3.4f));
  for (int i = 0; i < count; ++i) {
    const float x = box.x + (i + 0.5f) * box.width / count + rng_.Float(-0.4f, 0.4f);
    const float y = backBase + rng_.Float(-0.3f, 0.3f);
    // Tests the foot and a spot 1.5 above it, so the picture does not rise over a road or pond
    // right behind.
    if (!Open({x, y}, 0.9f) || !Open({x, y + 1.5f}, 0.6f)) continue;
    Place(Landmark(z, used), {x, y}, rng_.Float(2.8f, 3.4f), "landmark");
    // Half a slot to the right and a little further back, between this landmark and the next.
    const Vec2 t{x + box.width / count * 0.5f, y + 0.6f};
    if (rng_.Chance(0.7f) && Open(t, 0.6f)) Place(rng_.Pick(z.trees), t, rng_.Float(1.8f, 2.4f), "tree");
  }
  // Trees along the sides of the zone.
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? box.x + rng_.Float(0.4f, 1.2f) : box.xMax() - rng_.Float(0.4f, 1.2f);
    const float y = rng_.Float(box.y + 1, backBase - 1);
    if (!Open({x, y}, 0.6f)) continue;
    DrawerDoc& tree = Place(rng_.Pick(z.trees), {x, y}, rng_.Float(1.5f, 2.2f), "tree");
    if (rng_.Chance(0.4f)) Sway(tree);
  }
  // Clusters of props, each a small group of the same kind of thing.
  const int clusters = static_cast<int>(box.width * box.height / 30);
  for (int k = 0; k < clusters; ++k) {
    const Vec2 at{rng_.Float(box.x + 1.2f, box.xMax() - 1.2f), rng_.Float(box.y + 1.4f, backBase - 0.8f)};
    if (!Open(at, 0.4f)) continue;
    const std::string& glyph = rng_.Pick(z.props);
    const int n = rng_.Int(2, 4);
    for (int i = 0; i < n; ++i) {
      const Vec2 p{at.x + i * 0.9f + rng_.Float(-0.2f, 0.2f), at.y + rng_.Float(-0.35f, 0.35f)};
      // The first prop sets the kind; the others repeat it with 60% chance and otherwise draw
      // afresh, which may give the same kind again.
      if (Open(p, 0.2f) && box.Contains(p)) Place(i == 0 ? glyph : (rng_.Chance(0.6f) ? glyph : rng_.Pick(z.props)), p, rng_.Float(0.6f, 0.85f), "prop");
    }
  }
  // A grove in one back corner and a flower bed somewhere in front.
  {
    const float gx = rng_.Chance(0.5f) ? box.x + 1.6f : box.xMax() - 1.6f;
    for (int i = 0; i < 4; ++i) {
      const Vec2 p{gx + rng_.Float(-1.3f, 1.3f), backBase - rng_.Float(0.8f, 2.6f)};
      if (Open(p, 0.6f)) Place(rng_.Pick(z.trees), p, rng_.Float(1.4f, 2.0f), "tree");
    }
    const Vec2 bed{rng_.Float(box.x + 1.5f, box.xMax() - 1.5f), rng_.Float(box.y + 1.2f, box.y + box.height * 0.4f)};
    // One test with a wide margin stands for the whole bed, as the flowers are then placed without
    // tests of their own.
    if (Open(bed, 1.2f)) {
      Patch(Ellipse(bed, {2.6f, 1.1f}, WithAlpha(Shade(style_.groundDark, 0.8f), 0.7f), 0.3f));
      const std::string& flower = rng_.Pick(style_.clutter);
      for (int i = 0; i < 9; ++i)
        Place(flower, {bed.x + rng_.Float(-1.1f, 1.1f), bed.y + rng_.Float(-0.4f, 0.35f)}, rng_.Float(0.4f, 0.55f), "bed", false);
    }
  }
  // People and animals.
  for (int i = 0; i < 5; ++i) {
    const Vec2 p{rng_.Float(box.x + 0.8f, box.xMax() - 0.8f), rng_.Float(box.y + 1, backBase - 0.5f)};
    // Only water is refused, so people and animals may stand on roads and squares.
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
  // Boats and birds on the zone's own water, reeds and stones along its shore.
  for (const Region& e : zoneWater) {
    Boats(e.center, e.radius * 0.65f, 5, z.onWater);
    for (int i = 0; i < 16; ++i) {
      const engine::SinCos turn = engine::SinCosOf(rng_.Float(0, 6.28f));
      const float grow = rng_.Float(0.1f, 0.6f);
      // A random angle on the ellipse widened by 0.1 to 0.6, which puts reeds just outside the
      // waterline.
      const Vec2 p{e.center.x + (e.radius.x + grow) * turn.cos, e.center.y + (e.radius.y + grow) * turn.sin};
      if (!OnRoad(p)) Place(rng_.Pick(z.front), p, rng_.Float(0.45f, 0.7f), "reed", false);
    }
  }
  // Crops on the field.
  for (const Rect& f : fields_) {
    // fields_ gathers the fields of all zones so far; without this test the earlier ones would be
    // planted again.
    if (!box.Contains(f.center())) continue;
    for (float y = f.y + 0.4f; y < f.yMax() - 0.2f; y += 1.4f)
      for (float x = f.x + 0.5f; x < f.xMax() - 0.3f; x += rng_.Float(1.0f, 1.6f))
        if (Open({x, y})) Place(rng_.Pick(z.props), {x, y}, rng_.Float(0.6f, 0.85f), "crop", false);
  }
  // The front row: a fence or hedge along the zone's bottom edge with a gap or two.
  const float frontY = box.y + 0.5f;
  for (float x = box.x + 0.6f; x < box.xMax() - 0.4f; x += 0.95f) {
    // Leaves a gap at a quarter of the places, and wherever the spot is not open.
    if (rng_.Chance(0.25f) || !Open({x, frontY}, 0.2f)) continue;
    Place(rng_.Pick(z.front), {x, frontY + rng_.Float(-0.1f, 0.1f)}, rng_.Float(0.6f, 0.8f), "fence", false);
  }
}

// Density is tries per square unit: 40 by 30 at 0.5 makes 600. It belongs after the zones, since
// 60% of the tries gather around things already placed.
void SceneBuilder::Clutter(float density) {
  const int n = static_cast<int>(rect_.width * rect_.height * density);
  // Counted before the loop because clutter adds anchors too; the fixed count keeps new pieces
  // from clustering around each other.
  const std::size_t anchors = anchors_.size();
  for (int i = 0; i < n; ++i) {
    Vec2 p;
    if (anchors > 0 && rng_.Chance(0.6f)) {
      const Anchor& a = anchors_[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(anchors) - 1))];
      // Centre minus half height is the foot of the anchor, so pieces lie around its base, up to
      // 1.3 half widths to either side.
      p = {a.position.x + rng_.Float(-1.3f, 1.3f) * a.half.x, a.position.y - a.half.y + rng_.Float(-0.3f, 0.6f)};
    } else {
      p = {rng_.Float(rect_.x + 0.3f, rect_.xMax() - 0.3f), rng_.Float(rect_.y + 0.3f, rect_.yMax() - 0.3f)};
    }
    if (!rect_.Contains(p) || InWater(p, 0.1f)) continue;
    DrawerDoc& d = Place(rng_.Pick(style_.clutter), p, rng_.Float(0.32f, 0.55f), "clutter", false, true);
    d.rotation = Round(rng_.Float(-40, 40), 10);
  }
}

// Needs roads, water, paving and beaches already recorded, because it fills the ground they leave
// over.
void SceneBuilder::Texture() {
  // Tufts: two short blades, darker or lighter than the grass they stand in.
  const int tufts = static_cast<int>(rect_.width * rect_.height * 0.26f);
  const bool snow = style_.theme == "HPNY_";
  for (int i = 0; i < tufts; ++i) {
    const Vec2 p{rng_.Float(rect_.x + 0.2f, rect_.xMax() - 0.2f), rng_.Float(rect_.y + 0.2f, rect_.yMax() - 0.2f)};
    if (!Open(p, 0.25f) || Paved(p)) continue;
    bool sand = false;
    for (const Region& b : beaches_) sand = sand || b.Contains(p);
    if (sand) continue;
    const float h = rng_.Float(0.14f, 0.24f) * Depth(p.y), w = h * 0.6f;
    const Color blade = snow ? WithAlpha(Shade(style_.groundDark, 0.85f), 0.6f)
                             : WithAlpha(rng_.Chance(0.6f) ? Shade(style_.groundDark, 0.85f) : Mix(style_.groundLight, {1, 1, 0.8f, 1}, 0.2f), 0.8f);
    // Three points form a V: left tip, foot, and a right tip a tenth taller.
    Patch(Path({{p.x - w, p.y + h}, {p.x, p.y}, {p.x + w, p.y + h * 1.1f}}, 0.05f, blade, 0.015f));
  }
  // Ripples on the sand: short wavy lines lying along the wind.
  for (const Region& b : beaches_) {
    for (int i = 0; i < 90; ++i) {
      const Vec2 p{rng_.Float(rect_.x, rect_.xMax()), rng_.Float(rect_.y, rect_.yMax())};
      // Beach regions reach under the water, so the second test is what keeps ripples on the sand.
      if (!b.Contains(p, -0.2f) || InWater(p, 0.25f)) continue;
      const float len = rng_.Float(0.7f, 1.4f);
      std::vector<Vec2> ripple;
      // Five points at quarter lengths, alternately 0.06 below and above the middle line.
      for (int k = 0; k <= 4; ++k) ripple.push_back({p.x - len / 2 + len * k / 4, p.y + 0.06f * ((k % 2) ? 1.f : -1.f)});
      Patch(Path(ripple, 0.05f, WithAlpha(Shade(style_.shore, rng_.Chance(0.5f) ? 0.82f : 1.1f), 0.7f), 0.02f));
    }
  }
}

// The single way into the backdrop's patch list here, so rounding applies to all ground painted by
// these methods.
void SceneBuilder::Patch(GroundPatch p) { map_.backdrop.patches.push_back(Rounded(std::move(p))); }

// Appends the shadows after all other ground so they lie on top of it. Call it after the last
// Place, since a shadow queued later waits for another call. Clearing the list keeps a second call
// from painting them twice.
void SceneBuilder::FinishGround() {
  for (GroundPatch& p : shadows_) Patch(std::move(p));
  shadows_.clear();
}
