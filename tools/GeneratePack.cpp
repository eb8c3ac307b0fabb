// The committed pack: which maps it holds, and the catalogues that name them.
#include <chrono>
#include <fstream>
#include <ostream>

#include "platform/JsonIO.h"
#include "tools/ContentDir.h"
#include "tools/Generate.h"

namespace {

namespace fs = std::filesystem;

// Builds the pack's maps from a fixed list of recipes, then writes the level, calendar and daily
// event catalogues that refer to them by stem. PackMaps turns the recipes into options,
// GeneratePackMap runs one of them, and GeneratePack writes each result to disk while keeping it
// in `made`. WritePackCatalogues comes last, because it looks up sprites and names in that
// finished map set. RunGenerate is the command line over both ways in: the whole pack with --pack,
// or a single map built from options.
struct PackMap {
  std::string stem;
  GenerateOptions options;
};

// Fills the options that pack maps have in common. Fewer than 100 items get a 40 by 24 map, while
// 100 or more keep the default size of GenerateOptions: village at 185 keeps it, manhattan at 60
// does not.
GenerateOptions Options(std::string lvName, std::string theme, uint32_t seed, int32_t items) {
  GenerateOptions o;
  o.lvName = std::move(lvName);
  o.theme = std::move(theme);
  o.seed = seed;
  o.items = items;
  if (items < 100) o.size = {40, 24};
  return o;
}

// One classic map in its three levels. `items` is indexed by level from 0, and the level's file
// stem is `stem` plus "_1" to "_3".
struct ClassicMap {
  std::string stem, lvName, theme;
  int32_t items[3];
};

// The classic maps in play order; the first at level 1 is the first-map flag's map.
const std::vector<ClassicMap>& ClassicMaps() {
  static const std::vector<ClassicMap> maps = {
      {"village", "Village", "general", {185, 110, 120}},
      {"manhattan", "Manhattan", "NY_", {60, 85, 110}},
      {"tokyo", "Tokyo", "TK_", {70, 95, 120}},
      {"london", "London", "LD_", {80, 100, 115}},
      {"lanterns", "Lanterns", "HPNY_", {50, 75, 100}},
      {"storybook", "Storybook", "OC_", {40, 65, 90}},
  };
  return maps;
}

// Builds the full recipe list afresh on each call. One counter hands out the seeds in list order:
// 11 to 28 for the classic levels, 29 to 31 for the pairs, 32 to 40 for the framed maps.
// Inserting, removing or moving an entry therefore changes the seed of every map after it; a new
// map appended at the end leaves the others as they are.
std::vector<PackMap> PackMaps() {
  std::vector<PackMap> maps;
  uint32_t seed = 11;
  for (const ClassicMap& c : ClassicMaps()) {
    for (int level = 0; level < 3; ++level) {
      PackMap m{c.stem + "_" + std::to_string(level + 1), Options(c.lvName, c.theme, seed++, c.items[level])};
      m.options.firstMap = c.stem == "village" && level == 0;
      maps.push_back(m);
    }
  }
  // The first three classic maps also get one pair map each, with 64, 72 and 80 items, so all
  // three take the small size. WritePackCatalogues relies on the same three when it looks up the
  // "_pair" stems.
  for (std::size_t i = 0; i < 3; ++i) {
    const ClassicMap& c = ClassicMaps()[i];
    PackMap m{c.stem + "_pair", Options(c.lvName, c.theme, seed++, 64 + 8 * static_cast<int32_t>(i))};
    m.options.pair = true;
    maps.push_back(m);
  }
  // Captures by reference, so each call takes the next seed from the shared counter and appends to
  // `maps`.
  auto framed = [&](std::string stem, std::string lvName, std::string theme, int32_t items, SpecialType special, bool dark) {
    PackMap m{std::move(stem), Options(std::move(lvName), std::move(theme), seed++, items)};
    m.options.special = special;
    m.options.dark = dark;
    m.options.framed = true;
    maps.push_back(m);
  };
  framed("park_balloon", "Balloon Park", "general", 36, SpecialType::BALLOON, false);
  framed("market_thief", "Thief Market", "LD_", 30, SpecialType::THIEF, false);
  framed("circus_bendy", "Bendy Circus", "NY_", 24, SpecialType::BENDY, false);
  framed("harbour_dark", " Harbour dark", "general", 60, SpecialType::NONE, true);
  maps.back().options.composition = "harbour";  // its name promises one
  framed("castle_dark_thief", " Castle Thief dark", "OC_", 30, SpecialType::THIEF, true);
  framed("garden_daily", "Garden_daily", "general", 50, SpecialType::NONE, false);
  framed("lantern_daily", "Lantern_daily", "HPNY_", 60, SpecialType::NONE, false);
  framed("museum_daily", "Museum_daily", "LD_", 56, SpecialType::NONE, false);
  framed("shrine_daily", "Shrine_daily", "TK_", 64, SpecialType::NONE, false);
  return maps;
}

// Makes the catalogue entry that points to a map by its stem. The card picture is the map's first
// area image, or an emoji when it has no areas.
LevelMapData Entry(GameMode mode, const std::string& stem, const MapDocument& map, SpecialType special = SpecialType::NONE) {
  LevelMapData e;
  e.lvGameMode = mode;
  e.lvSprite = map.areaImage.empty() ? "emoji:1f5fa" : map.areaImage.front();
  e.lvMap = stem;
  e.lvName = map.lvName;
  e.specialType = special;
  return e;
}

// Replaces the whole file. Binary mode keeps "\n" as one byte on every platform, so the output is
// the same wherever it is generated. The parent folder must already exist, since opening a stream
// does not create it.
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// One member per line at the top, each list element on its own line below it.
std::string Layout(const engine::Json& json) {
  std::string out = "{\n";
  std::size_t i = 0;
  for (auto it = json.begin(); it != json.end(); ++it, ++i) {
    out += "  " + engine::DumpJson(engine::Json(it.key())) + ": ";
    // Only the first element decides that a list counts as numbers. An empty list matches neither
    // array branch and is dumped as it is.
    if (it->is_array() && !it->empty() && (*it)[0].is_number()) {
      // A short list of numbers stays on one line, spaced as people write it.
      std::string list = engine::DumpJson(*it), spaced;
      // Every comma gains a space, so 0,5,10 becomes 0, 5, 10. This is only right for plain
      // numbers, as a comma inside a string would be widened too.
      for (char c : list) spaced += c == ',' ? std::string(", ") : std::string(1, c);
      out += spaced;
    } else if (it->is_array() && !it->empty()) {
      out += "[\n";
      for (std::size_t k = 0; k < it->size(); ++k) out += "    " + engine::DumpJson((*it)[k]) + (k + 1 < it->size() ? ",\n" : "\n");
      out += "  ]";
    } else {
      out += engine::DumpJson(*it);
    }
    // JSON allows no comma after the last member, so `i` counts along with the iterator to find
    // it.
    out += i + 1 < json.size() ? ",\n" : "\n";
  }
  return out + "}\n";
}

}  // namespace

std::vector<std::string> PackMapStems() {
  std::vector<std::string> stems;
  for (const PackMap& m : PackMaps()) stems.push_back(m.stem);
  return stems;
}

// Looks the stem up in the full list rather than building a recipe for it, so a map made alone
// gets the same seed and options as in a whole pack run. A generator error is prefixed with the
// stem to show which map failed.
bool GeneratePackMap(const std::string& stem, const ContentPack& pack, MapDocument& out, std::string& error) {
  for (const PackMap& m : PackMaps()) {
    if (m.stem != stem) continue;
    if (GenerateMap(m.options, pack, out, error)) return true;
    error = stem + ": " + error;
    return false;
  }
  error = "the pack has no map " + stem;
  return false;
}

// Stops at the first failure. Maps written before it stay on disk, and the catalogues are not
// touched until every map has succeeded.
bool GeneratePack(const fs::path& contentDir, std::ostream& log, std::string& error) {
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(contentDir, issues, /*withMaps=*/false);  // the maps are made anew
  // Without kinds there is nothing to generate from, so this ends the run before any folder or
  // file is changed.
  if (pack.kinds.kinds.empty()) {
    error = "no kind catalogue in " + contentDir.string();
    return false;
  }
  const fs::path mapsDir = contentDir / content_files::kMapsFolder;
  fs::create_directories(mapsDir);
  std::map<std::string, MapDocument> made;
  for (const std::string& stem : PackMapStems()) {
    const auto start = std::chrono::steady_clock::now();
    MapDocument map;
    if (!GeneratePackMap(stem, pack, map, error)) return false;
    if (!WriteText(mapsDir / (stem + ".json"), ToJson(map), error)) return false;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The counts are read here because the map is moved into `made` just below.
    log << "generate: maps/" << stem << ".json " << map.fileDataLevel.FullProgress() << " items, " << map.scenery.size()
        << " drawers, " << ms << " ms\n";
    made.emplace(stem, std::move(map));
  }
  // Maps of the earlier example set that the pack no longer names.
  for (const char* old : {"village"}) fs::remove(mapsDir / (std::string(old) + ".json"));
  return WritePackCatalogues(contentDir, pack, made, error);
}

// `made` must hold every stem named below, since at() throws for a missing one. The old calendar
// and daily event come from `pack`, so the values not set here carry over.
bool WritePackCatalogues(const fs::path& contentDir, const ContentPack& pack, const std::map<std::string, MapDocument>& made,
                         std::string& error) {
  LevelCatalogues levels;
  // One list per level, sized first because the loop below indexes them directly.
  levels.classicLevelDataWLevel.resize(3);
  levels.pairLevelDataWLevel.resize(3);
  levels.timeLevelDataWLevel.resize(3);
  for (std::size_t i = 0; i < ClassicMaps().size(); ++i) {
    const ClassicMap& c = ClassicMaps()[i];
    for (int level = 0; level < 3; ++level) {
      const std::string stem = c.stem + "_" + std::to_string(level + 1);
      levels.classicLevelDataWLevel[static_cast<std::size_t>(level)].allMap.push_back(Entry(GameMode::CLASSIC, stem, made.at(stem)));
      // Only the first three classic maps have a pair map. It has no levels of its own, so the
      // same map is listed at all three.
      if (i < 3) {
        const std::string pair = c.stem + "_pair";
        levels.pairLevelDataWLevel[static_cast<std::size_t>(level)].allMap.push_back(Entry(GameMode::PAIR, pair, made.at(pair)));
        // Against the clock the first map's 185 items would be too many: its timed play uses level 2's.
        const std::string timed = c.stem + "_" + std::to_string(std::max(level + 1, i == 0 ? 2 : 1));
        // For the first map, levels 1, 2 and 3 give village_2, village_2 and village_3; the second
        // gives manhattan_1 to manhattan_3.
        levels.timeLevelDataWLevel[static_cast<std::size_t>(level)].allMap.push_back(Entry(GameMode::TIME, timed, made.at(timed)));
      }
    }
  }
  // The lists without a level are copies of level 1, so they must be taken after the loop has
  // filled it.
  levels.classicLevelData = levels.classicLevelDataWLevel[0];
  levels.pairLevelData = levels.pairLevelDataWLevel[0];
  levels.timeLevelData = levels.timeLevelDataWLevel[0];
  // A special map's card and win popup show its own challenge: the picture of the kind it
  // asks for most, not a landmark of its ground.
  auto special = [&](GameMode mode, const std::string& stem, SpecialType type) {
    const MapDocument& map = made.at(stem);
    LevelMapData e = Entry(mode, stem, map, type);
    const LevelInfo* most = nullptr;
    // The strict comparison keeps the earlier kind on a tie. With no kinds, or no picture for the
    // chosen one, the entry keeps the sprite Entry gave it.
    for (const LevelInfo& l : map.fileDataLevel.levelInfos)
      if (!most || l.num > most->num) most = &l;
    if (most) {
      const std::string& picture = pack.itemGroupInfo.GetInfo(most->itemGroup).itemSprite;
      if (!picture.empty()) e.lvSprite = picture;
    }
    return e;
  };
  levels.specialLevelData.allMap = {special(GameMode::SPECIAL, "park_balloon", SpecialType::BALLOON),
                                    special(GameMode::SPECIAL, "market_thief", SpecialType::THIEF),
                                    special(GameMode::SPECIAL, "circus_bendy", SpecialType::BENDY)};
  levels.hardLevelData.allMap = {Entry(GameMode::DARK, "harbour_dark", made.at("harbour_dark")),
                                 special(GameMode::DARK, "castle_dark_thief", SpecialType::THIEF)};
  if (!WriteText(contentDir / content_files::kLevels, engine::ToJsonValue(levels).dump(2) + "\n", error)) return false;

  // The calendar keeps its track rewards; its days cycle through the daily maps, every fifth dark.
  CalendarDocument calendar = pack.calendar;
  if (calendar.listAmountWinToClaimReward.empty()) calendar.listAmountWinToClaimReward = {0, 5, 10, 15, 20};
  // Resizing keeps the months already there along with their rewards; only their days are rebuilt
  // below.
  calendar.monthDatas.resize(12);
  const std::vector<std::string> days = {"garden_daily", "lantern_daily", "museum_daily", "shrine_daily", "harbour_dark"};
  // February has 29 days, so a leap year is covered too.
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 0; m < 12; ++m) {
    MonthData& month = calendar.monthDatas[static_cast<std::size_t>(m)];
    month.month = m + 1;
    month.dailyDatas.clear();
    for (int d = 0; d < kDays[m]; ++d) {
      // Adding the month shifts the cycle by one each month, so the same date differs between
      // neighbouring months. Index 4 is the dark map: 5 January gives (4 + 0) % 5 = 4, and 4
      // February gives (3 + 1) % 5 = 4.
      const std::string& stem = days[static_cast<std::size_t>((d + m) % static_cast<int>(days.size()))];
      month.dailyDatas.push_back({d + 1, m + 1, Entry(GameMode::DAILY, stem, made.at(stem))});
    }
    // Pads to five rewards, matching the five default win counts above, and never cuts a longer
    // list.
    if (month.trackRewards.size() < 5) month.trackRewards.resize(5);
  }
  if (!WriteText(contentDir / content_files::kCalendar, Layout(engine::ToJsonValue(calendar)), error)) return false;

  DailyEventDocument daily = pack.dailyEvent;
  // Zero counts as not set, so target times already in the pack are kept.
  if (daily.silverChestTargeTime == 0) daily.silverChestTargeTime = 600;
  if (daily.goldChestTargetTime == 0) daily.goldChestTargetTime = 360;
  auto pool = [&](std::initializer_list<const char*> stems) {
    LevelMapDataScriptable c;
    for (const char* stem : stems) {
      const MapDocument& map = made.at(stem);
      // The challenge is read from the map's display name, case included. Of the maps pooled below
      // only castle_dark_thief matches, so renaming it in PackMaps would drop its THIEF type here.
      const SpecialType special = map.lvName.find("Thief") != std::string::npos ? SpecialType::THIEF : SpecialType::NONE;
      c.allMap.push_back(Entry(GameMode::EVENT_DAILY, stem, map, special));
    }
    return c;
  };
  daily.dailyLv1Maps = pool({"garden_daily", "shrine_daily", "lantern_daily"});
  daily.dailyLv2Maps = pool({"museum_daily", "garden_daily", "shrine_daily"});
  daily.dailyLv3Maps = pool({"lantern_daily", "museum_daily", "garden_daily"});
  daily.dailyLv4Maps = pool({"harbour_dark", "lantern_daily", "museum_daily"});
  daily.dailyLv5Maps = pool({"castle_dark_thief", "harbour_dark", "lantern_daily"});
  if (!WriteText(contentDir / content_files::kDailyEvent, engine::ToJsonValue(daily).dump(2) + "\n", error)) return false;
  return true;
}

namespace {

// Reads sizes such as 40x24 into width 40 and height 24. The separator must be a lowercase x
// directly after the first number: in "40 x24" the space is taken as the separator and the parse
// fails. `size` is left alone on failure.
bool ParseSize(const std::string& text, engine::Vec2& size) {
  float w = 0, h = 0;
  char x = 0;
  if (std::sscanf(text.c_str(), "%f%c%f", &w, &x, &h) != 3 || x != 'x') return false;
  size = {w, h};
  return true;
}

}  // namespace

// Returns 0 on success, 1 when generating or writing fails, and 2 for wrong usage, which also
// prints the usage text. --pack is recognised only as the first argument; anything else there is
// taken as the output file.
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* kUsage =
      "usage: spyglass content generate --pack [DIR]\n"
      "       spyglass content generate OUT.json --name NAME [--theme general|HPNY_|OC_|NY_|TK_|LD_] [--seed N]\n"
      "              [--items N] [--pair] [--dark] [--framed] [--special BALLOON|THIEF|BENDY] [--first] [--size WxH]\n"
      "              [--composition harbour|\"river valley\"|\"town square\"|hillside|island|\"forest clearing\"|\"city grid\"]\n"
      "              [--content DIR]\n";
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  std::string error;
  if (args[0] == "--pack") {
    const fs::path dir = args.size() > 1 ? fs::path(args[1]) : DefaultContentDir();
    if (!GeneratePack(dir, out, error)) {
      err << "generate: " << error << '\n';
      return 1;
    }
    return 0;
  }
  GenerateOptions o;
  fs::path content = DefaultContentDir();
  const fs::path file = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    // `a` stays bound to the option while ++i steps on to its value, so the messages below name
    // the option and not the value.
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    try {
      // An option that needs a value but comes last fails its hasValue test and ends up as
      // unknown. Numbers that do not parse or do not fit make stoul and stoi throw, which the
      // catch turns into a usage error. The small size for under 100 items belongs to pack maps;
      // here only --size changes it.
      if (a == "--name" && hasValue) o.lvName = args[++i];
      else if (a == "--theme" && hasValue) o.theme = args[++i];
      else if (a == "--seed" && hasValue) o.seed = static_cast<uint32_t>(std::stoul(args[++i]));
      else if (a == "--items" && hasValue) o.items = std::stoi(args[++i]);
      else if (a == "--content" && hasValue) content = args[++i];
      else if (a == "--composition" && hasValue) o.composition = args[++i];
      else if (a == "--pair") o.pair = true;
      else if (a == "--dark") o.dark = o.framed = true;
      else if (a == "--framed") o.framed = true;
      else if (a == "--first") o.firstMap = true;
      else if (a == "--special" && hasValue) {
        const auto special = ParseSpecialType(args[++i]);
        if (!special) throw std::invalid_argument("special");
        o.special = *special;
        // A special map is framed in the pack as well, so the option implies --framed.
        o.framed = true;
      } else if (a == "--size" && hasValue) {
        if (!ParseSize(args[++i], o.size)) throw std::invalid_argument("size");
      } else {
        err << "generate: unknown option " << a << '\n' << kUsage;
        return 2;
      }
    } catch (const std::exception&) {
      err << "generate: bad value for " << a << '\n' << kUsage;
      return 2;
    }
  }
  // With no name given, the output file supplies it: maps/park.json is named "park".
  if (o.lvName.empty()) o.lvName = file.stem().string();
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(content, issues, /*withMaps=*/false);
  MapDocument map;
  if (!GenerateMap(o, pack, map, error)) {
    err << "generate: " << error << '\n';
    return 1;
  }
  if (!WriteText(file, ToJson(map), error)) {
    err << "generate: " << error << '\n';
    return 1;
  }
  out << "generate: " << file.string() << " " << map.fileDataLevel.FullProgress() << " items, " << map.scenery.size() << " drawers\n";
  return 0;
}
