#pragma once

#include <cstdint>

#include "records/ItemGroup.h"

// How many items of one kind have been found in one map.
struct GameProgress {
  ItemGroup itemGroup = ItemGroup::NONE;
  int32_t num = 0;
};

template <class V>
void Fields(V&& v, GameProgress& r) {
  v("itemGroup", r.itemGroup);
  v("num", r.num);
}
