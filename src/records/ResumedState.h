#pragma once
// How a map's saved record is laid over its points when the map resumes. The map manager
// places the items by it and the progress store counts by it, so the counts a resumed map
// starts with always match what its points show.
#include <optional>

#include "records/ItemInfo.h"
#include "records/MapData.h"

// What the point whose content state is `point` takes from `record`: the first saved entry
// with the point's id, or, when the record has none, an empty entry (kind NONE, not found)
// with that id. Entries match points by id alone, so one whose id no point has is never
// taken. A point the content leaves empty takes nothing and stays empty.
std::optional<ItemInfo> ResumedState(const MapData& record, const ItemInfo& point);
