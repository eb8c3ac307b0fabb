#pragma once
// Turns a map document into the scene objects the game and the preview draw: the painted
// ground with the backdrop collider, the scenery (sprites, animated drawers, blockers with
// their colliders), the points, the clouds per area and the special framing.
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Node.h"
#include "records/Catalogues.h"
#include "records/MapDocument.h"

struct MapBuildOptions {
  bool itemVisuals = true;  // draw each point's item (its placed picture, else its kind's)
  bool clouds = true;
  const ItemGroupInfo* kinds = nullptr;  // for points without a placed picture
  float groundPixelsPerUnit = 24;
};

// The ground: base colour and patches (soft-edged, in list order) over the backdrop's rectangle.
// Bands of rows are painted on up to `threads` threads (0: as many as the size and the
// machine make worth it); the pixels are the same however many.
engine::Bitmap PaintGround(const Backdrop& backdrop, float pixelsPerUnit, int threads = 0);

// Every picture a map's nodes and its find list draw, in the order the drawers ask for them
// (repeats and empty names left in): the scenery, the clouds, and each item yet to be found
// with its kind's pictures (the item where it has none of its own, its card in the find list).
std::vector<std::string> MapPictureNames(const MapDocument& map, const ItemGroupInfo* kinds);

// The map as a child of `parent`, named after its lvName. Children: "Backdrop", "Scenery",
// "Points" (one "point<i>" each, with an "item" visual when asked), "Clouds" ("Clouds<k>" per
// area holding cloud1..3 and the others) and, when the map has one, "clampSpecial".
engine::Node& BuildMapNodes(const MapDocument& map, engine::Node& parent, const MapBuildOptions& options = {});
