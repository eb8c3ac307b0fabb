#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/BoosterReward.h"
#include "records/ChestType.h"

// One chest tier.
struct ChestInfo {
  std::string chestSprite;
  ChestType chestType = ChestType::WOOD;
  int32_t chestRank = 0;  // found items that fill this chest
  std::vector<BoosterReward> chesRewards;
};

template <class V>
void Fields(V&& v, ChestInfo& r) {
  v("chestSprite", r.chestSprite);
  v("chestType", r.chestType);
  v("chestRank", r.chestRank);
  v("chesRewards", r.chesRewards);
}

std::string ToJson(const ChestInfo& chest);
// False for malformed or too-deep text; `out` is then left as it was.
bool FromJson(std::string_view text, ChestInfo& out);
