#pragma once
// `spyglass content bake`: the authoring pass over a map document. Baking numbers the points
// ("point" + position), fills the empty points from the requirement counts in a shuffled
// order, places the visuals when the map asks for it (isGen), and copies the points into the
// default point table so a fresh game starts from exactly what was baked. The companion
// operations undo parts of it so the next bake fills points again.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "records/Catalogues.h"
#include "records/MapDocument.h"

// False, with the map untouched and the reason in `error`, when the empty points are too few
// for what the requirements still miss. With isLog, each step is reported to `log`.
bool BakeMap(MapDocument& map, const ItemGroupInfo& kinds, std::string& error, std::ostream* log = nullptr);
// Clears every point's id and placed visual; with `hard` (or the map's isHardClear) its kind
// and found effect too.
void ClearPoints(MapDocument& map, bool hard);
// Empties the points listed in allRandomPoint (their ids too with `clearIds`).
void ClearRandomPoints(MapDocument& map, bool clearIds);
// Removes every placed visual.
void RemoveVisuals(MapDocument& map);

// bake MAP.json [--seed N] [--content DIR] [--clear|--hard-clear|--clear-random|--remove-visuals]
int RunBake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
