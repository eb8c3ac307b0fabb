#pragma once

#include <cstdint>

// How special items drop while items are found. Upper counts are excluded from the draw.
struct EventDropConfig {
  int32_t minClassicSpecItem = 0;
  int32_t maxClassicSpecItem = 0;
  int32_t minPairSpecItem = 0;
  int32_t maxPairSpecItem = 0;
  int32_t originDropRate = 0;    // percent threshold after a drop
  int32_t increaseDropRate = 0;  // added to the threshold after each miss
};

template <class V>
void Fields(V&& v, EventDropConfig& r) {
  v("minClassicSpecItem", r.minClassicSpecItem);
  v("maxClassicSpecItem", r.maxClassicSpecItem);
  v("minPairSpecItem", r.minPairSpecItem);
  v("maxPairSpecItem", r.maxPairSpecItem);
  v("originDropRate", r.originDropRate);
  v("increaseDropRate", r.increaseDropRate);
}
