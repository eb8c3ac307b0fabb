#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/GameProgress.h"
#include "records/ItemInfo.h"

// The saved progress of one map in one mode, stored under lvName + mode name.
struct MapData {
  std::vector<ItemInfo> allItemState;     // one per point, in point order
  std::vector<GameProgress> progresData;  // one per tracked kind
};

template <class V>
void Fields(V&& v, MapData& r) {
  v("allItemState", r.allItemState);
  v("progresData", r.progresData);
}

std::string ToJson(const MapData& map);
// False for malformed or too-deep text; `out` is then left as it was.
bool FromJson(std::string_view text, MapData& out);
