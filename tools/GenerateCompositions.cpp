#include "tools/GenerateCompositions.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kTau = 2 * engine::kPi;

// The height of a line running left to right at x.
float LineY(const std::vector<Vec2>& line, float x) {
  for (std::size_t i = 1; i < line.size(); ++i)
    if (x <= line[i].x && line[i].x > line[i - 1].x) return engine::Lerp(line[i - 1].y, line[i].y, (x - line[i - 1].x) / (line[i].x - line[i - 1].x));
  return line.back().y;
}

std::pair<float, float> LineSpan(const std::vector<Vec2>& line, float x0, float x1) {
  float lo = 1e9f, hi = -1e9f;
  for (float x = x0; x <= x1; x += 0.5f) lo = std::min(lo, LineY(line, x)), hi = std::max(hi, LineY(line, x));
  return {lo, hi};
}

// A line across the map about y, bending up and down.
std::vector<Vec2> Across(const Rect& r, Rng& rng, float y, float bend, int steps = 6) {
  std::vector<Vec2> control;
  for (int i = 0; i <= steps; ++i) control.push_back({r.x - 1.5f + (r.width + 3) * static_cast<float>(i) / steps, y + rng.Float(-bend, bend)});
  return SmoothLine(control);
}

void AddBox(Composed& out, Rect box, bool backToEdge, float minWidth = 5, float minHeight = 5.4f) {
  if (box.width >= minWidth && box.height >= minHeight) out.zones.push_back({box, backToEdge});
}

// Cuts [x0, x1] at the given xs into columns and fills each between two heights.
void Columns(Composed& out, const std::vector<float>& cuts, float gap, const std::function<std::pair<float, float>(float, float)>& span,
             bool backToEdge) {
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float x0 = cuts[i] + gap, x1 = cuts[i + 1] - gap;
    const auto [y0, y1] = span(x0, x1);
    AddBox(out, {x0, y0, x1 - x0, y1 - y0}, backToEdge);
  }
}

Composed Harbour(SceneBuilder& scene, const std::vector<std::string>& boats) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  Composed out;
  const std::vector<Vec2> coast = Across(r, rng, r.y + r.height * 0.27f, 1.0f);
  scene.Coast(coast, 1.4f, "quay");
  const int piers = rng.Int(3, 4);
  for (int i = 0; i < piers; ++i) {
    const float x = r.x + r.width * (i + 0.5f) / piers + rng.Float(-1.5f, 1.5f);
    const float length = rng.Float(3, 4.5f);
    const Vec2 root{x, LineY(coast, x) + 0.4f};
    scene.Deck(root, {rng.Float(-0.15f, 0.15f), -1}, length, 0.9f, "pier");
    scene.Boats({x, root.y - length * 0.6f}, {1.8f, length * 0.4f}, 3, boats);
  }
  scene.Boats({r.center().x, r.y + 2}, {r.width / 2, 1.5f}, 6, boats);
  std::vector<Vec2> road;
  for (Vec2 p : coast) road.push_back({p.x, p.y + 2.6f});
  scene.Road(road, 1.5f, "road");
  scene.Traffic(road, 3.5f);
  std::vector<float> cuts{r.x};
  for (int i = 1; i < 4; ++i) {
    const float x = r.x + r.width * i / 4 + rng.Float(-1.5f, 1.5f);
    cuts.push_back(x);
    const float y0 = LineY(road, x);
    scene.Road(SmoothLine({{x, y0}, {x + rng.Float(-1, 1), engine::Lerp(y0, r.yMax(), 0.5f)}, {x + rng.Float(-1.2f, 1.2f), r.yMax() + 1.5f}}), 1.0f,
               "path");
  }
  cuts.push_back(r.xMax());
  const float split = engine::Lerp(r.y + r.height * 0.27f + 3.8f, r.yMax(), 0.5f);
  Columns(out, cuts, 0.75f, [&](float x0, float x1) { return std::pair{LineSpan(road, x0, x1).second + 1.1f, split - 0.2f}; }, false);
  Columns(out, cuts, 0.75f, [&](float, float) { return std::pair{split + 0.2f, r.yMax() - 0.2f}; }, true);
  const bool fromLeft = rng.Chance(0.5f);
  out.origin = {fromLeft ? r.x : r.xMax(), LineY(coast, fromLeft ? r.x : r.xMax())};
  out.widthShare = 0.75f;
  return out;
}

Composed RiverValley(SceneBuilder& scene, const std::vector<std::string>& boats) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  Composed out;
  const float width = rng.Float(2.1f, 2.7f), tilt = rng.Float(-0.08f, 0.08f), middle = r.center().y + rng.Float(-1.5f, 1.5f);
  std::vector<Vec2> control;
  for (int i = 0; i <= 6; ++i) {
    const float x = r.x - 2 + (r.width + 4) * i / 6.f;
    control.push_back({x, middle + tilt * x + rng.Float(-2.2f, 2.2f)});
  }
  const std::vector<Vec2> river = SmoothLine(control);
  std::vector<float> cuts{r.x};
  for (int i = 1; i < 4; ++i) {
    const float x = r.x + r.width * i / 4 + rng.Float(-1.5f, 1.5f);
    const float y = LineY(river, x);
    cuts.push_back(x);
    const std::vector<Vec2> road = SmoothLine({{x + rng.Float(-1.5f, 1.5f), r.y - 1.5f}, {x, y - width / 2 - 2}, {x, y + width / 2 + 2},
                                               {x + rng.Float(-1.5f, 1.5f), r.yMax() + 1.5f}});
    scene.Road(road, 1.3f, "road");
    scene.Traffic(road, 4);
  }
  cuts.push_back(r.xMax());
  scene.River(river, width);
  for (std::size_t i = 1; i + 1 < cuts.size(); ++i) {
    const float y = LineY(river, cuts[i]);
    scene.Deck({cuts[i], y - width / 2 - 0.9f}, {0, 1}, width + 1.8f, 1.5f, "bridge");
  }
  const float bank = rng.Chance(0.5f) ? 1.f : -1.f;
  std::vector<Vec2> towpath;
  for (Vec2 p : river) towpath.push_back({p.x, p.y + bank * (width / 2 + 1.3f)});
  scene.Road(towpath, 0.8f, "path");
  scene.Shore(river, width / 2 + 0.3f, 0.9f, {"🌾", "🌿", "🪨", "🌾"});
  for (int i = 0; i < 4; ++i) {
    const float x = r.x + r.width * (i + 0.5f) / 4;
    scene.Boats({x, LineY(river, x)}, {2.5f, width * 0.3f}, 2, boats);
  }
  Columns(out, cuts, 0.8f, [&](float x0, float x1) {
    return std::pair{r.y + 0.2f, LineSpan(river, x0, x1).first - width / 2 - (bank < 0 ? 2.3f : 1.0f)};
  }, false);
  Columns(out, cuts, 0.8f, [&](float x0, float x1) {
    return std::pair{LineSpan(river, x0, x1).second + width / 2 + (bank > 0 ? 2.3f : 1.0f), r.yMax() - 0.2f};
  }, true);
  const bool fromLeft = rng.Chance(0.5f);
  out.origin = {fromLeft ? r.x : r.xMax(), LineY(river, fromLeft ? r.x : r.xMax())};
  out.widthShare = 0.8f;
  return out;
}

Composed TownSquare(SceneBuilder& scene, const std::vector<std::string>&) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  Composed out;
  out.ownWater = true;
  const Vec2 c{r.center().x + rng.Float(-3, 3), r.center().y + rng.Float(-1.2f, 1.2f)};
  const bool round = rng.Chance(0.5f);
  const Vec2 size{rng.Float(9, 11), rng.Float(6, 7.2f)};
  const int streets = rng.Int(5, 7);
  const float start = rng.Float(0, kTau);
  for (int k = 0; k < streets; ++k) {
    const float a = start + kTau * k / streets + rng.Float(-0.2f, 0.2f);
    const Vec2 dir{std::cos(a), std::sin(a)};
    const Vec2 from{c.x + dir.x * size.x * 0.4f, c.y + dir.y * size.y * 0.4f};
    const Vec2 bend = from + dir * 8 + Vec2{-dir.y, dir.x} * rng.Float(-1.5f, 1.5f);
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
  GroundPatch hill = SceneBuilder::Ellipse({r.center().x + rng.Float(-6, 6), r.yMax() - 1.5f}, {r.width * 0.55f, 6},
                                           {style.groundLight.r, style.groundLight.g, style.groundLight.b, 0.7f}, 2);
  hill.label = "hill";
  scene.Patch(hill);
  const float legs[3] = {r.y + 1.4f, r.y + r.height * 0.37f, r.y + r.height * 0.69f};
  const bool fromLeft = rng.Chance(0.5f);
  const float a = fromLeft ? r.x + 2.5f : r.xMax() - 2.5f, b = fromLeft ? r.xMax() - 2.5f : r.x + 2.5f;
  const float turn = fromLeft ? 1.f : -1.f;
  std::vector<Vec2> control{{fromLeft ? r.x - 1.5f : r.xMax() + 1.5f, legs[0] - 0.3f}};
  for (int i = 0; i < 3; ++i) {
    const float from = i % 2 == 0 ? a : b, to = i % 2 == 0 ? b : a, side = (i % 2 == 0 ? 1.f : -1.f) * turn;
    control.push_back({from, legs[i]});
    control.push_back({engine::Lerp(from, to, 0.5f), legs[i] + rng.Float(-0.4f, 0.4f)});
    control.push_back({to, legs[i] + 0.2f});
    if (i < 2) control.push_back({to + side * 1.6f, (legs[i] + legs[i + 1]) / 2});
  }
  control.push_back({a + (b - a) * 0.15f, r.yMax() - 1.5f});
  const std::vector<Vec2> road = SmoothLine(control);
  scene.Road(road, 1.4f, "road");
  scene.Traffic(road, 4.5f);
  // Terrace edges just above each leg.
  for (int i = 0; i < 3; ++i) {
    std::vector<Vec2> edge = Across(r, rng, legs[i] + 1.05f, 0.15f);
    scene.Patch(SceneBuilder::Path(edge, 0.35f, {style.groundDark.r * 0.8f, style.groundDark.g * 0.8f, style.groundDark.b * 0.8f, 0.35f}, 0.3f));
  }
  scene.TreeLine(Across(r, rng, r.yMax() - 0.3f, 0.2f), 1.2f, style.bushes);
  const std::pair<float, float> bands[3] = {{legs[0] + 0.95f, legs[1] - 0.85f}, {legs[1] + 0.95f, legs[2] - 0.85f}, {legs[2] + 0.95f, r.yMax() - 0.6f}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      const float x0 = r.x + 0.4f + (r.width - 0.8f) * k / 3, x1 = r.x + 0.4f + (r.width - 0.8f) * (k + 1) / 3;
      AddBox(out, {x0 + 0.3f, bands[i].first, x1 - x0 - 0.6f, bands[i].second - bands[i].first}, i == 2, 5, 5);
    }
  out.origin = {fromLeft ? r.x : r.xMax(), r.y};
  out.widthShare = 0.4f;
  return out;
}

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
    const float k = 1 + 0.07f * std::sin(3 * a + p1) + 0.05f * std::sin(5 * a + p2);
    outline.push_back({c.x + radius.x * k * std::cos(a), c.y + radius.y * k * std::sin(a)});
  }
  scene.IslandSea(outline, 1.7f, "beach");
  // One path up from the pier to the middle of the island, branching to either shore.
  const Vec2 south{c.x + rng.Float(-4, 4), c.y - radius.y * 0.93f};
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
  shore.push_back(outline.front());
  scene.Shore(shore, 0.9f, 1.3f, {"🐚", "🪨", "🌴", "🐚"});
  const float x0 = c.x - radius.x * 0.9f, x1 = c.x + radius.x * 0.9f, y0 = c.y - radius.y * 0.82f, y1 = c.y + radius.y * 0.86f;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      const float bx = engine::Lerp(x0, x1, col / 4.f), bw = (x1 - x0) / 4;
      const float by = engine::Lerp(y0, y1, row / 2.f), bh = (y1 - y0) / 2;
      AddBox(out, {bx + 0.3f, by + 0.2f, bw - 0.6f, bh - 0.4f}, false);
    }
  out.origin = {south.x, r.y};
  out.widthShare = 0.55f;
  out.land = {c.x - radius.x, c.y - radius.y, 2 * radius.x, 2 * radius.y};
  return out;
}

Composed ForestClearing(SceneBuilder& scene, const std::vector<std::string>&) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  const ThemeStyle& style = scene.style();
  Composed out;
  out.ownWater = true;
  const engine::Color shade{style.groundDark.r * 0.75f, style.groundDark.g * 0.75f, style.groundDark.b * 0.75f, 0.85f};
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
  const bool fromLeft = rng.Chance(0.5f);
  const float y0 = r.y + r.height * rng.Float(0.2f, 0.45f), y1 = r.y + r.height * rng.Float(0.45f, 0.75f);
  std::vector<Vec2> control{{r.x - 1.5f, y0},
                            {r.x + r.width * 0.2f, y0 + rng.Float(-3, 3)},
                            {cc.x - size.x * 0.25f, cc.y + rng.Float(-2.5f, 2.5f)},
                            {cc.x + size.x * 0.25f, cc.y + rng.Float(-2.5f, 2.5f)},
                            {r.x + r.width * 0.8f, y1 + rng.Float(-3, 3)},
                            {r.xMax() + 1.5f, y1}};
  if (!fromLeft) std::reverse(control.begin(), control.end());
  const std::vector<Vec2> path = SmoothLine(control);
  scene.Road(path, 1.1f, "path");
  const Vec2 fork = path[path.size() / 2];
  scene.Road(SmoothLine({fork, {fork.x + rng.Float(-4, 4), engine::Lerp(fork.y, r.y, 0.5f)}, {fork.x + rng.Float(-6, 6), r.y - 1.5f}}), 0.8f,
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
  out.origin = {fromLeft ? r.x : r.xMax(), fromLeft ? y0 : y1};
  out.widthShare = 0.7f;
  return out;
}

Composed CityGrid(SceneBuilder& scene, const std::vector<std::string>&) {
  const Rect r = scene.rect();
  Rng& rng = scene.rng();
  const ThemeStyle& style = scene.style();
  Composed out;
  out.ownWater = true;
  std::vector<float> xs{r.x}, ys{r.y};
  const int avenues = rng.Int(3, 4), streets = rng.Int(1, 2);
  for (int i = 1; i < avenues; ++i) xs.push_back(r.x + r.width * i / avenues + rng.Float(-1.2f, 1.2f));
  for (int j = 1; j <= streets; ++j) ys.push_back(r.y + r.height * j / (streets + 1) + rng.Float(-0.6f, 0.6f));
  xs.push_back(r.xMax());
  ys.push_back(r.yMax());
  const engine::Color walk{style.plaza.r, style.plaza.g, style.plaza.b, 1};
  std::vector<std::vector<Vec2>> lines;
  for (std::size_t i = 1; i + 1 < xs.size(); ++i) lines.push_back({{xs[i], r.y - 1}, {xs[i], r.yMax() + 1}});
  for (std::size_t j = 1; j + 1 < ys.size(); ++j) lines.push_back({{r.x - 1, ys[j]}, {r.xMax() + 1, ys[j]}});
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
        for (int s = -2; s <= 2; ++s) {
          const Vec2 at = vertical ? Vec2{xs[i] + s * 0.32f, ys[j] + off} : Vec2{xs[i] + off, ys[j] + s * 0.32f};
          scene.Patch(SceneBuilder::RectPatch(at, vertical ? Vec2{0.16f, 0.8f} : Vec2{0.8f, 0.16f}, {0.96f, 0.96f, 0.94f, 0.85f}, 0.02f));
        }
      }
  for (std::size_t j = 0; j + 1 < ys.size(); ++j)
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      const float x0 = xs[i] + (i == 0 ? 0.3f : 1.3f), x1 = xs[i + 1] - (i + 2 == xs.size() ? 0.3f : 1.3f);
      const float y0 = ys[j] + (j == 0 ? 0.2f : 1.2f), y1 = ys[j + 1] - (j + 2 == ys.size() ? 0.2f : 1.2f);
      AddBox(out, {x0, y0, x1 - x0, y1 - y0}, j + 2 == ys.size(), 5, 4.4f);
    }
  out.origin = {rng.Chance(0.5f) ? r.x : r.xMax(), rng.Chance(0.5f) ? r.y : r.yMax()};
  out.widthShare = 0.5f;
  return out;
}

}  // namespace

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

bool ParseComposition(std::string_view name, Composition& out) {
  for (Composition c : {Composition::Harbour, Composition::RiverValley, Composition::TownSquare, Composition::Hillside, Composition::Island,
                        Composition::ForestClearing, Composition::CityGrid})
    if (CompositionName(c) == name) {
      out = c;
      return true;
    }
  return false;
}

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

Composition ChooseComposition(const std::string& theme, uint32_t seed) {
  const std::vector<Composition>& families = CompositionsOf(theme);
  return families[seed % families.size()];
}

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
