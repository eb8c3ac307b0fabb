#pragma once
// `spyglass content validate [DIR]`: every invariant the game relies on, across every document
// of a content folder, with the file, JSON path and value of each fault; and the fairness
// figures of every map's items as a player on a phone would meet them.
//
// Fairness, measured from the document alone:
// - size: the item's drawn size in world units (its size, or one emoji cell when none is
//   given) times its scale, on its longer side, times the pixels per world unit at the map's
//   closest zoom on the 1080 × 1920 reference window (1920 / (2 × minCamSize)). Goal ≥ 28 px;
//   below 12 px the item is refused.
// - covered: the share of the item's drawn rectangle under the drawn rectangles of scenery
//   that sorts above it (sorting layer, then order; on a tie the item wins, being placed
//   later). Clouds are left out: they go when the area opens. Goal ≤ 60 %, unless a "Block"
//   object is among the covers; a fully covered item is refused.
// - contrast: the distance between the item's average colour (from the kind catalogue) and
//   the colour under its centre (the topmost scenery below it there, by its picture's average
//   colour times its tint, else the ground patch or ground colour), as a Euclidean RGB
//   distance scaled to 0..1. Reported, and a warning below 0.05.
// - visible: the share of the item's own opaque pixels that stay in sight with every drawer
//   above it drawn as the game draws them (sorting layer, then order, each picture's own
//   opaque pixels), blockers aside, as the player clears them. Below 60 % the item is refused,
//   naming the drawer over most of the hidden part.
// - tappable: the share of the item's collider where a tap reaches it rather than a blocker
//   drawn above it; an item no tap can reach is refused.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "records/ContentIssue.h"
#include "records/ContentLibrary.h"

struct ItemFigures {
  int point = 0;           // position in allPoints
  float sizePx = 0;        // longer side on screen at the closest zoom
  float covered = 0;       // 0..1
  float visible = 1;       // 0..1: the share of its own pixels in sight (below)
  int coveredBy = -1;      // the scenery drawer over most of what is hidden; -1: none
  float contrast = 0;      // 0..1; negative when not known
  float tappable = 0;      // 0..1
  bool behindBlocker = false;
};

struct MapFigures {
  std::string file;
  std::vector<ItemFigures> items;
};

struct ValidationReport {
  std::vector<ContentIssue> issues;  // errors and warnings
  std::vector<MapFigures> maps;
  int ErrorCount() const;
};

// Phone reference window and goals.
constexpr float kReferenceHeightPx = 1920;
constexpr float kSizeGoalPx = 28, kSizeRefusedPx = 12;
constexpr float kCoveredGoal = 0.6f;
constexpr float kVisibleGoal = 0.6f;
constexpr float kContrastWarning = 0.05f;

ValidationReport ValidateContent(const std::filesystem::path& dir);
// The figures of one map's items (kinds give the average colours).
MapFigures MeasureMap(const MapDocument& map, const KindsDocument& kinds, const std::filesystem::path& contentDir);

// Prints faults and figures; the exit status is 1 when any fault is an error.
int RunValidate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
