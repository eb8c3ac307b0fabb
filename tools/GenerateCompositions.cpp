/*
 * Lays out a map as one of seven families, from a harbour to a city grid. Compose picks the
 * family's function, which paints ground, water and roads through the SceneBuilder and returns
 * boxes for the zones, the point the areas open from and how their growth is split between x and
 * y. Families that can lie in several directions plan in the u and v of a Frame and convert to map
 * coordinates as they draw. Randomness comes from the scene's one generator, so adding, removing
 * or reordering a draw changes the rest of the map for the same seed.
 */
#include "tools/GenerateCompositions.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kTau = 2 * engine::kPi;

// A family's own axes laid onto the map: u runs along its main feature (a coast, a river),
// v across it. Turned a quarter or flipped, one family makes several layouts.
struct Frame {
  Rect r;
  // The flips mirror u and v first; the transpose then swaps the axes.
  bool transpose = false, flipU = false, flipV = false;

  // The limits of u and v. Under a transpose u spans the map's height and v its width, so lengths
  // must be taken from these and not from `r.width`.
  float u0() const { return transpose ? r.y : r.x; }
  float u1() const { return transpose ? r.yMax() : r.xMax(); }
  float v0() const { return transpose ? r.x : r.y; }
  float v1() const { return transpose ? r.xMax() : r.yMax(); }
  // Mirroring is done about the middle of the range, so a point inside the map stays inside: with
  // u from -22 to 22, a flipped u of -20 lands at 20.
  Vec2 At(Vec2 uv) const {
    const float u = flipU ? u0() + u1() - uv.x : uv.x, v = flipV ? v0() + v1() - uv.y : uv.y;
    return transpose ? Vec2{v, u} : Vec2{u, v};
  }
  std::vector<Vec2> At(const std::vector<Vec2>& uv) const {
    std::vector<Vec2> out;
    for (Vec2 p : uv) out.push_back(At(p));
    return out;
  }
  // A direction has no position, so a flip merely changes its sign. With transpose and flipV set,
  // {0, -1} becomes {1, 0}.
  Vec2 Dir(Vec2 d) const {
    const Vec2 f{flipU ? -d.x : d.x, flipV ? -d.y : d.y};
    return transpose ? Vec2{f.y, f.x} : f;
  }
  // A flip can swap the two corners, hence the min and abs that give back a rectangle with its
  // origin at the lower left.
  Rect Box(float ua, float ub, float va, float vb) const {
    const Vec2 a = At({ua, va}), b = At({ub, vb});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
};

// A line along u about v, bending across.
std::vector<Vec2> AlongU(const Frame& f, Rng& rng, float v, float bend, int steps = 6) {
  // The control points overshoot the map by 1.5 at both ends, so the line runs off the edge
  // instead of stopping in view. They advance evenly in u, which LineY depends on. The result is
  // in u and v and still has to go through `At`.
  std::vector<Vec2> control;
  for (int i = 0; i <= steps; ++i) control.push_back({f.u0() - 1.5f + (f.u1() - f.u0() + 3) * static_cast<float>(i) / steps, v + rng.Float(-bend, bend)});
  return SmoothLine(control);
}

// The height of a line running left to right at x.
float LineY(const std::vector<Vec2>& line, float x) {
  // Wants a non-empty line whose points run toward larger x. Segments that do not advance are
  // skipped, which also avoids a division by zero. Between (0, 2) and (4, 6), x = 1 gives 3. Past
  // the last point its height is kept. For a line planned in a Frame, x is u and the result is v.
  for (std::size_t i = 1; i < line.size(); ++i)
    if (x <= line[i].x && line[i].x > line[i - 1].x) return engine::Lerp(line[i - 1].y, line[i].y, (x - line[i - 1].x) / (line[i].x - line[i - 1].x));
  return line.back().y;
}

// The lowest and highest point of the line between x0 and x1, sampled every half unit from x0. A
// peak between samples can be slightly underrated, so callers add clearance. With x1 below x0
// nothing is sampled and the two starting values come back.
std::pair<float, float> LineSpan(const std::vector<Vec2>& line, float x0, float x1) {
  float lo = 1e9f, hi = -1e9f;
  for (float x = x0; x <= x1; x += 0.5f) lo = std::min(lo, LineY(line, x)), hi = std::max(hi, LineY(line, x));
  return {lo, hi};
}

// A line across the map about y, bending up and down.
std::vector<Vec2> Across(const Rect& r, Rng& rng, float y, float bend, int steps = 6) {
  // The counterpart of AlongU in map coordinates, for things that stay horizontal whatever the
  // layout, such as terrace edges and tree lines.
  std::vector<Vec2> control;
  for (int i = 0; i <= steps; ++i) control.push_back({r.x - 1.5f + (r.width + 3) * static_cast<float>(i) / steps, y + rng.Float(-bend, bend)});
  return SmoothLine(control);
}

// Drops a box that is too small, or of negative size, without a word. Layouts can therefore offer
// whatever their roads leave over, and the number of zones varies from map to map.
void AddBox(Composed& out, Rect box, bool backToEdge, float minWidth = 5, float minHeight = 5.4f) {
  if (box.width >= minWidth && box.height >= minHeight) out.zones.push_back({box, backToEdge});
}

// Boxes between u0 and u1 and across [va, vb], split in two across when that is deep.
void BoxesAcross(Composed& out, const Frame& f, float ua, float ub, float va, float vb) {
  // A depth of 18, say v from -10 to 8, is cut at -1 into -10 to -1.2 and -0.8 to 8, leaving a gap
  // of 0.4 between the rows.
  const int parts = std::abs(vb - va) > 15 ? 2 : 1;
  for (int i = 0; i < parts; ++i) {
    const float a = engine::Lerp(va, vb, static_cast<float>(i) / parts), b = engine::Lerp(va, vb, static_cast<float>(i + 1) / parts);
    const Rect box = f.Box(ua, ub, a + (i > 0 ? 0.2f : 0), b - (i + 1 < parts ? 0.2f : 0));
    // Whether a box backs onto the edge is asked after the conversion, because it means the top of
    // the map, and that can be any side of the Frame.
    AddBox(out, box, box.yMax() > f.r.yMax() - 0.5f, 4.6f, 4.6f);
  }
}

// Works from the coast inland: piers and boats, a road following the shore, then paths running
// inland from that road. The paths divide the land into columns, and the boxes fill what lies
// behind the road in each.
Composed Harbour(SceneBuilder& scene, const std::vector<std::string>& boats) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  Composed out;
  // The sea along the bottom, the left or the right.
  const int side = rng.Int(0, 2);
  // The sea is planned at the low end of v. Side 0 leaves it at the bottom, 1 transposes it to the
  // left, and 2 also flips v to bring it to the right.
  const Frame f{r, side > 0, rng.Chance(0.5f), side == 2};
  // The share is smaller for a sea at the side because v then spans the longer dimension: on 44 x
  // 26 units the depths are 8.8 and about 7.
  const float depth = (f.v1() - f.v0()) * (f.transpose ? 0.2f : 0.27f);
  // Kept in u and v, since the piers, the road and the boxes are all measured from it with LineY.
  const std::vector<Vec2> coast = AlongU(f, rng, f.v0() + depth, 1.0f);
  scene.Coast(f.At(coast), f.Dir({0, -1}), 1.4f, "quay");
  const float length = f.u1() - f.u0();
  const int piers = std::max(2, static_cast<int>(length / 11));
  for (int i = 0; i < piers; ++i) {
    // One pier per equal slot, at its middle. On a length of 44 the slots are 11 wide, so the
    // shift of up to 1.5 leaves neighbours at least 8 apart.
    const float u = f.u0() + length * (i + 0.5f) / piers + rng.Float(-1.5f, 1.5f);
    const float reach = rng.Float(3, 4.5f);
    // Starts 0.4 inland so that the deck overlaps the land.
    const Vec2 root{u, LineY(coast, u) + 0.4f};
    scene.Deck(f.At(root), f.Dir({rng.Float(-0.15f, 0.15f), -1}), reach, 0.9f, "pier");
    scene.Boats(f.At({u, root.y - reach * 0.6f}), {1.8f, 1.8f}, 3, boats);
  }
  for (int i = 0; i < 4; ++i) scene.Boats(f.At({f.u0() + length * (i + 0.5f) / 4, f.v0() + depth * 0.4f}), {2.5f, 1.5f}, 2, boats);
  std::vector<Vec2> road;
  // Larger v is inland, so this is the coast moved 2.6 away from the water.
  for (Vec2 p : coast) road.push_back({p.x, p.y + 2.6f});
  scene.Road(f.At(road), 1.5f, "road");
  scene.Traffic(f.At(road), 3.5f);
  const int columns = static_cast<int>(std::ceil(length / 11));
  // The borders of the columns, map edges included: a length of 44 gives four columns and five
  // entries.
  std::vector<float> cuts{f.u0()};
  for (int i = 1; i < columns; ++i) {
    const float u = f.u0() + length * i / columns + rng.Float(-0.8f, 0.8f);
    cuts.push_back(u);
    const float v = LineY(road, u);
    scene.Road(f.At(SmoothLine({{u, v}, {u + rng.Float(-1, 1), engine::Lerp(v, f.v1(), 0.5f)}, {u + rng.Float(-1.2f, 1.2f), f.v1() + 1.5f}})), 1.0f,
               "path");
  }
  cuts.push_back(f.u1());
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float ua = cuts[i] + 0.75f, ub = cuts[i + 1] - 0.75f;
    // The box starts behind the road's farthest bend within its column. The 1.1 covers half the
    // road's width, 0.75, and a little verge.
    BoxesAcross(out, f, ua, ub, LineSpan(road, ua, ub).second + 1.1f, f.v1() - 0.2f);
  }
  out.origin = f.At({f.u0(), LineY(coast, f.u0())});
  // Makes the areas open along the coast. GrowAreas raises the area's fraction to this power for
  // the width and to the remainder for the height: at a quarter, 0.75 gives 0.35 of the width and
  // 0.71 of the height.
  out.widthShare = f.transpose ? 0.3f : 0.75f;
  return out;
}

// The river is fixed first, because roads, bridges, towpath and boxes are all placed by its height
// at a given u. The roads across it double as the borders between columns, with boxes on both
// banks.
Composed RiverValley(SceneBuilder& scene, const std::vector<std::string>& boats) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  Composed out;
  // Across the map or down it.
  const Frame f{r, rng.Chance(0.4f), rng.Chance(0.5f), rng.Chance(0.5f)};
  const float width = rng.Float(2.1f, 2.7f), tilt = rng.Float(-0.08f, 0.08f);
  // Twice the play under a transpose, where v runs along the map's longer side in the default
  // size.
  const float middle = (f.v0() + f.v1()) / 2 + rng.Float(-1.5f, 1.5f) * (f.transpose ? 2.f : 1.f);
  std::vector<Vec2> control;
  for (int i = 0; i <= 6; ++i) {
    const float u = f.u0() - 2 + (f.u1() - f.u0() + 4) * i / 6.f;
    // The tilt turns about the middle of u, so it does not push the river as a whole to one side.
    control.push_back({u, middle + tilt * (u - (f.u0() + f.u1()) / 2) + rng.Float(-2.2f, 2.2f)});
  }
  const std::vector<Vec2> river = SmoothLine(control);
  const float length = f.u1() - f.u0();
  // The minimum of three columns guarantees at least two roads and so two bridges, even where a
  // length of 26 would round to two columns.
  const int columns = std::max(3, static_cast<int>(std::round(length / 11)));
  std::vector<float> cuts{f.u0()};
  for (int i = 1; i < columns; ++i) {
    const float u = f.u0() + length * i / columns + rng.Float(-1.5f, 1.5f);
    const float v = LineY(river, u);
    cuts.push_back(u);
    // The two inner points share the u of the cut and stand 2 units off either bank, so the road
    // meets the river where the bridge will be laid.
    const std::vector<Vec2> road = f.At(SmoothLine({{u + rng.Float(-1.5f, 1.5f), f.v0() - 1.5f}, {u, v - width / 2 - 2}, {u, v + width / 2 + 2},
                                                    {u + rng.Float(-1.5f, 1.5f), f.v1() + 1.5f}}));
    scene.Road(road, 1.3f, "road");
    scene.Traffic(road, 4);
  }
  cuts.push_back(f.u1());
  scene.River(f.At(river), width);
  // The first and last cuts are map edges without a road, so they get no bridge. A deck overlaps
  // each bank by 0.9: for a width of 2.4 it runs from 2.1 before the middle to 2.1 past it.
  for (std::size_t i = 1; i + 1 < cuts.size(); ++i)
    scene.Deck(f.At({cuts[i], LineY(river, cuts[i]) - width / 2 - 0.9f}), f.Dir({0, 1}), width + 1.8f, 1.5f, "bridge");
  // The side of the towpath. The boxes below read it again to keep 2.3 from the water on that side
  // and 1.0 on the other; the path's outer edge lies 1.7 from the bank.
  const float bank = rng.Chance(0.5f) ? 1.f : -1.f;
  std::vector<Vec2> towpath;
  for (Vec2 p : river) towpath.push_back({p.x, p.y + bank * (width / 2 + 1.3f)});
  scene.Road(f.At(towpath), 0.8f, "path");
  scene.Shore(f.At(river), width / 2 + 0.3f, 0.9f, {"🌾", "🌿", "🪨", "🌾"});
  for (int i = 0; i < 4; ++i) {
    const float u = f.u0() + length * (i + 0.5f) / 4;
    scene.Boats(f.At({u, LineY(river, u)}), {1.5f, 1.5f}, 2, boats);
  }
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float ua = cuts[i] + 0.8f, ub = cuts[i + 1] - 0.8f;
    // The extremes over the whole column, so that a straight-sided box clears the bends.
    const auto [lo, hi] = LineSpan(river, ua, ub);
    BoxesAcross(out, f, ua, ub, f.v0() + 0.2f, lo - width / 2 - (bank < 0 ? 2.3f : 1.0f));
    BoxesAcross(out, f, ua, ub, hi + width / 2 + (bank > 0 ? 2.3f : 1.0f), f.v1() - 0.2f);
  }
  out.origin = f.At({f.u0(), LineY(river, f.u0())});
  out.widthShare = f.transpose ? 0.25f : 0.8f;
  return out;
}

// Streets radiate from a square near the middle, and the boxes come from a grid of three rows and
// five columns drawn around that square, whose centre cell is left out.
Composed TownSquare(SceneBuilder& scene, const std::vector<std::string>&) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  Composed out;
  // Passed on to scene.Zone with each box. The families built around a sea or a river leave it at
  // its default.
  out.ownWater = true;
  const Vec2 c{r.center().x + rng.Float(-3, 3), r.center().y + rng.Float(-1.2f, 1.2f)};
  const bool round = rng.Chance(0.5f);
  const Vec2 size{rng.Float(9, 11), rng.Float(6, 7.2f)};
  const int streets = rng.Int(5, 7);
  const float start = rng.Float(0, kTau);
  for (int k = 0; k < streets; ++k) {
    // The shift of 0.2 radians cannot make streets meet: seven of them stand 0.9 apart, so at
    // least 0.5 remains.
    const float a = start + kTau * k / streets + rng.Float(-0.2f, 0.2f);
    const Vec2 dir{std::cos(a), std::sin(a)};
    // `size` is the full extent, so 0.4 of it is still inside the square and the street leaves no
    // gap at its rim.
    const Vec2 from{c.x + dir.x * size.x * 0.4f, c.y + dir.y * size.y * 0.4f};
    const Vec2 bend = from + dir * 8 + Vec2{-dir.y, dir.x} * rng.Float(-1.5f, 1.5f);
    // Thirty units reach past the backdrop in any direction at the default 44 x 26, where the
    // farthest corner is under 29 from the centre.
    const std::vector<Vec2> street = SmoothLine({from, bend, from + dir * 30});
    scene.Road(street, 1.3f, "road");
    scene.Traffic(street, 3.5f);
  }
  scene.Square(c, size, round);
  scene.Place(rng.Chance(0.5f) ? "⛲" : "🗿", {c.x, c.y - 0.8f}, 2.4f, "centrepiece");
  for (int i = 0; i < 8; ++i) {
    const float a = kTau * i / 8 + 0.3f;
    scene.Place(i % 2 ? "🪑" : "🌳", {c.x + std::cos(a) * size.x * 0.36f, c.y + std::sin(a) * size.y * 0.36f}, i % 2 ? 0.7f : 1.6f, "prop");
  }
  const float left = c.x - size.x / 2 - 0.9f, right = c.x + size.x / 2 + 0.9f;
  const float bottom = c.y - size.y / 2 - 0.9f, top = c.y + size.y / 2 + 0.9f;
  // Six borders for five columns. With the square 10 wide at x = 0 on a map 44 wide they are
  // -21.7, -13.95, -5.9, 5.9, 13.95 and 21.7.
  const std::vector<float> xs{r.x + 0.3f, (r.x + left) / 2, left, right, (right + r.xMax()) / 2, r.xMax() - 0.3f};
  const std::vector<std::pair<float, float>> rows{{r.y + 0.2f, bottom}, {bottom + 0.3f, top - 0.3f}, {top, r.yMax() - 0.2f}};
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (std::size_t col = 0; col + 1 < xs.size(); ++col) {
      if (row == 1 && col == 2) continue;  // the square itself
      AddBox(out, {xs[col] + 0.2f, rows[row].first, xs[col + 1] - xs[col] - 0.4f, rows[row].second - rows[row].first}, row == 2);
    }
  out.origin = c;
  out.widthShare = 0.55f;
  return out;
}

// A road climbs from a bottom corner in two or three legs, and the heights in `legs` drive the
// rest: hairpins, bridges, terrace edges and the rows of boxes are all derived from them. They
// must stay in rising order.
Composed Hillside(SceneBuilder& scene, const std::vector<std::string>&) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  const ThemeStyle& style = scene.style();
  Composed out;
  out.ownWater = true;
  // The slope lightens toward the top, each terrace edged by a soft darker line.
  for (int i = 0; i < 4; ++i) {
    const float y = r.y + r.height * (0.35f + 0.2f * i);
    GroundPatch band = SceneBuilder::Ellipse({r.center().x + rng.Float(-4, 4), y}, {r.width * 1.3f, r.height * 0.3f},
                                             {style.groundLight.r, style.groundLight.g, style.groundLight.b, 0.18f + 0.08f * i}, 2.5f);
    scene.Patch(band);
  }
  // Two or three legs of road, turning at hairpins, up to the summit.
  std::vector<float> legs{r.y + 1.4f};
  // On a height of 26 centred on 0, the second leg lies between about -0.5 and 1.3; with three
  // legs the upper two lie near -3.5 and 4.8.
  if (rng.Chance(0.5f)) {
    legs.push_back(r.y + r.height * rng.Float(0.48f, 0.55f));
  } else {
    legs.push_back(r.y + r.height * rng.Float(0.34f, 0.39f));
    legs.push_back(r.y + r.height * rng.Float(0.66f, 0.71f));
  }
  const bool fromLeft = rng.Chance(0.5f);
  const float inset = rng.Float(2.3f, 4.5f);
  // `a` is the side where the road enters and `b` the far side, whichever way round the map is
  // laid.
  const float a = fromLeft ? r.x + inset : r.xMax() - inset, b = fromLeft ? r.xMax() - inset : r.x + inset;
  const float turn = fromLeft ? 1.f : -1.f;
  std::vector<Vec2> control{{fromLeft ? r.x - 1.5f : r.xMax() + 1.5f, legs[0] - 0.3f}};
  for (std::size_t i = 0; i < legs.size(); ++i) {
    // Even legs run from a to b and odd ones back. `side` points outward at the end of the leg, so
    // the hairpin bulges toward the map's edge; the inset of at least 2.3 keeps its 1.6 inside.
    const float from = i % 2 == 0 ? a : b, to = i % 2 == 0 ? b : a, side = (i % 2 == 0 ? 1.f : -1.f) * turn;
    control.push_back({from, legs[i]});
    control.push_back({engine::Lerp(from, to, 0.5f), legs[i] + rng.Float(-0.4f, 0.4f)});
    control.push_back({to, legs[i] + 0.2f});
    if (i + 1 < legs.size()) control.push_back({to + side * 1.6f, (legs[i] + legs[i + 1]) / 2});
  }
  // An odd number of legs ends at b, an even one at a. The summit is then drawn 35% of the way to
  // the middle.
  const float last = legs.size() % 2 == 1 ? b : a;
  const Vec2 summit{engine::Lerp(last, r.center().x, 0.35f), r.yMax() - 1.5f};
  control.push_back(summit);
  GroundPatch hill = SceneBuilder::Ellipse({summit.x, r.yMax() - 1.2f}, {r.width * 0.45f, 6.5f},
                                           {style.groundLight.r, style.groundLight.g, style.groundLight.b, 0.75f}, 2);
  hill.label = "hill";
  scene.Patch(hill);
  const std::vector<Vec2> road = SmoothLine(control);
  scene.Road(road, 1.4f, "road");
  scene.Traffic(road, 4.5f);
  // Now and then a stream tumbles down the slope, bridged where the road crosses it.
  if (rng.Chance(0.6f)) {
    const float x = r.x + r.width * rng.Float(0.3f, 0.7f);
    std::vector<Vec2> stream;
    // From one unit above the map down to one below it.
    for (int i = 0; i <= 5; ++i) stream.push_back({x + rng.Float(-1.8f, 1.8f), r.yMax() + 1 - (r.height + 2) * i / 5.f});
    stream = SmoothLine(stream);
    scene.River(stream, 0.9f, "stream");
    for (float leg : legs) {
      Vec2 crossing = stream.front();
      // The point of the stream nearest the leg in height decides where the bridge goes; the deck
      // is 2.2 long and centred on it.
      for (const Vec2& p : stream)
        if (std::abs(p.y - leg) < std::abs(crossing.y - leg)) crossing = p;
      scene.Deck({crossing.x - 1.1f, leg}, {1, 0}, 2.2f, 1.6f, "bridge");
    }
  }
  // Terrace edges just above each leg.
  for (std::size_t i = 0; i < legs.size(); ++i) {
    std::vector<Vec2> edge = Across(r, rng, legs[i] + 1.05f, 0.15f);
    scene.Patch(SceneBuilder::Path(edge, 0.35f, {style.groundDark.r * 0.8f, style.groundDark.g * 0.8f, style.groundDark.b * 0.8f, 0.35f}, 0.3f));
  }
  scene.TreeLine(Across(r, rng, r.yMax() - 0.3f, 0.2f), 1.2f, style.bushes);
  for (std::size_t i = 0; i < legs.size(); ++i) {
    // Each terrace reaches from just above its leg to just below the next one, the last to the top
    // of the map.
    const float y0 = legs[i] + 0.95f, y1 = i + 1 < legs.size() ? legs[i + 1] - 0.85f : r.yMax() - 0.6f;
    // A deep terrace holds two rows of zones, or its front half would stand empty.
    const int rows = y1 - y0 > 9.5f ? 2 : 1;
    for (int row = 0; row < rows; ++row) {
      // A terrace from -10.65 to -0.85 is 9.8 deep and gives two rows; the lower one is 4.7 high,
      // barely over the minimum of 4.6 asked for below.
      const float ya = engine::Lerp(y0, y1, static_cast<float>(row) / rows) + (row > 0 ? 0.2f : 0);
      const float yb = engine::Lerp(y0, y1, static_cast<float>(row + 1) / rows) - (row + 1 < rows ? 0.2f : 0);
      for (int k = 0; k < 3; ++k) {
        const float x0 = r.x + 0.4f + (r.width - 0.8f) * k / 3, x1 = r.x + 0.4f + (r.width - 0.8f) * (k + 1) / 3;
        AddBox(out, {x0 + 0.3f, ya, x1 - x0 - 0.6f, yb - ya}, i + 1 == legs.size() && row + 1 == rows, 5, 4.6f);
      }
    }
  }
  // The bottom corner beside the road's entry, so the areas open in the direction of the climb.
  out.origin = {fromLeft ? r.x : r.xMax(), r.y};
  out.widthShare = 0.4f;
  return out;
}

// The outline is settled first, and the paths, pier, boats, shore and boxes are then placed by
// fractions of the same centre and radii.
Composed Island(SceneBuilder& scene, const std::vector<std::string>& boats) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  Composed out;
  const Vec2 c{r.center().x + rng.Float(-1.5f, 1.5f), r.center().y + rng.Float(-0.8f, 0.8f)};
  const Vec2 radius{r.width * 0.42f, r.height * 0.40f};
  const float p1 = rng.Float(0, kTau), p2 = rng.Float(0, kTau);
  std::vector<Vec2> outline;
  for (int i = 0; i < 40; ++i) {
    const float a = kTau * i / 40;
    // Two waves vary the radius by at most 12%. Their counts, 3 and 5, must stay whole numbers, or
    // the outline would not meet itself after a full turn.
    const float k = 1 + 0.07f * std::sin(3 * a + p1) + 0.05f * std::sin(5 * a + p2);
    outline.push_back({c.x + radius.x * k * std::cos(a), c.y + radius.y * k * std::sin(a)});
  }
  scene.IslandSea(outline, 1.7f, "beach");
  // One path up from the pier to the middle of the island, branching to either shore.
  const Vec2 south{c.x + rng.Float(-4, 4), c.y - radius.y * 0.93f};
  // The trail ends here and both side paths start here, so the three join.
  const Vec2 fork{c.x + rng.Float(-3, 3), c.y + radius.y * rng.Float(0.0f, 0.3f)};
  const std::vector<Vec2> trail = SmoothLine({{south.x, south.y + 0.3f}, {south.x + rng.Float(-1.5f, 1.5f), c.y - radius.y * 0.45f}, fork});
  scene.Road(trail, 0.9f, "path");
  scene.Traffic(trail, 4);
  for (float side : {-1.f, 1.f})
    scene.Road(SmoothLine({fork, {c.x + side * radius.x * 0.45f, fork.y + rng.Float(-1.5f, 1.5f)},
                           {c.x + side * radius.x * 0.92f, c.y + rng.Float(-2, 2)}}),
               0.8f, "path");
  scene.Deck(south, {rng.Float(-0.2f, 0.2f), -1}, 3.2f, 0.9f, "pier");
  scene.Boats({south.x, south.y - 2.4f}, {2.2f, 1}, 3, boats);
  for (int i = 0; i < 6; ++i) {
    const float a = kTau * i / 6 + 0.4f;
    scene.Boats({c.x + radius.x * 1.1f * std::cos(a), c.y + radius.y * 1.15f * std::sin(a)}, {2, 1}, 1, boats);
  }
  std::vector<Vec2> shore = outline;
  // The first point is repeated so that the line closes; otherwise the last stretch of shore would
  // stay bare.
  shore.push_back(outline.front());
  scene.Shore(shore, 0.9f, 1.3f, {"🐚", "🪨", "🌴", "🐚"});
  const float x0 = c.x - radius.x * 0.9f, x1 = c.x + radius.x * 0.9f, y0 = c.y - radius.y * 0.82f, y1 = c.y + radius.y * 0.86f;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      const float bx = engine::Lerp(x0, x1, col / 4.f), bw = (x1 - x0) / 4;
      const float by = engine::Lerp(y0, y1, row / 2.f), bh = (y1 - y0) / 2;
      AddBox(out, {bx + 0.3f, by + 0.2f, bw - 0.6f, bh - 0.4f}, false);
    }
  // Lies below the land, at the map's edge; GrowAreas clamps it to the bottom of `land`.
  out.origin = {south.x, r.y};
  out.widthShare = 0.55f;
  // The box around the unwaved ellipse. GenerateMap grows the areas over this instead of the whole
  // map, so the early ones are not spent on sea, and then sets the last to the full map.
  out.land = {c.x - radius.x, c.y - radius.y, 2 * radius.x, 2 * radius.y};
  return out;
}

// Dark wood along the top and both sides frames a light clearing, and a path crosses the map with
// a branch off its middle. The boxes form a grid of two rows and four columns inside the tree
// lines.
Composed ForestClearing(SceneBuilder& scene, const std::vector<std::string>&) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  const ThemeStyle& style = scene.style();
  Composed out;
  out.ownWater = true;
  const engine::Color shade{style.groundDark.r * 0.75f, style.groundDark.g * 0.75f, style.groundDark.b * 0.75f, 0.85f};
  // Reaches 0.6 beyond the top edge, so the soft border does not show there; the side strips do
  // the same.
  GroundPatch forest = SceneBuilder::RectPatch({r.center().x, r.yMax() - 1.6f}, {r.width + 2, 4.4f}, shade, 1.6f);
  forest.label = "forest";
  scene.Patch(forest);
  scene.Patch(SceneBuilder::RectPatch({r.x + 1.2f, r.center().y}, {3.6f, r.height + 2}, shade, 1.6f));
  scene.Patch(SceneBuilder::RectPatch({r.xMax() - 1.2f, r.center().y}, {3.6f, r.height + 2}, shade, 1.6f));
  const Vec2 cc{r.center().x + rng.Float(-5, 5), r.center().y + rng.Float(-1.5f, 1.5f)};
  const Vec2 size{r.width * 0.52f, r.height * 0.56f};
  GroundPatch clearing = SceneBuilder::Ellipse(cc, size, {style.groundLight.r, style.groundLight.g, style.groundLight.b, 0.8f}, 2.2f, rng.Float(-8, 8));
  clearing.label = "clearing";
  scene.Patch(clearing);
  // The path crosses the wood from side to side or from top to bottom, through the clearing.
  const Frame f{r, rng.Chance(0.45f), rng.Chance(0.5f), rng.Chance(0.5f)};
  const float span = f.v1() - f.v0(), length = f.u1() - f.u0();
  const float v0 = f.v0() + span * rng.Float(0.2f, 0.45f), v1 = f.v0() + span * rng.Float(0.45f, 0.75f);
  const Vec2 mid = f.transpose ? Vec2{cc.y, cc.x} : cc;
  const std::vector<Vec2> pathUv = SmoothLine({{f.u0() - 1.5f, v0},
                                                  {f.u0() + length * 0.2f, v0 + rng.Float(-3, 3)},
                                                  {engine::Lerp(f.u0(), mid.x, 0.8f), mid.y + rng.Float(-2.5f, 2.5f)},
                                                  {engine::Lerp(mid.x, f.u1(), 0.2f), mid.y + rng.Float(-2.5f, 2.5f)},
                                                  {f.u0() + length * 0.8f, v1 + rng.Float(-3, 3)},
                                                  {f.u1() + 1.5f, v1}});
  const std::vector<Vec2> path = f.At(pathUv);
  scene.Road(path, 1.1f, "path");
  // A side path off it to the near edge of the wood.
  const Vec2 fork = pathUv[pathUv.size() / 2];
  // Picks the edge farther from the fork along v: a fork in the upper half of v heads for the low
  // end.
  const float edge = fork.y - f.v0() > f.v1() - fork.y ? f.v0() - 1.5f : f.v1() + 1.5f;
  scene.Road(f.At(SmoothLine({fork, {fork.x + rng.Float(-4, 4), engine::Lerp(fork.y, edge, 0.5f)}, {fork.x + rng.Float(-6, 6), edge}})), 0.8f,
             "path");
  scene.Traffic(path, 6);
  scene.TreeLine(Across(r, rng, r.yMax() - 0.4f, 0.3f, 10), 0.95f, style.bushes);
  scene.TreeLine(Across(r, rng, r.yMax() - 2.0f, 0.5f, 10), 1.3f, style.bushes);
  scene.TreeLine({{r.x + 0.6f, r.y}, {r.x + 0.6f, r.yMax()}}, 1.3f, style.bushes);
  scene.TreeLine({{r.xMax() - 0.6f, r.y}, {r.xMax() - 0.6f, r.yMax()}}, 1.3f, style.bushes);
  const float x0 = r.x + 1.8f, x1 = r.xMax() - 1.8f, yTop = r.yMax() - 2.8f;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      const float bx = engine::Lerp(x0, x1, col / 4.f), bw = (x1 - x0) / 4;
      const float by = engine::Lerp(r.y + 0.2f, yTop, row / 2.f), bh = (yTop - r.y - 0.2f) / 2;
      AddBox(out, {bx + 0.3f, by + 0.2f, bw - 0.6f, bh - 0.4f}, false);
    }
  // Lies 1.5 outside the map, where the path enters; GrowAreas brings it onto the edge.
  out.origin = path.front();
  out.widthShare = f.transpose ? 0.35f : 0.7f;
  return out;
}

// Two sorted lists of coordinates describe the grid, and streets, crossings, park and boxes are
// read from them. The first and last entry of each are map edges, the ones between are the middles
// of roads.
Composed CityGrid(SceneBuilder& scene, const std::vector<std::string>&) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  const ThemeStyle& style = scene.style();
  Composed out;
  out.ownWater = true;
  std::vector<float> xs{r.x}, ys{r.y};
  // The two counts differ in meaning: `avenues` is the number of columns, so 3 gives two roads,
  // while `streets` is the number of roads, so 2 gives three rows.
  const int avenues = rng.Int(3, 4), streets = rng.Int(1, 2);
  for (int i = 1; i < avenues; ++i) xs.push_back(r.x + r.width * i / avenues + rng.Float(-1.2f, 1.2f));
  for (int j = 1; j <= streets; ++j) ys.push_back(r.y + r.height * j / (streets + 1) + rng.Float(-0.6f, 0.6f));
  xs.push_back(r.xMax());
  ys.push_back(r.yMax());
  const engine::Color walk{style.plaza.r, style.plaza.g, style.plaza.b, 1};
  std::vector<std::vector<Vec2>> lines;
  for (std::size_t i = 1; i + 1 < xs.size(); ++i) lines.push_back({{xs[i], r.y - 1}, {xs[i], r.yMax() + 1}});
  for (std::size_t j = 1; j + 1 < ys.size(); ++j) lines.push_back({{r.x - 1, ys[j]}, {r.xMax() + 1, ys[j]}});
  // Some cities have one avenue that cuts across the grid.
  if (rng.Chance(0.5f)) {
    const bool rising = rng.Chance(0.5f);
    const float a = r.x + r.width * rng.Float(0.0f, 0.25f), b = r.x + r.width * rng.Float(0.75f, 1.0f);
    // Goes into `lines` alone, so it is paved and driven on, but the crossings and boxes take no
    // account of it.
    lines.push_back({{a, rising ? r.y - 1 : r.yMax() + 1}, {b, rising ? r.yMax() + 1 : r.y - 1}});
  }
  // A pass of its own before the roads, so that no pavement is laid after a carriageway it
  // crosses. At 3.0 against 1.8 it shows 0.6 on each side.
  for (const auto& line : lines) scene.Patch(SceneBuilder::Path(line, 3.0f, walk, 0.1f));
  for (const auto& line : lines) {
    scene.Road(line, 1.8f, "road");
    scene.Traffic(line, 3);
  }
  // Zebra crossings on each side of every crossing.
  for (std::size_t i = 1; i + 1 < xs.size(); ++i)
    for (std::size_t j = 1; j + 1 < ys.size(); ++j)
      for (int side = 0; side < 4; ++side) {
        const bool vertical = side < 2;
        const float off = (side % 2 ? 1.f : -1.f) * 1.6f;
        // Five stripes from -0.64 to 0.64 fit the 1.8 of the carriageway.
        for (int s = -2; s <= 2; ++s) {
          const Vec2 at = vertical ? Vec2{xs[i] + s * 0.32f, ys[j] + off} : Vec2{xs[i] + off, ys[j] + s * 0.32f};
          scene.Patch(SceneBuilder::RectPatch(at, vertical ? Vec2{0.16f, 0.8f} : Vec2{0.8f, 0.16f}, {0.96f, 0.96f, 0.94f, 0.85f}, 0.02f));
        }
      }
  // One block is a park.
  {
    // The highest index is the size less two, because a block lies between entry i and i + 1.
    const std::size_t i = static_cast<std::size_t>(rng.Int(0, static_cast<int>(xs.size()) - 2));
    const std::size_t j = static_cast<std::size_t>(rng.Int(0, static_cast<int>(ys.size()) - 2));
    GroundPatch park = SceneBuilder::RectPatch({(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2}, {xs[i + 1] - xs[i] - 3, ys[j + 1] - ys[j] - 3},
                                               {style.field.r, style.field.g, style.field.b, 0.9f}, 0.4f);
    park.label = "park";
    scene.Patch(park);
  }
  for (std::size_t j = 0; j + 1 < ys.size(); ++j)
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      // Beside a road the box keeps 1.3 from its middle, beyond the carriageway's 0.9; at the
      // map's edge 0.3 is enough. The last column is the one where i + 2 equals the number of
      // entries.
      const float x0 = xs[i] + (i == 0 ? 0.3f : 1.3f), x1 = xs[i + 1] - (i + 2 == xs.size() ? 0.3f : 1.3f);
      const float y0 = ys[j] + (j == 0 ? 0.2f : 1.2f), y1 = ys[j + 1] - (j + 2 == ys.size() ? 0.2f : 1.2f);
      AddBox(out, {x0, y0, x1 - x0, y1 - y0}, j + 2 == ys.size(), 5, 4.4f);
    }
  out.origin = {rng.Chance(0.5f) ? r.x : r.xMax(), rng.Chance(0.5f) ? r.y : r.yMax()};
  out.widthShare = 0.5f;
  return out;
}

}  // namespace

// These names are also what ParseComposition accepts, so changing one changes the accepted option.
std::string_view CompositionName(Composition c) {
  switch (c) {
    case Composition::Harbour: return "harbour";
    case Composition::RiverValley: return "river valley";
    case Composition::TownSquare: return "town square";
    case Composition::Hillside: return "hillside";
    case Composition::Island: return "island";
    case Composition::ForestClearing: return "forest clearing";
    case Composition::CityGrid: return "city grid";
  }
  return "";
}

// The match is exact, case and spaces included. On failure `out` keeps its value. A new family
// must be added to this list to be selectable by name.
bool ParseComposition(std::string_view name, Composition& out) {
  for (Composition c : {Composition::Harbour, Composition::RiverValley, Composition::TownSquare, Composition::Hillside, Composition::Island,
                        Composition::ForestClearing, Composition::CityGrid})
    if (CompositionName(c) == name) {
      out = c;
      return true;
    }
  return false;
}

// The order within a list matters: ChooseComposition indexes it by seed, so inserting or moving an
// entry gives existing seeds another layout. A theme without a list of its own gets the general
// one.
const std::vector<Composition>& CompositionsOf(const std::string& theme) {
  using C = Composition;
  static const std::vector<C> general{C::Harbour, C::RiverValley, C::TownSquare, C::Hillside, C::Island, C::ForestClearing};
  static const std::vector<C> newYork{C::TownSquare, C::Harbour, C::CityGrid, C::RiverValley};
  static const std::vector<C> tokyo{C::Hillside, C::CityGrid, C::RiverValley, C::TownSquare};
  static const std::vector<C> london{C::RiverValley, C::TownSquare, C::Harbour, C::Hillside};
  static const std::vector<C> lunar{C::TownSquare, C::Hillside, C::ForestClearing, C::Island};
  static const std::vector<C> fairy{C::ForestClearing, C::Island, C::Hillside, C::RiverValley};
  if (theme == "NY_") return newYork;
  if (theme == "TK_") return tokyo;
  if (theme == "LD_") return london;
  if (theme == "HPNY_") return lunar;
  if (theme == "OC_") return fairy;
  return general;
}

// Seed 9 gives 9 % 6 = 3, the hillside, for the general theme, and 9 % 4 = 1, the harbour, for
// "NY_". The lists must never be empty.
Composition ChooseComposition(const std::string& theme, uint32_t seed) {
  const std::vector<Composition>& families = CompositionsOf(theme);
  return families[seed % families.size()];
}

// Expects the ground to be begun already, as GenerateMap does, and leaves the returned boxes for
// the caller to fill.
Composed Compose(Composition c, SceneBuilder& scene, const std::vector<std::string>& pondLife) {
  // Lilies keep to ponds; a sea or a river carries the rest.
  std::vector<std::string> boats = pondLife;
  std::erase(boats, std::string("🪷"));
  switch (c) {
    case Composition::Harbour: return Harbour(scene, boats);
    case Composition::RiverValley: return RiverValley(scene, boats);
    case Composition::TownSquare: return TownSquare(scene, boats);
    case Composition::Hillside: return Hillside(scene, boats);
    case Composition::Island: return Island(scene, boats);
    case Composition::ForestClearing: return ForestClearing(scene, boats);
    case Composition::CityGrid: return CityGrid(scene, boats);
  }
  return {};
}
