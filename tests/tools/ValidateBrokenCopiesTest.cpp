// Copies of a small content set, each broken in one way, must fail validation with a fault that
// names the right file, path and value. The set is the in-tree content (kinds, pictures,
// settings) with the hand-made example maps and catalogues of fixtures/example_content in
// place of the generated pack, so the cases do not change whenever the pack is regenerated.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tools/Validate.h"

namespace {

namespace fs = std::filesystem;

// Breaks a small content set on disk in one way per case and checks that the validator reports the
// matching fault. Each case pairs an edit with the file, path and message expected; the
// parameterised test copies the set, applies the edit, validates the folder and searches the
// issues. Two further tests reuse the same copying and editing to check what is only a warning.
// Edits are made on raw text, so they depend on the exact spacing and order of the content files.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Truncating matters when the new text is shorter than the old, as with the case that empties
// chests.json.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }

// Replaces the first occurrence of `from`; the test fails when there is none.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
  // The assertion returns from this function alone. The test then validates an unedited copy, so a
  // second failure about the missing fault can follow; the first one, naming the text not found,
  // is the cause.
  std::string text = ReadAll(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << path;
  text.replace(at, from.size(), to);
  WriteAll(path, text);
}

// The file named here is the one blamed, which need not be the one edited: giving two kinds the
// same name in kinds.json is reported against the map that uses both.
struct BrokenCopy {
  const char* name;
  std::function<void(const fs::path& dir)> breakIt;
  const char* file;
  const char* path;     // prefix of the fault's JSON path
  const char* message;  // part of the fault's message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCopy. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCopy& c, std::ostream* os) { *os << c.name; }

// A fresh copy of the small content set, named after the case.
fs::path CopyOfSmallSet(const std::string& name) {
  // The process id keeps test processes running at the same time out of each other's folders, and
  // the case name does the same for cases within one process.
  const fs::path dir = fs::temp_directory_path() / ("spyglass_broken_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(SPYGLASS_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
  // Copying over the top replaces files but deletes none, so the pack's own maps have to be
  // removed first or they would be validated along with the example ones.
  fs::remove_all(dir / "maps");
  fs::copy(SPYGLASS_SOURCE_DIR "/tests/tools/fixtures/example_content", dir,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return dir;
}

class ValidateBrokenCopy : public testing::TestWithParam<BrokenCopy> {};

// A case passes when one issue matches on all counts; other faults may appear beside it, since one
// edit can upset several checks. The full list is gathered so that a failure shows what was
// reported instead.
TEST_P(ValidateBrokenCopy, FailsWithTheRightFault) {
  const BrokenCopy& c = GetParam();
  const fs::path dir = CopyOfSmallSet(c.name);
  c.breakIt(dir);
  const ValidationReport report = ValidateContent(dir);
  EXPECT_GT(report.ErrorCount(), 0);
  bool found = false;
  std::string all;
  for (const ContentIssue& issue : report.issues) {
    all += ToString(issue) + "\n";
    // Paths are compared by prefix, so a case can name a whole list, such as "$.allPoints", when
    // the exact index does not matter. Warnings are passed over even if their text fits.
    found = found || (!issue.isWarning && issue.file == c.file && issue.path.starts_with(c.path) &&
                      issue.message.find(c.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << "expected " << c.file << ": " << c.path << ": ..." << c.message << "...\ngot:\n" << all;
  fs::remove_all(dir);
}

// Each edit changes the first match in its file, so the index in the expected path depends on the
// file's order. Renaming the bunny to "cat" in lower case shows that names are compared without
// regard to case. For malformed_json the path "$" fits any path in the file, and it is the line
// and column in the message that pin the fault to the missing comma.
const BrokenCopy kCases[] = {
    {"rude_name",
     [](const fs::path& d) { Replace(d / "kinds.json", "\"member\":\"Cat1\",\"itemName\":\"Cat\"", "\"member\":\"Cat1\",\"itemName\":\"Shit\""); },
     "kinds.json", "$.kinds[4].itemName", "not a name for every age"},
    {"character_name",
     [](const fs::path& d) { Replace(d / "kinds.json", "\"member\":\"Cat1\",\"itemName\":\"Cat\"", "\"member\":\"Cat1\",\"itemName\":\"Totoro\""); },
     "kinds.json", "$.kinds[4].itemName", "someone else's"},
    {"variant_number_left_in_name",
     [](const fs::path& d) { Replace(d / "kinds.json", "\"member\":\"Cat1\",\"itemName\":\"Cat\"", "\"member\":\"Cat1\",\"itemName\":\"Cat 2\""); },
     "kinds.json", "$.kinds[4].itemName", "variant number"},
    {"bracketed_note_left_in_name",
     [](const fs::path& d) { Replace(d / "kinds.json", "\"member\":\"Cat1\",\"itemName\":\"Cat\"", "\"member\":\"Cat1\",\"itemName\":\"Cat (Thin)\""); },
     "kinds.json", "$.kinds[4].itemName", "bracketed note"},
    {"two_kinds_of_a_map_named_alike",
     [](const fs::path& d) { Replace(d / "kinds.json", "\"member\":\"Bunny1\",\"itemName\":\"Bunny\"", "\"member\":\"Bunny1\",\"itemName\":\"cat\""); },
     "maps/village.json", "$.fileDataLevel.levelInfos[1].itemGroup", "shares its display name \"cat\" with Cat1"},
    {"two_kinds_of_a_map_drawn_alike",
     [](const fs::path& d) {
       // The name stays "Bunny" and only the picture changes, from 1f430 to the cat's 1f431, so
       // the clash cannot come from the name check.
       Replace(d / "kinds.json", "\"member\":\"Bunny1\",\"itemName\":\"Bunny\",\"itemSprite\":\"emoji:1f430\"",
               "\"member\":\"Bunny1\",\"itemName\":\"Bunny\",\"itemSprite\":\"emoji:1f431\"");
     },
     "maps/village.json", "$.fileDataLevel.levelInfos[1].itemGroup", "shares its picture \"emoji:1f431\" with Cat1"},
    {"item_outside_frame",
     [](const fs::path& d) {
       // The frame shrinks from x -7 to 7 and y -6 to 6 down to -1 to 1 both ways, while the
       // points stay where they are.
       Replace(d / "maps/park_balloon.json", "\"clampSpecial\": {\"x\":-7.0,\"y\":-6.0,\"width\":14.0,\"height\":12.0}",
               "\"clampSpecial\": {\"x\":-1.0,\"y\":-1.0,\"width\":2.0,\"height\":2.0}");
     },
     "maps/park_balloon.json", "$.allPoints", "outside clampSpecial"},
    {"kind_one_point_short",
     [](const fs::path& d) {
       // The hand-placed cat at point0 goes: one cat short of the four required.
       Replace(d / "maps/village.json", "\"itemInfo\":{\"itemGroup\":4,\"id\":\"point0\"", "\"itemInfo\":{\"itemGroup\":0,\"id\":\"point0\"");
     },
     "maps/village.json", "$.fileDataLevel.levelInfos[0].num", "3 point(s) hold Cat1"},
    {"unknown_lvName",
     [](const fs::path& d) { Replace(d / "levels.json", "\"lvName\": \"Village\"", "\"lvName\": \"Villag\""); },
     "levels.json", "$.classicLevelData.allMap[0].lvName", "is named \"Village\""},
    {"unknown_lvMap",
     [](const fs::path& d) { Replace(d / "levels.json", "\"lvMap\": \"harbour_dark\"", "\"lvMap\": \"harbor_dark\""); },
     "levels.json", "$.hardLevelData.allMap[0].lvMap", "no such map document"},
    {"area_threshold_out_of_order",
     [](const fs::path& d) { Replace(d / "maps/village.json", "\"lvsProgress\": [5,11,17,24]", "\"lvsProgress\": [5,17,11,24]"); },
     "maps/village.json", "$.lvsProgress", "ascending"},
    {"malformed_json",
     [](const fs::path& d) { Replace(d / "chests.json", "\"chestRank\": 10,", "\"chestRank\": 10"); },
     "chests.json", "$", "line 7, column 19"},
    {"calendar_track_out_of_order",
     [](const fs::path& d) { Replace(d / "calendar.json", "[0, 5, 10, 15, 20]", "[0, 10, 5, 15, 20]"); },
     "calendar.json", "$.listAmountWinToClaimReward", "ascending"},
    {"event_pool_of_two",
     [](const fs::path& d) {
       // This has to equal the file's text, indentation included, or Replace finds nothing.
       const std::string entry =
           "      {\n        \"lvGameMode\": 7,\n        \"lvSprite\": \"emoji:1f5fa\",\n        \"lvMap\": \"garden_daily\",\n"
           "        \"lvName\": \"Garden\",\n        \"specialType\": 0\n      }";
       // Three equal entries in a row become two, one below the minimum. Matching all three
       // together makes sure the edit lands on a list that had at least that many.
       Replace(d / "daily_event.json", entry + ",\n" + entry + ",\n" + entry, entry + ",\n" + entry);
     },
     "daily_event.json", "$.dailyLv1Maps.allMap", "at least three maps"},
    {"no_chest",
     [](const fs::path& d) { WriteAll(d / "chests.json", "{\"chestInfos\": []}"); },
     "chests.json", "$.chestInfos", "at least one chest"},
    {"empty_limitFound",
     [](const fs::path& d) { Replace(d / "scene_settings.json", "\"limitFound\": [\n    10,\n    12,\n    15\n  ]", "\"limitFound\": []"); },
     "scene_settings.json", "$.limitFound", "at least one"},
    {"point_id_out_of_place",
     [](const fs::path& d) { Replace(d / "maps/garden_daily.json", "\"id\":\"point3\"", "\"id\":\"point4\""); },
     "maps/garden_daily.json", "$.allPoints[3].itemInfo.id", "expected \"point3\""},
    {"kind_without_catalogue_entry",
     [](const fs::path& d) { Replace(d / "kinds.json", "{\"itemGroup\":4,", "{\"itemGroup\":5,"); },
     "kinds.json", "$.kinds", "no entry for kind Cat1"},
    {"wrong_type",
     [](const fs::path& d) { Replace(d / "scene_settings.json", "\"gameTime\": 300", "\"gameTime\": \"300\""); },
     "scene_settings.json", "$.gameTime", "expected a whole number"},
    {"thief_marker_missing",
     [](const fs::path& d) { Replace(d / "levels.json", "\"specialType\": 1", "\"specialType\": 2"); },
     "levels.json", "$.specialLevelData.allMap[0].lvName", "must contain \"Thief\""},
    {"item_too_small",
     [](const fs::path& d) {
       // A thirtieth of the former size takes the first point below the limit of 12 that the
       // message quotes.
       Replace(d / "maps/garden_daily.json", "\"scale\":{\"x\":0.3,\"y\":0.3}", "\"scale\":{\"x\":0.01,\"y\":0.01}");
     },
     "maps/garden_daily.json", "$.allPoints[0].scale", "refused below 12"},
    {"item_fully_covered",
     [](const fs::path& d) {
       // A big sign drawn over everything of the daily garden.
       Replace(d / "maps/garden_daily.json", "\"scenery\": [\n",
               "\"scenery\": [\n    {\"name\":\"Sign\",\"picture\":\"emoji:1faa7\",\"size\":{\"x\":20,\"y\":20},\"sortingLayer\":9},\n");
     },
     "maps/garden_daily.json", "$.allPoints[0].position", "fully covered"},
    {"area_cannot_open",
     [](const fs::path& d) {
       // The first area's rectangle shrinks to nothing the player could find enough items in.
       Replace(d / "maps/village.json", "{\"x\":-8.0,\"y\":-16.0,\"width\":16.0,\"height\":8.0}", "{\"x\":-8.0,\"y\":-16.0,\"width\":1.0,\"height\":1.0}");
     },
     "maps/village.json", "$.clamps[0]", "area 0 opens the next at 5"},
    // The cat at point0 stands below the first house; the palms are far up the map.
    {"clue_names_a_landmark_out_of_reach",
     [](const fs::path& d) {
       // The anchor is the first point drawn as a cat, point0. The clue names a known landmark, so
       // what fails is the distance, not the wording.
       Replace(d / "maps/village.json", "\"placed\":\"emoji:1f431\"}", "\"placed\":\"emoji:1f431\",\"clue\":\"Under the palm tree\"}");
     },
     "maps/village.json", "$.allPoints[0].clue", "no palm tree lies within"},
    {"clue_names_no_landmark",
     [](const fs::path& d) {
       // Same anchor as the case above, but the phrase contains no landmark at all, so it fails
       // before distance can matter.
       Replace(d / "maps/village.json", "\"placed\":\"emoji:1f431\"}", "\"placed\":\"emoji:1f431\",\"clue\":\"Over the rainbow\"}");
     },
     "maps/village.json", "$.allPoints[0].clue", "names no landmark"},
    {"clue_missing_where_the_rest_have_one",
     [](const fs::path& d) {
       // The clue itself is a fair one. Giving it to point0 alone makes clues expected of the
       // others, so the fault falls on the next point, index 1.
       Replace(d / "maps/village.json", "\"placed\":\"emoji:1f431\"}", "\"placed\":\"emoji:1f431\",\"clue\":\"In front of the house\"}");
     },
     "maps/village.json", "$.allPoints[1].clue", "has no clue"},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, which limits what a case may be called.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateBrokenCopy, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BrokenCopy>& info) { return std::string(info.param.name); });

}  // namespace

// Hand-made maps need not carry clues: one note per map, not a refusal; a fair clue passes.
TEST(ValidateClues, AMapWithoutCluesIsNotedAndAFairClueIsAccepted) {
  const fs::path dir = CopyOfSmallSet("clues");
  // The same edit as in clue_missing_where_the_rest_have_one. Faults at the points still lacking a
  // clue are expected and not judged here; only point0 has to be free of issues.
  Replace(dir / "maps/village.json", "\"placed\":\"emoji:1f431\"}", "\"placed\":\"emoji:1f431\",\"clue\":\"In front of the house\"}");
  const ValidationReport report = ValidateContent(dir);
  int notes = 0;
  for (const ContentIssue& issue : report.issues) {
    if (issue.path.starts_with("$.allPoints[0].clue")) ADD_FAILURE() << ToString(issue);
    if (issue.message.find("no item has a clue") == std::string::npos) continue;
    EXPECT_TRUE(issue.isWarning) << ToString(issue);
    // One clue is enough to spare a map the note, so the edited map must not get it.
    EXPECT_NE(issue.file, "maps/village.json");
    ++notes;
  }
  EXPECT_EQ(notes, 3);  // the fixture's other three maps
  fs::remove_all(dir);
}

// The game plays a kind the catalogue lacks (with no picture), so a map using one is warned
// about, point by point and requirement by requirement, and not refused for it.
TEST(ValidateMapKinds, OneWithoutACatalogueEntryIsAWarningWithItsPlace) {
  const fs::path dir = CopyOfSmallSet("map_kind_without_catalogue_entry");
  // The same edit as in kind_without_catalogue_entry, which checks the error raised in kinds.json.
  // Kind 4 loses its entry while the village map goes on using it, and only what is said of that
  // map is looked at here.
  Replace(dir / "kinds.json", "{\"itemGroup\":4,", "{\"itemGroup\":5,");
  const ValidationReport report = ValidateContent(dir);
  std::string all;
  int pointWarnings = 0, requirementWarnings = 0;
  for (const ContentIssue& issue : report.issues) {
    all += ToString(issue) + "\n";
    if (issue.file != "maps/village.json" || issue.message.find("no catalogue entry") == std::string::npos) continue;
    EXPECT_TRUE(issue.isWarning) << ToString(issue);
    // The value gives the number as stored in the map and the kind's name beside it.
    EXPECT_EQ(issue.value, "4 (Cat1)") << ToString(issue);
    // The point's index lies between the two parts compared, so any of the map's points can match.
    pointWarnings += issue.path.starts_with("$.allPoints[") && issue.path.ends_with("].itemInfo.itemGroup") ? 1 : 0;
    // An exact match, as the cats are the map's first requirement, index 0.
    requirementWarnings += issue.path == "$.fileDataLevel.levelInfos[0].itemGroup" ? 1 : 0;
  }
  EXPECT_EQ(pointWarnings, 4) << all;  // the map's four cats
  EXPECT_EQ(requirementWarnings, 1) << all;
  fs::remove_all(dir);
}
