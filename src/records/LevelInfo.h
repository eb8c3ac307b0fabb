#pragma once

#include <cstdint>

#include "records/ItemGroup.h"

// One requirement of a map. Only entries with num >= 1 are tracked.
struct LevelInfo {
  ItemGroup itemGroup = ItemGroup::NONE;
  int32_t num = 0;
};

template <class V>
void Fields(V&& v, LevelInfo& r) {
  v("itemGroup", r.itemGroup);
  v("num", r.num);
}
