#pragma once
// The look of each theme: ground colours, the clutter that lies about, and the zones a map of
// the theme is composed of. Glyphs are emoji text; the generator names them as pictures.
#include <string>
#include <vector>

#include "platform/Math.h"

// What is painted on the ground of a zone under its scenery.
enum class ZoneGround { Grass, Pond, Field, Plaza, Beach, Snow };

struct ZoneRecipe {
  std::string name;
  ZoneGround ground = ZoneGround::Grass;
  std::vector<std::string> landmarks;  // the back row: buildings, big structures
  std::vector<std::string> trees;
  std::vector<std::string> props;      // clusters in the middle of the zone
  std::vector<std::string> life;       // people and animals
  std::vector<std::string> onWater;    // boats and birds, on a pond
  std::vector<std::string> front;      // the front row: fences, hedges, crates
};

struct ThemeStyle {
  std::string theme;
  engine::Color ground, groundLight, groundDark, path, water, shore, plaza, field;
  std::vector<std::string> clutter;   // small things lying about
  std::vector<std::string> bushes;    // what a blocker is drawn as
  std::vector<ZoneRecipe> zones;
};

// Null for an unknown theme.
const ThemeStyle* FindThemeStyle(const std::string& theme);
const std::vector<ThemeStyle>& AllThemeStyles();
