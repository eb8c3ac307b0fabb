#pragma once
// What the game itself checks of a map document before placing it: the invariants that
// level play relies on (point ids in order, known kinds, requirements that the points
// satisfy, a default point table per point, camera limits). The content validator checks
// these and much more when the pack is made; this catches a pack edited or damaged since.
#include <string>
#include <vector>

#include "records/Catalogues.h"
#include "records/ContentIssue.h"
#include "records/MapDocument.h"

// The faults of `map` read from `file`; none means it can be played.
std::vector<ContentIssue> CheckMapForPlay(const MapDocument& map, const ItemGroupInfo& kinds, const std::string& file);
