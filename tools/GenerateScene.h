#pragma once
// The toolkit a map's composition is built from: a seeded random source, the water and roads
// the scenery keeps off, themed zones, painted ground and the texture over it. Every feature a
// player would name carries its name as the patch's label; texture stays unlabelled.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "records/MapDocument.h"
#include "tools/GenerateThemes.h"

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

uint64_t Hash(const std::string& text);

// A smooth line through `control`, a point about every `step` units.
std::vector<engine::Vec2> SmoothLine(const std::vector<engine::Vec2>& control, float step = 0.9f);
// Distance from p to the polyline; negative never.
float LineDistance(const std::vector<engine::Vec2>& line, engine::Vec2 p);
bool InPolygon(const std::vector<engine::Vec2>& outline, engine::Vec2 p);
// Every `step` units along the line: the point and the unit direction there.
void WalkLine(const std::vector<engine::Vec2>& line, float step, const std::function<void(engine::Vec2, engine::Vec2)>& visit);

// A shape the scenery keeps out of (water) or off (roads), or that makes water dry (a pier).
struct Region {
  enum class Shape { Ellipse, Polygon, Outside, Stroke };
  Shape shape = Shape::Ellipse;
  engine::Vec2 center{};              // ellipse
  engine::Vec2 radius{};              // ellipse
  std::vector<engine::Vec2> points;   // polygon outline (Outside: everything beyond it), stroke centre line
  float halfWidth = 0;                // stroke
  // Whether p lies inside the shape grown by `grow` (shrunk when negative).
  bool Contains(engine::Vec2 p, float grow = 0) const;
};

// One placed thing the items can be tucked against.
struct Anchor {
  engine::Vec2 position{};
  engine::Vec2 half{};  // half the drawn size
  int32_t order = 0;
  bool onWater = false;
};

// Where a composition puts one themed zone.
struct ZoneSlot {
  engine::Rect box{};
  bool backToEdge = false;  // its back row stands against the top of the map, not a road
};

class SceneBuilder {
public:
  SceneBuilder(MapDocument& map, const ThemeStyle& style, Rng& rng, engine::Rect rect, bool city);

  const engine::Rect& rect() const { return rect_; }
  const ThemeStyle& style() const { return style_; }
  Rng& rng() { return rng_; }

  // Larger toward the bottom of the map, so the scene reads as depth.
  float Depth(float y) const { return engine::Lerp(1.2f, 0.8f, (y - rect_.y) / rect_.height); }
  // Lower on the map is nearer, so it draws over what stands behind it.
  int32_t OrderAt(float baseY) const { return static_cast<int32_t>((rect_.yMax() - baseY) * 40) + 100; }

  bool InWater(engine::Vec2 p, float grow = 0) const;  // piers and bridges are dry
  bool OnRoad(engine::Vec2 p, float grow = 0) const;
  // No water under the rectangle about c (its corners and middle).
  bool Dry(engine::Vec2 c, engine::Vec2 size) const;
  bool Paved(engine::Vec2 p) const;
  // Open ground: neither water nor road.
  bool Open(engine::Vec2 p, float grow = 0) const { return !InWater(p, grow) && !OnRoad(p, grow); }

  // A drawer of `height` world units (before depth) standing with its base at `base`.
  DrawerDoc& Place(const std::string& glyph, engine::Vec2 base, float height, const std::string& name, bool shadow = true,
                   bool anchor = true, bool onWater = false);

  void Patch(GroundPatch p);
  static GroundPatch Ellipse(engine::Vec2 c, engine::Vec2 size, engine::Color color, float feather, float rotation = 0);
  static GroundPatch RectPatch(engine::Vec2 c, engine::Vec2 size, engine::Color color, float feather, float rotation = 0);
  static GroundPatch Path(std::vector<engine::Vec2> points, float width, engine::Color color, float feather);
  static GroundPatch Polygon(std::vector<engine::Vec2> points, engine::Color color, float feather);

  // The base colour and broad soft patches, so the ground is never one flat colour.
  void Ground();
  // A road or footpath: darker edges, the surface (labelled), stones along its edges, and in
  // a city a dashed middle line. Scenery keeps off it.
  void Road(const std::vector<engine::Vec2>& line, float width, const std::string& label);
  // Vehicles, walkers and animals along a road.
  void Traffic(const std::vector<engine::Vec2>& line, float spacing);
  // A river along the line: banks, water, glints; boats keep to it.
  void River(const std::vector<engine::Vec2>& line, float width, const std::string& label = "river");
  // The sea beyond a coast line (toward `seaward`, a unit direction), edged on the land side
  // with a band of sand or quay. The line runs past the map at both ends.
  void Coast(const std::vector<engine::Vec2>& coast, engine::Vec2 seaward, float shoreWidth, const std::string& shoreLabel);
  // The sea all round an island's outline, a beach inside it.
  void IslandSea(const std::vector<engine::Vec2>& outline, float shoreWidth, const std::string& shoreLabel);
  // A plank deck from `root` along `direction`, dry ground over water.
  void Deck(engine::Vec2 root, engine::Vec2 direction, float length, float width, const std::string& label);
  // A paved square, round or not, labelled "square".
  void Square(engine::Vec2 c, engine::Vec2 size, bool round);
  // Boats and birds on the water near `at`.
  void Boats(engine::Vec2 at, engine::Vec2 spread, int count, const std::vector<std::string>& glyphs);
  // Reeds, stones and shells along a shore line.
  void Shore(const std::vector<engine::Vec2>& line, float offset, float step, const std::vector<std::string>& glyphs);
  // A themed zone in `box`. Without `ownWater` its pond or beach is plain ground: the
  // composition has its own water.
  void Zone(const ZoneRecipe& z, engine::Rect box, bool backToEdge, bool ownWater);
  // Trees close together along the line, for woods and hedgerows.
  void TreeLine(const std::vector<engine::Vec2>& line, float step, const std::vector<std::string>& trees);
  // Small things lying about, thickest around the bases of the scenery.
  void Clutter(float density);
  // Grass tufts on open grass and sand ripples on the beaches.
  void Texture();
  // The soft shadows go last so they lie over the painted ground and under everything else.
  void FinishGround();

  const std::vector<Anchor>& anchors() const { return anchors_; }
  // The landmark glyph first placed in `box`; empty when none.
  std::string LandmarkIn(const engine::Rect& box) const;

private:
  std::string Landmark(const ZoneRecipe& z, std::map<std::string, int>& used);
  void Paving(engine::Vec2 c, engine::Vec2 size, bool round);
  void Glints(const Region& water, int tries);
  // A tree that sways in the wind, out of step with its neighbours.
  void Sway(DrawerDoc& tree);

  MapDocument& map_;
  const ThemeStyle& style_;
  Rng& rng_;
  engine::Rect rect_;
  bool city_ = false;
  std::vector<Region> water_, roads_, dry_, paved_, beaches_;
  std::vector<engine::Rect> fields_;
  std::vector<Anchor> anchors_;
  std::vector<GroundPatch> shadows_;
  std::vector<std::pair<engine::Vec2, std::string>> landmarks_;
  std::string lastLandmark_;
};
