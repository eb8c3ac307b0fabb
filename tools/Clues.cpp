/*
 * Writes a short hint for each placed item from the scenery and labelled ground around it, and
 * reads such hints back. MapLandmarks turns the map into a list of landmarks; for each item
 * ComposeClue takes the one NearestLandmark picks, asks RelationTo how the item sits against it,
 * and fills a wording chosen by the seed. NamedLandmark and LandmarkInReach go the other way, from
 * a clue's text to a noun and a distance check. Landmarks hold positions into the map's lists, so
 * a list must be used with the map it was built from. The same map and seed give the same clues.
 */
#include "tools/Clues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "platform/Physics.h"
#include "tools/KindCatalogue.h"

namespace {

using engine::Vec2;

// Comes to 1.0625 units; it is the width assumed for a picture that has no size of its own.
constexpr float kCellWidth = 136.f / 128.f;  // an emoji cell, one unit tall
// Scenery drawn at least this tall (world units) is a landmark a player notices first; smaller
// named things (a log, a rock) serve when nothing bigger is in reach.
constexpr float kMajorHeight = 0.7f;
// From this height on, a clue may say "At the foot of".
constexpr float kTallHeight = 1.6f;  // buildings, trees, big structures
// "Next to" when the item lies within this many item sizes of the outline, "near" beyond.
constexpr float kNextToItemSizes = 1.2f;
// A clue's landmark lies within this many item sizes of the item, and never needs to be
// closer than kMinReach world units.
constexpr float kReachItemSizes = 4;
// Takes over for items smaller than 1.5 / 4 = 0.375 units, whose reach would otherwise be tiny.
constexpr float kMinReach = 1.5f;

// One picture, the name a clue gives it, and the shape that decides which relations an item can
// have to it.
struct NounEntry {
  const char* glyph;
  // Must be lower case, since NamedLandmark lowers the clue before searching it, and must read
  // well after "the".
  const char* noun;
  LandmarkShape shape;
};

using S = LandmarkShape;

// The scenery of every theme, as a player would name it.
constexpr NounEntry kNouns[] = {
    // Buildings.
    {"🏠", "house", S::Building}, {"🏡", "cottage", S::Building}, {"🏘", "row of houses", S::Building},
    {"🏚", "old shed", S::Building}, {"⛪", "church", S::Building}, {"🛖", "hut", S::Building},
    {"🏪", "shop", S::Building}, {"🏬", "big store", S::Building}, {"🏛", "grand hall", S::Building},
    {"🏢", "office block", S::Building}, {"🏦", "bank", S::Building}, {"🏨", "hotel", S::Building},
    {"🏣", "post office", S::Building}, {"🏤", "post office", S::Building}, {"🎭", "theatre", S::Building},
    {"🏟", "stadium", S::Building}, {"🏩", "guest house", S::Building}, {"🏫", "school", S::Building},
    {"🏥", "hospital", S::Building}, {"🏯", "castle", S::Building}, {"🏰", "castle", S::Building},
    {"🕍", "old temple", S::Building}, {"🛕", "temple", S::Building}, {"🏭", "factory", S::Building},
    {"🎪", "circus tent", S::Building}, {"🏕", "tent", S::Building},
    // Big structures.
    {"⛲", "fountain", S::Plain}, {"🎠", "carousel", S::Plain}, {"🛝", "slide", S::Plain},
    {"🗽", "statue", S::Plain}, {"🏗", "crane", S::Plain}, {"🗼", "tower", S::Plain}, {"🎡", "ferris wheel", S::Plain},
    {"⛩", "shrine gate", S::Plain}, {"🗻", "mountain", S::Surface}, {"🌉", "bridge", S::Canopy},
    // Trees and plants.
    {"🌳", "tree", S::Canopy}, {"🌲", "fir tree", S::Canopy}, {"🌴", "palm tree", S::Canopy},
    {"🎄", "festive tree", S::Canopy}, {"🎋", "bamboo", S::Canopy}, {"🎍", "pine pot", S::Plain},
    {"🪴", "potted plant", S::Plain}, {"🌾", "wheat", S::Plain}, {"🌽", "corn", S::Plain},
    {"🥕", "carrots", S::Plain}, {"🥬", "cabbages", S::Plain}, {"🌻", "sunflower", S::Plain},
    {"🌹", "roses", S::Plain}, {"🌷", "tulips", S::Plain}, {"🌿", "ferns", S::Plain}, {"🪷", "water lily", S::Surface},
    {"🍄", "toadstool", S::Surface}, {"🌼", "daisies", S::Plain}, {"🌸", "blossom", S::Plain},
    // Things about the place.
    {"🪑", "chair", S::Surface}, {"📮", "postbox", S::Plain}, {"🚲", "bicycle", S::Plain},
    {"🛒", "trolley", S::Plain}, {"🧺", "basket", S::Surface}, {"🪣", "bucket", S::Plain},
    {"🚜", "tractor", S::Surface}, {"🎣", "fishing rod", S::Plain}, {"🪨", "rock", S::Surface},
    {"⛱", "parasol", S::Canopy}, {"🏖", "sunshade", S::Canopy}, {"☂", "umbrella", S::Canopy},
    {"📦", "crate", S::Surface}, {"🍎", "apples", S::Plain}, {"🍊", "oranges", S::Plain},
    {"🍉", "watermelon", S::Plain}, {"🍞", "bread", S::Plain}, {"🧀", "cheese", S::Plain},
    {"🪁", "kite", S::Plain}, {"🐚", "shell", S::Plain}, {"🏐", "ball", S::Plain}, {"🩴", "flip-flops", S::Plain},
    {"🚦", "traffic lights", S::Plain}, {"🚏", "bus stop", S::Plain}, {"🗑", "bin", S::Plain},
    {"🛴", "kick scooter", S::Plain}, {"🧯", "fire extinguisher", S::Plain}, {"🚧", "barrier", S::Plain},
    {"🎈", "balloon", S::Plain}, {"⚓", "anchor", S::Plain}, {"🛢", "barrel", S::Surface}, {"🪝", "hook", S::Plain},
    {"🏮", "lantern", S::Plain}, {"🎏", "carp streamer", S::Plain}, {"🎐", "wind chime", S::Plain},
    {"🍜", "noodle bowl", S::Plain}, {"🍡", "sweets", S::Plain}, {"🍱", "lunch box", S::Plain},
    {"☎", "telephone", S::Plain}, {"🚩", "flag", S::Plain}, {"🫖", "teapot", S::Plain},
    {"🧧", "red envelope", S::Plain}, {"🔔", "bell", S::Plain}, {"🥟", "dumplings", S::Plain},
    {"⛄", "snowman", S::Plain}, {"☃", "snowman", S::Plain}, {"🛷", "sled", S::Surface}, {"⛸", "ice skate", S::Plain},
    {"🧨", "firecracker", S::Plain}, {"🛡", "shield", S::Plain}, {"🏺", "vase", S::Plain}, {"🪺", "nest", S::Plain},
    {"🕸", "cobweb", S::Plain}, {"🔮", "crystal ball", S::Plain}, {"🕯", "candle", S::Plain},
    {"🧹", "broom", S::Plain}, {"🎃", "pumpkin", S::Surface}, {"💎", "gem", S::Plain},
    {"🪵", "log", S::Surface}, {"🗞", "newspaper", S::Plain}, {"🥫", "tin can", S::Plain}, {"🪶", "feather", S::Plain},
    {"🍂", "fallen leaves", S::Plain}, {"🍁", "maple leaf", S::Plain}, {"🍃", "leaves", S::Plain},
    {"🌱", "seedling", S::Plain},
    // Vehicles.
    {"🚕", "taxi", S::Surface}, {"🚗", "car", S::Surface}, {"🚌", "bus", S::Surface}, {"🛵", "scooter", S::Plain},
    {"⛵", "sailing boat", S::Surface}, {"🛶", "canoe", S::Surface}, {"🚤", "speedboat", S::Surface},
    {"⛴", "ferry", S::Surface}, {"🚢", "ship", S::Surface}, {"🛥", "motor boat", S::Surface},
    // People and animals.
    {"🚶", "walker", S::Plain}, {"🧍", "passer-by", S::Plain}, {"🐕", "dog", S::Plain}, {"🐈", "cat", S::Plain},
    {"👵", "grandma", S::Plain}, {"🧒", "child", S::Plain}, {"🐄", "cow", S::Plain}, {"🐖", "pig", S::Plain},
    {"🐑", "sheep", S::Plain}, {"🐓", "rooster", S::Plain}, {"🐐", "goat", S::Plain}, {"🐎", "horse", S::Plain},
    {"🐸", "frog", S::Plain}, {"🦆", "duck", S::Plain}, {"🦢", "swan", S::Plain}, {"🐟", "fish", S::Plain},
    {"👩", "lady", S::Plain}, {"🧔", "bearded man", S::Plain}, {"🐿", "squirrel", S::Plain}, {"🐇", "rabbit", S::Plain},
    {"🦀", "crab", S::Plain}, {"🏄", "surfer", S::Plain}, {"🐢", "turtle", S::Plain}, {"🐬", "dolphin", S::Plain},
    {"🐦", "bird", S::Plain}, {"💃", "dancer", S::Plain}, {"🕺", "dancer", S::Plain}, {"🦊", "fox", S::Plain},
    {"💂", "guard", S::Plain}, {"👒", "lady in a hat", S::Plain}, {"🐉", "dragon", S::Plain}, {"🐲", "dragon", S::Plain},
    {"🐧", "penguin", S::Plain}, {"🤴", "prince", S::Plain}, {"👸", "princess", S::Plain}, {"🦄", "unicorn", S::Plain},
    {"🦉", "owl", S::Plain}, {"🧚", "fairy", S::Plain}, {"🦌", "deer", S::Plain}, {"🧙", "wizard", S::Plain},
    {"🦇", "bat", S::Plain}, {"🧜", "mermaid", S::Plain},
};

// A few landmarks carry a little scene of their own, for a clue with nothing more to add.
constexpr std::pair<const char*, const char*> kFlavours[] = {
    {"pond", "where the ducks rest"},      {"church", "where the bells ring"},
    {"fountain", "where the water splashes"}, {"river", "where the water runs by"},
    {"ferris wheel", "that turns so slowly"}, {"carousel", "where the horses go round"},
    {"lake", "where the swans glide"},     {"castle", "where the flags fly"},
    {"tree", "where the birds sing"},      {"bus stop", "where everyone waits"},
    {"market stall", "where the fruit is piled high"}, {"harbour", "where the boats come in"},
};

// Ground labels an item lies "on" rather than "in".
constexpr const char* kOnGround[] = {"pier", "bridge", "road", "path", "street", "square", "plaza",
                                     "beach", "jetty", "lane", "platform", "track", "ice", "lawn"};

// Built on the first call and kept. The transparent comparison lets callers look up a string_view
// without making a string, and the values point into kNouns, which lives as long as the program.
// If two glyphs gave the same picture name, the earlier entry would stay.
const std::map<std::string, const NounEntry*, std::less<>>& NounsByPicture() {
  static const auto table = [] {
    std::map<std::string, const NounEntry*, std::less<>> t;
    for (const NounEntry& e : kNouns) t.emplace(EmojiPictureName(e.glyph), &e);
    return t;
  }();
  return table;
}

// Matches the whole label or its last word: "market square" counts as "on" ground, "square garden"
// does not. The space in the test keeps "ice" from matching "rice". Labels must already be lower
// case, as MapLandmarks makes them.
bool OnGround(std::string_view label) {
  for (const char* word : kOnGround)
    if (label == word || label.ends_with(std::string(" ") + word)) return true;
  return false;
}

// Compares the whole noun, so "pond" has a flavour and "duck pond" has none; null means there is
// nothing to add.
const char* FlavourOf(std::string_view noun) {
  for (const auto& [n, f] : kFlavours)
    if (noun == n) return f;
  return nullptr;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping keeps the nearest spot on the segment: for a (0,0), b (4,0) and p (6,0), t is 24/16 =
  // 1.5, cut to 1, and the distance is 2. A segment of no length takes t = 0, which avoids a
  // division by zero and measures to a.
  const float t = len2 > 0 ? engine::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0;
  return (p - (a + ab * t)).Length();
}

// Takes a point relative to the box's middle and gives 0 inside. With half (1, 0.5) and local (4,
// 4.5), the overshoots are 3 and 4, so the distance is 5.
float DistanceToBox(Vec2 local, Vec2 half) {
  const float dx = std::max(std::fabs(local.x) - half.x, 0.f), dy = std::max(std::fabs(local.y) - half.y, 0.f);
  return std::sqrt(dx * dx + dy * dy);
}

// Gives 0 on the patch and infinity for a shape it does not know, so such a patch is never in
// reach.
float DistanceToPatch(const GroundPatch& patch, Vec2 p) {
  // Turning the point back by the patch's rotation lets an upright box test serve a turned
  // rectangle.
  if (patch.shape == "rect") return DistanceToBox(engine::Rotate(p - patch.center, -patch.rotation), patch.size * 0.5f);
  if (patch.shape == "ellipse") {
    const Vec2 l = engine::Rotate(p - patch.center, -patch.rotation);
    const float rx = patch.size.x / 2, ry = patch.size.y / 2;
    // A flat ellipse would divide by zero below.
    if (rx <= 0 || ry <= 0) return std::numeric_limits<float>::infinity();
    // This is 1 on the outline and less inside. For a circle of radius 2 and a point 6 away, r is
    // 3 and the result 6 * (1 - 1/3) = 4.
    const float r = std::sqrt((l.x * l.x) / (rx * rx) + (l.y * l.y) / (ry * ry));
    // Along the ray from the middle: exact for a circle, a little long for a flat ellipse,
    // which only errs toward calling a landmark out of reach.
    return r <= 1 ? 0 : l.Length() * (1 - 1 / r);
  }
  float best = std::numeric_limits<float>::infinity();
  const std::size_t n = patch.points.size();
  if (patch.shape == "polygon") {
    // Fewer than three points enclose no area, so only their edges are measured.
    if (n >= 3 && engine::PolygonContains({}, patch.points, p)) return 0;
    // The modulo joins the last point to the first, closing the outline.
    for (std::size_t i = 0; i < n; ++i) best = std::min(best, DistanceToSegment(p, patch.points[i], patch.points[(i + 1) % n]));
  } else if (patch.shape == "path") {
    for (std::size_t i = 1; i < n; ++i) best = std::min(best, DistanceToSegment(p, patch.points[i - 1], patch.points[i]));
    // The best so far is to the middle line; half the width brings it to the edge. At width 1, a
    // point 2 away is 1.5 from the path, and one on the path gets 0. A path of one point has no
    // segment and stays at infinity.
    best = std::max(0.f, best - patch.width / 2);
  }
  return best;
}

// The longer drawn side, used as the yardstick for reach and for "next to". A zero size means one
// emoji cell, and fabs keeps mirrored pictures, with their negative scale, from giving a negative
// size.
float ItemSize(const PointDoc& p) {
  const Vec2 own = p.size == Vec2{} ? Vec2{kCellWidth, 1} : p.size;
  return std::max(own.x * std::fabs(p.scale.x), own.y * std::fabs(p.scale.y));
}

// Drawing order as the game sorts: layer, then the saved layer or the order.
std::pair<int32_t, int32_t> KeyOf(const PointDoc& p) {
  // Pairs compare by layer first, so (0, 9) draws before (1, 2); a saved layer of 0 counts as
  // unset.
  return {p.sortingLayer, p.itemInfo.layer != 0 ? p.itemInfo.layer : p.sortingOrder};
}

// Scrambles the bits so that seeds differing by one, as those of neighbouring points do, lead to
// unrelated choices. The arithmetic relies on unsigned wraparound.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Moves the caller's seed on, so a later draw from it is a new one. The number of options comes
// from the array itself; adding a wording needs no other change but alters what existing seeds
// pick.
template <std::size_t N>
const char* Pick(const char* const (&options)[N], uint64_t& seed) {
  seed = Mix(seed);
  return options[seed % N];
}

std::string Fill(const char* pattern, std::string_view noun) {
  std::string out = pattern;
  const std::size_t at = out.find("{}");
  if (at != std::string::npos) out.replace(at, 2, noun);
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters because tolower is undefined for negative values, which bytes of non-ASCII
  // text can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The view points at a literal in kNouns, so it outlives the call.
std::string_view LandmarkNoun(std::string_view picture) {
  const auto& table = NounsByPicture();
  const auto it = table.find(picture);
  return it == table.end() ? std::string_view{} : std::string_view(it->second->noun);
}

// Scenery comes first, then patches, each in map order. That order settles ties in NearestLandmark
// and decides which of several overlapping patches a clue names.
std::vector<Landmark> MapLandmarks(const MapDocument& map) {
  std::vector<Landmark> landmarks;
  const auto& table = NounsByPicture();
  for (std::size_t i = 0; i < map.scenery.size(); ++i) {
    const DrawerDoc& d = map.scenery[i];
    const auto it = table.find(d.picture);
    if (it == table.end()) continue;
    const Vec2 own = d.size == Vec2{} ? Vec2{kCellWidth, 1} : d.size;
    Landmark l;
    l.noun = it->second->noun;
    l.shape = it->second->shape;
    l.drawer = static_cast<int32_t>(i);
    l.center = d.position;
    l.half = {own.x * std::fabs(d.scale.x) / 2, own.y * std::fabs(d.scale.y) / 2};
    // An unsized picture is one unit tall, so at scale 0.6 it is minor and at 0.8 major.
    l.major = 2 * l.half.y >= kMajorHeight;
    l.sortingLayer = d.sortingLayer;
    l.sortingOrder = d.sortingOrder;
    landmarks.push_back(std::move(l));
  }
  const auto& patches = map.backdrop.patches;
  for (std::size_t i = 0; i < patches.size(); ++i) {
    if (patches[i].label.empty()) continue;
    Landmark l;
    // Lowered for the word tests in OnGround and NamedLandmark, which compare in lower case.
    l.noun = Lower(patches[i].label);
    l.shape = LandmarkShape::Ground;
    // A patch ranks with the big scenery whatever its size. Its center and half stay zero, because
    // DistanceTo goes through the patch position instead.
    l.major = true;
    l.patch = static_cast<int32_t>(i);
    landmarks.push_back(std::move(l));
  }
  return landmarks;
}

float DistanceTo(const MapDocument& map, const Landmark& landmark, Vec2 at) {
  if (landmark.patch >= 0) {
    const auto& patches = map.backdrop.patches;
    if (static_cast<std::size_t>(landmark.patch) >= patches.size()) return std::numeric_limits<float>::infinity();
    return DistanceToPatch(patches[static_cast<std::size_t>(landmark.patch)], at);
  }
  return DistanceToBox(at - landmark.center, landmark.half);
}

// An item 1 unit in size reaches 4 units; one of 0.3 would reach 1.2 and is raised to 1.5.
float ClueReach(const PointDoc& point) { return std::max(kMinReach, kReachItemSizes * ItemSize(point)); }

// The result points into the given list, so that list must outlive it and stay unchanged.
const Landmark* NearestLandmark(const MapDocument& map, const std::vector<Landmark>& landmarks, const PointDoc& point) {
  const float reach = ClueReach(point);
  const Landmark* best[2] = {nullptr, nullptr};  // major, minor
  float bestDistance[2] = {reach, reach};
  const Landmark* within = nullptr;  // the ground the item lies in, when nothing stands near
  for (const Landmark& l : landmarks) {
    const float d = DistanceTo(map, l, point.position);
    // Ground under the item is at distance 0 and would beat everything else, so it is set aside as
    // the last resort. Ground the item lies outside of competes like any other major landmark.
    if (l.shape == LandmarkShape::Ground && d <= 0) {
      if (!within) within = &l;
      continue;
    }
    const int k = l.major ? 0 : 1;
    // The first candidate may lie exactly at the reach; after that only a strictly nearer one
    // replaces it, so ties keep the earlier landmark.
    if (d <= bestDistance[k] && (!best[k] || d < bestDistance[k])) best[k] = &l, bestDistance[k] = d;
  }
  // Size goes before distance: a fountain 3 units away beats a small log at 0.5 when both are in
  // reach.
  return best[0] ? best[0] : best[1] ? best[1] : within;
}

ClueRelation RelationTo(const MapDocument& map, const PointDoc& point, const Landmark& l) {
  const Vec2 p = point.position;
  // For an item of size 1, a landmark 1.2 away is still "next to" and one 1.3 away is "near".
  const float next = kNextToItemSizes * ItemSize(point);
  if (l.shape == LandmarkShape::Ground) {
    const float d = DistanceTo(map, l, p);
    return d <= 0 ? ClueRelation::Within : d <= next ? ClueRelation::NextTo : ClueRelation::Near;
  }
  const Vec2 local = p - l.center;
  const bool inside = std::fabs(local.x) <= l.half.x && std::fabs(local.y) <= l.half.y;
  if (inside) {
    // Inside the outline, an item drawn earlier is covered by the picture. This comes before the
    // shape rules, since a hidden item is not on or under anything the player can see; equal keys
    // do not count as behind.
    if (KeyOf(point) < std::pair{l.sortingLayer, l.sortingOrder}) return ClueRelation::Behind;
    const float up = l.half.y > 0 ? local.y / l.half.y : 0;  // -1 at the base, 1 at the top
    // The limits follow where each shape can hold an item. On a house 4 units tall, an item 1
    // above the middle has up = 0.5 and is on the roof, while one at the middle is in front. Under
    // a tree, 0.3 is still beneath the crown and 0.5 is in front of it.
    switch (l.shape) {
      case LandmarkShape::Building: return up > 0.2f ? ClueRelation::On : ClueRelation::InFront;
      case LandmarkShape::Surface: return up > 0 ? ClueRelation::On : ClueRelation::InFront;
      case LandmarkShape::Canopy: return up < 0.4f ? ClueRelation::Under : ClueRelation::InFront;
      default: return ClueRelation::InFront;
    }
  }
  const float d = DistanceToBox(local, l.half);
  // Tested before the foot rule, so an item straight below but too far off is "near" rather than
  // "in front".
  if (d > next) return ClueRelation::Near;
  // Just below the base and over its width: standing at its foot.
  if (std::fabs(local.x) <= l.half.x && local.y < -l.half.y) return ClueRelation::InFront;
  return ClueRelation::NextTo;
}

std::string ComposeClue(const MapDocument& map, const std::vector<Landmark>& landmarks, const PointDoc& point, uint64_t seed) {
  const Landmark* l = NearestLandmark(map, landmarks, point);
  // The empty result is what WriteClues counts as an item without a landmark.
  if (!l) return {};
  // Each wording holds "the {}" exactly so, because NamedLandmark finds a landmark by searching
  // for "the " and its noun.
  static const char* const kOnRoof[] = {"On the roof of the {}", "Up on the roof of the {}"};
  static const char* const kOn[] = {"On the {}", "Resting on the {}", "Sitting on top of the {}"};
  static const char* const kUnder[] = {"Under the {}", "In the shade of the {}", "Beneath the {}"};
  static const char* const kBehind[] = {"Behind the {}", "Peeking out from behind the {}", "Tucked behind the {}"};
  static const char* const kInFront[] = {"In front of the {}", "Just in front of the {}"};
  static const char* const kAtFoot[] = {"In front of the {}", "Just in front of the {}", "At the foot of the {}"};
  static const char* const kNextTo[] = {"Next to the {}", "Right beside the {}", "Close by the {}"};
  static const char* const kNear[] = {"Near the {}", "Not far from the {}", "A few steps from the {}"};
  static const char* const kNearWater[] = {"Near the {}", "Not far from the {}", "By the {}"};
  const bool ground = l->shape == LandmarkShape::Ground;
  std::string line;
  switch (RelationTo(map, point, *l)) {
    case ClueRelation::On: line = Fill(l->shape == LandmarkShape::Building ? Pick(kOnRoof, seed) : Pick(kOn, seed), l->noun); break;
    case ClueRelation::Under: line = Fill(Pick(kUnder, seed), l->noun); break;
    case ClueRelation::Behind: line = Fill(Pick(kBehind, seed), l->noun); break;
    case ClueRelation::InFront:
      // Only something tall has a foot to stand at; a cat or a crate has a front.
      line = Fill(l->half.y * 2 >= kTallHeight && l->shape != LandmarkShape::Surface ? Pick(kAtFoot, seed) : Pick(kInFront, seed), l->noun);
      break;
    case ClueRelation::NextTo: line = Fill(ground ? Pick(kNearWater, seed) : Pick(kNextTo, seed), l->noun); break;
    case ClueRelation::Near: line = Fill(ground ? Pick(kNearWater, seed) : Pick(kNear, seed), l->noun); break;
    // Reached only when nothing else stood in reach, as NearestLandmark returns the surrounding
    // ground last.
    case ClueRelation::Within: line = Fill(OnGround(l->noun) ? "Somewhere on the {}" : "Somewhere in the {}", l->noun); break;
  }
  // The labelled ground the item lies in says where on the map to look.
  for (const Landmark& area : landmarks) {
    // Skipping the landmark itself and any patch of the same name avoids "in the pond in the
    // pond".
    if (area.shape != LandmarkShape::Ground || &area == l || area.noun == l->noun) continue;
    if (DistanceTo(map, area, point.position) > 0) continue;
    // The first patch around the item ends the clue, so a flavour is added only where no such area
    // exists.
    return line + (OnGround(area.noun) ? " on the " : " in the ") + area.noun;
  }
  // A fresh draw, so whether the flavour appears does not hang on which wording was picked; about
  // half the seeds add it.
  seed = Mix(seed);
  if (const char* flavour = FlavourOf(l->noun); flavour && seed % 2 == 0) line += std::string(", ") + flavour;
  return line;
}

namespace {

int WriteClues(MapDocument& map, uint32_t seed, bool keepWritten) {
  // Built once for the whole pass; writing clues changes neither scenery nor patches, so it stays
  // valid.
  const std::vector<Landmark> landmarks = MapLandmarks(map);
  int missing = 0;
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    PointDoc& p = map.allPoints[i];
    if (p.itemInfo.itemGroup == ItemGroup::NONE) {
      if (!keepWritten) p.clue.clear();
      continue;
    }
    if (keepWritten && !p.clue.empty()) continue;
    // The seed fills the upper 32 bits and the position the lower ones, so each point gets its own
    // value: seed 1 and point 3 give 2^32 + 3.
    p.clue = ComposeClue(map, landmarks, p, Mix(static_cast<uint64_t>(seed) << 32 | i));
    if (p.clue.empty()) ++missing;
  }
  return missing;
}

}  // namespace

int AddClues(MapDocument& map, uint32_t seed) { return WriteClues(map, seed, false); }

int AddMissingClues(MapDocument& map, uint32_t seed) {
  // One written clue on any point is enough to treat the map as clued.
  const bool clued = std::any_of(map.allPoints.begin(), map.allPoints.end(), [](const PointDoc& p) { return !p.clue.empty(); });
  return clued ? WriteClues(map, seed, true) : 0;
}

// Finds the noun that comes earliest in the text, whatever the order of the list.
std::string NamedLandmark(std::string_view clue, const std::vector<Landmark>& landmarks) {
  const std::string text = Lower(clue);
  std::size_t bestAt = std::string::npos;
  std::string best;
  for (const Landmark& l : landmarks) {
    const std::string phrase = "the " + l.noun;
    // Keeps looking past a match that is only the start of a longer word, and stops at the first
    // whole one.
    for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1)) {
      // A whole word: "the cat" is not in "the cathedral".
      const std::size_t end = at + phrase.size();
      if (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) continue;
      // At the same place the longer noun wins, so "the lady in a hat" is not taken for "the
      // lady".
      if (at < bestAt || (at == bestAt && l.noun.size() > best.size())) bestAt = at, best = l.noun;
      break;
    }
  }
  return best;
}

// Several landmarks can share a noun, and the text does not say which was meant, so one of them in
// reach is enough. The limit is the same ClueReach that NearestLandmark uses when the clue is
// written.
bool LandmarkInReach(const MapDocument& map, const std::vector<Landmark>& landmarks, const PointDoc& point,
                     std::string_view noun) {
  const float reach = ClueReach(point);
  for (const Landmark& l : landmarks)
    if (l.noun == noun && DistanceTo(map, l, point.position) <= reach) return true;
  return false;
}
