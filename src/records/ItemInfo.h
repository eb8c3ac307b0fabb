#pragma once

#include <cstdint>
#include <string>

#include "records/ItemGroup.h"

// The state of one point: an element of a map's saved point table.
struct ItemInfo {
  ItemGroup itemGroup = ItemGroup::NONE;  // NONE: the point is empty this game
  std::string id;                         // "point" + zero-based position; saved entries match points by it
  bool isFound = false;
  int32_t layer = 0;  // drawing order of the item's visual; 0 keeps the visual's own
};

template <class V>
void Fields(V&& v, ItemInfo& r) {
  v("itemGroup", r.itemGroup);
  v("id", r.id);
  v("isFound", r.isFound);
  v("layer", r.layer);
}
