#pragma once
// What the game itself checks of a map document before placing it: the invariants that
// level play relies on (point ids in order, requirements that the points satisfy, a default
// point table per point, camera limits). The content validator checks these and much more
// when the pack is made; this catches a pack edited or damaged since. A kind without a
// catalogue entry is no fault here: its items show the generic visual with no picture.
#include <string>
#include <vector>

#include "records/ContentIssue.h"
#include "records/MapDocument.h"

// The faults of `map` read from `file`; none means it can be played.
std::vector<ContentIssue> CheckMapForPlay(const MapDocument& map, const std::string& file);
