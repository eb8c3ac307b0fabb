#pragma once

#include <string>
#include <string_view>

#include "records/GameMode.h"
#include "records/SpecialType.h"

// One entry of a level catalogue.
struct LevelMapData {
  GameMode lvGameMode = GameMode::NONE;
  std::string lvSprite;  // thumbnail on level cards and calendars
  std::string lvMap;     // the map template instantiated when the level starts
  // Unique; the stem of every stored key of the map. The markers "dark", "Thief" and "Balloon"
  // inside it are tested case-sensitively.
  std::string lvName;
  SpecialType specialType = SpecialType::NONE;
};

template <class V>
void Fields(V&& v, LevelMapData& r) {
  v("lvGameMode", r.lvGameMode);
  v("lvSprite", r.lvSprite);
  v("lvMap", r.lvMap);
  v("lvName", r.lvName);
  v("specialType", r.specialType);
}

std::string ToJson(const LevelMapData& entry);
// False for malformed or too-deep text; `out` is then left as it was.
bool FromJson(std::string_view text, LevelMapData& out);
