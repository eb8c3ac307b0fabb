#pragma once
// `spyglass content generate`: the seeded builder of illustrated scenes. A map is composed as
// a harbour, a river valley, a town square, a hillside, an island, a forest clearing or a city
// grid, with themed zones (a village street, a farm, a market, ...) laid where the composition
// leaves room, painted and textured ground, scenery sorted by depth and scaled up toward the
// bottom, clutter to hide among, and the items tucked against all of it. The areas open one by
// one outward from where the composition begins; the requirements are filled by the bake.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "records/ContentLibrary.h"
#include "records/MapDocument.h"
#include "records/SpecialType.h"

struct GenerateOptions {
  std::string lvName;
  std::string theme = "general";  // the item set: "general", "HPNY_", "OC_", "NY_", "TK_", "LD_"
  uint32_t seed = 1;
  int32_t items = 100;
  bool pair = false;              // every requirement even: the map is played in PAIR
  SpecialType special = SpecialType::NONE;  // BALLOON, THIEF, BENDY: the targets are the special kinds
  bool dark = false;              // dark renderers listed
  bool framed = false;            // a clampSpecial framing (special, dark and daily maps)
  bool firstMap = false;          // isMap1Lv1
  engine::Vec2 size{44, 26};      // the backdrop, world units
  std::string composition;        // "harbour", "island", ...; empty: chosen by theme and seed
};

// The themes `theme` accepts.
const std::vector<std::string>& GeneratorThemes();

// A baked map; false with the reason when the options cannot be met (unknown theme, too few
// kinds). The same options and pack give the same document.
bool GenerateMap(const GenerateOptions& options, const ContentPack& pack, MapDocument& out, std::string& error);

// Writes every map of the pack and the catalogues that name them (levels, calendar, daily
// event) into `contentDir`; the other documents there are kept.
bool GeneratePack(const std::filesystem::path& contentDir, std::ostream& log, std::string& error);
// The pack's maps by file stem, in the order they are made; one of them made on its own (each
// has its own seed, so alone it comes out as in the whole pack).
std::vector<std::string> PackMapStems();
bool GeneratePackMap(const std::string& stem, const ContentPack& pack, MapDocument& out, std::string& error);
// The catalogues that name the pack's maps, from the maps by stem.
bool WritePackCatalogues(const std::filesystem::path& contentDir, const ContentPack& pack,
                         const std::map<std::string, MapDocument>& maps, std::string& error);

// generate --pack [DIR]
// generate OUT.json --name NAME [--theme T] [--seed N] [--items N] [--pair] [--dark] [--framed]
//          [--special BALLOON|THIEF|BENDY] [--first] [--size WxH] [--content DIR]
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
