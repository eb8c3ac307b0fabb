/*
 * Searches the saved list from the front and returns a copy, so changing the result leaves the
 * record as it was.
 */
#include "records/ResumedState.h"

#include <algorithm>

std::optional<ItemInfo> ResumedState(const MapData& record, const ItemInfo& point) {
  if (point.itemGroup == ItemGroup::NONE) return std::nullopt;
  const auto& states = record.allItemState;
  const auto it = std::find_if(states.begin(), states.end(), [&](const ItemInfo& s) { return s.id == point.id; });
  if (it != states.end()) return *it;
  ItemInfo empty;
  empty.id = point.id;
  return empty;
}
