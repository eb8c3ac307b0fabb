#pragma once
// A one-line clue for every placed item ("Next to the fountain in the market square"), written
// from the map itself: the nearest named landmark — scenery named by its picture, or a labelled
// ground patch — how the item sits against it, and the labelled patch the item lies in. The
// generator gives every item its clue once the layout is final; the validator checks that the
// landmark a clue names lies within a fair distance of its item.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "records/MapDocument.h"

// How a landmark gets talked about.
enum class LandmarkShape {
  Plain,     // a thing standing on the ground: next to, in front of, behind
  Building,  // has a roof an item can sit on
  Canopy,    // a tree, a parasol, a bridge: an item can be under it
  Surface,   // a bench, a crate, a boat: an item can lie on it
  Ground,    // a labelled ground patch: an item lies in or on it
};

struct Landmark {
  std::string noun;            // "fountain", "pond"
  LandmarkShape shape = LandmarkShape::Plain;
  bool major = false;          // big enough to be what a player looks for first
  int32_t drawer = -1;         // position in the map's scenery; -1 for a ground patch
  int32_t patch = -1;          // position in the backdrop's patches; -1 for a drawer
  engine::Vec2 center{};       // drawers: the middle of the drawn picture
  engine::Vec2 half{};         // drawers: half the drawn size
  int32_t sortingLayer = 0;    // drawers: where they draw
  int32_t sortingOrder = 0;
};

enum class ClueRelation { On, Under, Behind, InFront, NextTo, Near, Within };

// The noun a player would use for a scenery picture ("emoji:26ea" is "church"); empty when the
// picture is not one we name.
std::string_view LandmarkNoun(std::string_view picture);
// Every named thing of the map: scenery with a noun, patches with a label.
std::vector<Landmark> MapLandmarks(const MapDocument& map);

// World units from the point's middle to the landmark's outline (0 inside it).
float DistanceTo(const MapDocument& map, const Landmark& landmark, engine::Vec2 at);
// How far a clue's landmark may lie from its item: a few item sizes, so the player looking
// at the landmark has the item on the same screen.
float ClueReach(const PointDoc& point);
// The landmark a clue for the point should name: the nearest big one within reach, else the
// nearest small one within reach, else the ground patch it lies in; null when nothing is.
const Landmark* NearestLandmark(const MapDocument& map, const std::vector<Landmark>& landmarks, const PointDoc& point);
ClueRelation RelationTo(const MapDocument& map, const PointDoc& point, const Landmark& landmark);

// The clue for one point; empty when no landmark lies within reach. `seed` picks among
// wordings, so neighbours do not all read alike.
std::string ComposeClue(const MapDocument& map, const std::vector<Landmark>& landmarks, const PointDoc& point, uint64_t seed);
// Gives every point that holds a kind its clue (and clears the others'). Returns how many
// items found no landmark in reach.
int AddClues(MapDocument& map, uint32_t seed);
// In a map that carries clues, gives one to each item still without (a bake filled its point);
// the clues written already stay. A map without any clue is left so.
int AddMissingClues(MapDocument& map, uint32_t seed);

// The landmark noun a clue names first ("the fountain" in "Next to the fountain in the
// square"), among the nouns of the map; empty when it names none of them.
std::string NamedLandmark(std::string_view clue, const std::vector<Landmark>& landmarks);
// True when a landmark of that noun lies within the point's reach.
bool LandmarkInReach(const MapDocument& map, const std::vector<Landmark>& landmarks, const PointDoc& point,
                     std::string_view noun);
