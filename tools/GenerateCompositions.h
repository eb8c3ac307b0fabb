#pragma once
// The ways a map is composed: each family lays out its water, roads and the boxes its themed
// zones fill, and says where the areas open from. Chosen by theme and seed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/GenerateScene.h"

enum class Composition { Harbour, RiverValley, TownSquare, Hillside, Island, ForestClearing, CityGrid };

std::string_view CompositionName(Composition c);
// False for a name that is none of them.
bool ParseComposition(std::string_view name, Composition& out);
// The families that suit a theme; a city grid only for the city themes.
const std::vector<Composition>& CompositionsOf(const std::string& theme);
Composition ChooseComposition(const std::string& theme, uint32_t seed);

struct Composed {
  std::vector<ZoneSlot> zones;
  engine::Vec2 origin{};    // where the first area lies; the later ones open outward from it
  float widthShare = 0.5f;  // how much of the areas' growth runs along x (1: across, 0: upward)
  bool ownWater = false;    // the zones may dig their own ponds
  engine::Rect land{};      // where the areas grow before the last takes the whole map; empty: all of it
};

// Paints the family's ground, water and roads into `scene` and places what belongs to them
// (piers, bridges, boats, traffic, woods); the zones are left to the caller.
Composed Compose(Composition c, SceneBuilder& scene, const std::vector<std::string>& boats);
