/*
 * Holds the fixed table of map looks: for each theme key a palette, emoji lists and the zone
 * recipes a map is put together from. MakeStyles builds the styles in memory, AllThemeStyles keeps
 * that one result for the rest of the program, and FindThemeStyle searches it by key. Callers get
 * references and pointers into this shared table, which is const once built. Another block in
 * MakeStyles is enough for both lookups to see a new theme.
 */
#include "tools/GenerateThemes.h"

namespace {

using engine::Color;

// Scales channels from 0..255 to floats, so 126 becomes about 0.494. Alpha is passed on as it is:
// half is 0.5, not 128. Nothing is clamped, so a channel above 255 comes out above 1.
constexpr Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

// Each block starts from a fresh ThemeStyle, so nothing is inherited from the general one and a
// list left out stays empty. push_back copies, so a change to the local after it is lost.
std::vector<ThemeStyle> MakeStyles() {
  std::vector<ThemeStyle> styles;

  ThemeStyle general;
  general.theme = "general";
  general.ground = Rgb(126, 178, 88);
  general.groundLight = Rgb(156, 198, 104);
  general.groundDark = Rgb(98, 150, 70);
  general.path = Rgb(214, 190, 140);
  general.water = Rgb(84, 160, 214);
  general.shore = Rgb(226, 210, 160);
  general.plaza = Rgb(200, 186, 166);
  general.field = Rgb(168, 128, 84);
  // Rng::Pick takes a modulo by the list's size, so a list drawn from with it must hold at least
  // one glyph.
  general.clutter = {"🍂", "🍃", "🌿", "🌱", "🪨", "🌼", "🌸", "🍄", "🪵", "🌾", "🌷"};
  general.bushes = {"🌳", "🌲", "🪴"};
  // Recipes are filled by position: name, ground, landmarks, trees, props, life, onWater, front.
  // The lists share one type, so swapping two still compiles. The bare {} is an empty onWater and
  // holds its place: without it the front row would become the boats. In this table only Pond and
  // Beach zones fill onWater.
  general.zones = {
      {"village", ZoneGround::Grass, {"🏠", "🏡", "🏘", "🏚", "⛪"}, {"🌳", "🌲"}, {"🪑", "📮", "🚲", "🛒", "🧺", "🪣"},
       {"🚶", "🧍", "🐕", "🐈", "👵", "🧒"}, {}, {"🪵", "🌿"}},
      {"farm", ZoneGround::Field, {"🛖", "🏚", "🌾"}, {"🌳", "🌴"}, {"🚜", "🌽", "🥕", "🪣", "🧺", "🥬"},
       {"🐄", "🐖", "🐑", "🐓", "🐐", "🐎"}, {}, {"🪵", "🪵", "🌾"}},
      {"pond", ZoneGround::Pond, {"🛖", "🏕"}, {"🌳", "🌲", "🌴"}, {"🎣", "🪨", "🪑", "🌾"},
       {"🐸", "🦆", "🧍", "🐕"}, {"⛵", "🛶", "🦆", "🦢", "🪷", "🐟"}, {"🌾", "🌿"}},
      {"market", ZoneGround::Plaza, {"🏪", "🎪", "🏬", "🏛"}, {"🌳"}, {"⛱", "📦", "🧺", "🍎", "🍊", "🍉", "🍞", "🧀"},
       {"🧍", "🚶", "👩", "🧔", "🐕"}, {}, {"📦", "🧺"}},
      {"park", ZoneGround::Grass, {"⛲", "🎠", "🛝"}, {"🌳", "🌲", "🌴"}, {"🪑", "🌻", "🌹", "🪁", "🧺"},
       {"🐕", "🐿", "🐇", "🚶", "🧒"}, {}, {"🌷", "🌿"}},
      {"beach", ZoneGround::Beach, {"🏖", "🛖", "⛱"}, {"🌴"}, {"⛱", "🐚", "🏐", "🪣", "🩴"},
       {"🦀", "🏄", "🧍", "🐢"}, {"⛵", "🚤", "🐬"}, {"🐚", "🪨"}},
  };
  styles.push_back(general);

  ThemeStyle city;
  city.theme = "NY_";
  city.ground = Rgb(150, 152, 156);
  city.groundLight = Rgb(176, 176, 178);
  city.groundDark = Rgb(118, 120, 126);
  city.path = Rgb(82, 84, 90);
  city.water = Rgb(70, 130, 176);
  city.shore = Rgb(190, 184, 170);
  city.plaza = Rgb(206, 196, 180);
  city.field = Rgb(110, 160, 84);
  city.clutter = {"🍂", "🗞", "🪨", "🍃", "🥫", "🧻", "🌿", "🍁"};
  city.bushes = {"🌳", "🪴"};
  // The ground kind decides what is painted, whatever the zone is called: here the harbour is
  // Beach and central park is Pond.
  city.zones = {
      {"downtown", ZoneGround::Plaza, {"🏢", "🏬", "🏦", "🏨", "🏣"}, {"🌳"}, {"🚦", "🚏", "🗑", "🛴", "🧯"},
       {"🚶", "🧍", "🚕", "🚗", "🐕"}, {}, {"🚧", "🗑"}},
      {"central park", ZoneGround::Pond, {"🏛", "⛲"}, {"🌳", "🌲"}, {"🪑", "🌷", "🎈", "🧺"},
       {"🐿", "🐕", "🚶", "🧒"}, {"🛶", "🦆", "🦢"}, {"🌿", "🌷"}},
      {"harbour", ZoneGround::Beach, {"🗽", "🏗", "🏭"}, {"🌳"}, {"📦", "⚓", "🛢", "🪝"},
       {"🧍", "🐦", "🐈"}, {"⛴", "🚢", "🛥"}, {"📦", "🛢"}},
      {"broadway", ZoneGround::Plaza, {"🎭", "🏟", "🏩", "🏪"}, {"🌳"}, {"🚕", "🎪", "🗑", "🚲"},
       {"🧍", "🚶", "💃", "🕺"}, {}, {"🚧", "🚏"}},
      {"block", ZoneGround::Grass, {"🏘", "🏠", "🏫", "🏥"}, {"🌳", "🌲"}, {"🚗", "🚲", "🛒", "📮"},
       {"🐕", "🧍", "🧒", "🐈"}, {}, {"🪴", "🗑"}},
  };
  styles.push_back(city);

  ThemeStyle tokyo;
  tokyo.theme = "TK_";
  tokyo.ground = Rgb(176, 196, 132);
  tokyo.groundLight = Rgb(236, 214, 220);
  tokyo.groundDark = Rgb(140, 170, 104);
  tokyo.path = Rgb(196, 180, 150);
  tokyo.water = Rgb(92, 156, 190);
  tokyo.shore = Rgb(170, 170, 160);
  tokyo.plaza = Rgb(186, 176, 164);
  tokyo.field = Rgb(150, 186, 110);
  tokyo.clutter = {"🌸", "🍃", "🪨", "🍂", "🌱", "🌿", "🍁"};
  tokyo.bushes = {"🌳", "🎋"};
  // A glyph listed twice is twice as likely in an even draw: with Rng::Pick the shrine's gate
  // comes up two times in three.
  tokyo.zones = {
      {"shrine", ZoneGround::Plaza, {"⛩", "🏯", "⛩"}, {"🌳", "🌲", "🎋"}, {"🏮", "🎏", "🪨", "🎐"},
       {"🧍", "🐈", "🦊", "🐕"}, {}, {"🏮", "🪨"}},
      {"garden", ZoneGround::Pond, {"🏯", "🛖"}, {"🌳", "🌲", "🎍"}, {"🪨", "🏮", "🎋"},
       {"🐈", "🦢", "🧍"}, {"🐟", "🦆", "🪷", "🛶"}, {"🪨", "🌿"}},
      {"street", ZoneGround::Plaza, {"🏪", "🏬", "🏣", "🏨"}, {"🌳"}, {"🚲", "🍜", "🍡", "🏮", "🚏"},
       {"🧍", "🚶", "🚕", "🐕"}, {}, {"🚲", "🪴"}},
      {"tower", ZoneGround::Grass, {"🗼", "🎡", "🏢"}, {"🌳", "🌲"}, {"🚗", "🎐", "🪑", "🍱"},
       {"🧍", "🚶", "🐕", "🐦"}, {}, {"🌷", "🪴"}},
      {"rice fields", ZoneGround::Field, {"🛖", "🏠", "🗻"}, {"🌲", "🎋"}, {"🌾", "🪣", "🧺"},
       {"🐓", "🐄", "🧍", "🐸"}, {}, {"🌾", "🪵"}},
  };
  styles.push_back(tokyo);

  ThemeStyle london;
  london.theme = "LD_";
  london.ground = Rgb(120, 168, 98);
  london.groundLight = Rgb(148, 186, 116);
  london.groundDark = Rgb(94, 140, 80);
  london.path = Rgb(168, 160, 150);
  london.water = Rgb(96, 134, 150);
  london.shore = Rgb(176, 168, 150);
  london.plaza = Rgb(184, 178, 170);
  london.field = Rgb(132, 170, 100);
  london.clutter = {"🍂", "🍁", "🍃", "🪨", "🌿", "🗞", "🌼"};
  london.bushes = {"🌳", "🪴"};
  // Zone names are unique only within a style: this market stands on Grass, the general one on
  // Plaza.
  london.zones = {
      {"westminster", ZoneGround::Plaza, {"🏰", "🏛", "⛪", "🕍"}, {"🌳"}, {"🚌", "☎", "🚩", "🪑"},
       {"💂", "🧍", "🚶", "🐕"}, {}, {"🚧", "🪴"}},
      {"thames", ZoneGround::Pond, {"🌉", "🏭", "🏢"}, {"🌳"}, {"⚓", "🪝", "📦", "🛢"},
       {"🦆", "🧍", "🐦"}, {"⛴", "🚤", "🦢", "🛶"}, {"📦", "🪨"}},
      {"high street", ZoneGround::Plaza, {"🏪", "🏬", "🏤", "🏦", "🏘"}, {"🌳"}, {"🚕", "🚲", "☂", "🫖", "📮"},
       {"🧍", "🚶", "👒", "🐕"}, {}, {"🪴", "🗑"}},
      {"hyde park", ZoneGround::Pond, {"⛲", "🎠"}, {"🌳", "🌲"}, {"🪑", "🌷", "🌹", "🧺"},
       {"🐿", "🦆", "🐕", "🧒"}, {"🦢", "🦆", "🛶"}, {"🌷", "🌿"}},
      {"market", ZoneGround::Grass, {"🎪", "🏚", "🛖"}, {"🌳"}, {"⛱", "🧺", "🍎", "🧀", "🍞"},
       {"🧍", "🚶", "🐈"}, {}, {"📦", "🧺"}},
  };
  styles.push_back(london);

  ThemeStyle lunar;
  lunar.theme = "HPNY_";
  lunar.ground = Rgb(232, 238, 246);
  lunar.groundLight = Rgb(248, 250, 255);
  lunar.groundDark = Rgb(206, 218, 232);
  lunar.path = Rgb(190, 92, 80);
  lunar.water = Rgb(150, 196, 224);
  lunar.shore = Rgb(214, 226, 238);
  lunar.plaza = Rgb(214, 150, 130);
  lunar.field = Rgb(200, 212, 226);
  lunar.clutter = {"❄", "🪨", "🌲", "🍊", "🧧", "🌿", "🪵"};
  lunar.bushes = {"🌲", "🎄"};
  lunar.zones = {
      {"temple", ZoneGround::Plaza, {"🏯", "⛩", "🏯"}, {"🌲", "🎋"}, {"🏮", "🧧", "🔔", "🪨"},
       {"🐉", "🧍", "🐈", "🐕"}, {}, {"🏮", "🪨"}},
      {"lantern market", ZoneGround::Plaza, {"🏮", "🏪", "🎪"}, {"🌲"}, {"⛱", "🥟", "🍊", "🍡", "🧺", "🎏"},
       {"🧍", "🚶", "🐕", "🧒"}, {}, {"📦", "🏮"}},
      {"frozen pond", ZoneGround::Pond, {"🛖", "🏠"}, {"🌲", "🎋"}, {"⛄", "🛷", "⛸", "🪨"},
       {"🧍", "🐧", "🐕"}, {"🛶", "🦢", "🐟"}, {"🌲", "🪨"}},
      {"village", ZoneGround::Snow, {"🏠", "🏘", "🏡", "🛖"}, {"🌲"}, {"☃", "🛷", "🪣", "🧺"},
       {"🧒", "🐕", "🐈", "🐓"}, {}, {"🪵", "🌲"}},
      {"dragon square", ZoneGround::Snow, {"🏯", "🛕", "🎪"}, {"🌲", "🎋"}, {"🧨", "🏮", "🎏", "🧧"},
       {"🐲", "🧍", "🧒"}, {}, {"🏮", "🧨"}},
  };
  styles.push_back(lunar);

  ThemeStyle fairy;
  fairy.theme = "OC_";
  fairy.ground = Rgb(118, 176, 110);
  fairy.groundLight = Rgb(170, 150, 200);
  fairy.groundDark = Rgb(86, 140, 96);
  fairy.path = Rgb(222, 200, 150);
  fairy.water = Rgb(110, 150, 220);
  fairy.shore = Rgb(200, 214, 170);
  fairy.plaza = Rgb(204, 190, 214);
  fairy.field = Rgb(180, 150, 110);
  fairy.clutter = {"🍄", "🌸", "🍃", "🪨", "✨", "🌼", "🌿", "🪶"};
  fairy.bushes = {"🌳", "🌲"};
  fairy.zones = {
      {"castle", ZoneGround::Plaza, {"🏰", "⛪", "🛖"}, {"🌲", "🌳"}, {"🚩", "🛡", "🪑", "🏺"},
       {"🤴", "👸", "🐎", "🦄"}, {}, {"🪨", "🌿"}},
      {"enchanted wood", ZoneGround::Grass, {"🌳", "🍄", "🌲"}, {"🌳", "🌲"}, {"🍄", "🪵", "🪺", "🕸"},
       {"🦉", "🐇", "🦊", "🧚", "🦌"}, {}, {"🍄", "🌿"}},
      {"witch's hut", ZoneGround::Field, {"🛖", "🏚"}, {"🌲", "🌳"}, {"🔮", "🕯", "🧹", "🏺", "🎃"},
       {"🧙", "🦇", "🐈", "🐸"}, {}, {"🪵", "🎃"}},
      {"dragon lake", ZoneGround::Pond, {"🗻", "🛖"}, {"🌳", "🌲"}, {"🪨", "🐚", "💎"},
       {"🐉", "🧜", "🐸"}, {"🛶", "🦢", "🐟", "🪷"}, {"🌿", "🪨"}},
      {"fairy village", ZoneGround::Grass, {"🏡", "🛖", "🏠"}, {"🌳", "🌲"}, {"🌻", "🧺", "🪣", "🌹"},
       {"🐓", "🐑", "🧚", "🐇"}, {}, {"🪵", "🌻"}},
  };
  styles.push_back(fairy);
  return styles;
}

}  // namespace

const std::vector<ThemeStyle>& AllThemeStyles() {
  // Built on the first call, once even if several threads arrive together. The vector never
  // changes afterwards, so element pointers stay valid and SceneBuilder can hold a style by
  // reference.
  static const std::vector<ThemeStyle> styles = MakeStyles();
  return styles;
}

// Compares the whole key, case and underscore included: "NY_" finds the city style, "NY" and "ny_"
// find none. Keys should be unique, since the first match in table order wins.
const ThemeStyle* FindThemeStyle(const std::string& theme) {
  for (const ThemeStyle& s : AllThemeStyles())
    if (s.theme == theme) return &s;
  // There is no fall back to the general style; a caller that wants it must ask for "general".
  return nullptr;
}
