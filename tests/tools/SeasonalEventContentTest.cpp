// The seasonal event's content: the validator's checks of its dates, quests and rewards, and
// the tool that moves its dates to another season.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tools/EventDates.h"
#include "tools/Validate.h"

namespace fs = std::filesystem;

namespace {

// Edits copies of the seasonal event's JSON as plain text and checks what the validator and the
// date tool make of them. The first test gives each case a fresh copy of the small set, breaks one
// value and looks for the matching fault. The second keeps one file through all its cases, so each
// run starts from the dates the last successful one left. Text is read and written in binary,
// which lets the tests compare it byte for byte.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A failed ASSERT_NE leaves this function but not the calling test, which goes on with the
// unedited file and is still marked as failed.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
  std::string text = ReadAll(path);
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the pack's content without its maps but with the small example set's.
fs::path CopyOfSmallSet(const std::string& name) {
  // The case name and process id keep cases and parallel runs apart; a folder left over under the
  // same name is cleared first.
  const fs::path dir = fs::temp_directory_path() / ("spyglass_seasonal_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(SPYGLASS_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
  // The maps go before the example set is laid over the copy, since overwriting alone would leave
  // behind those whose names the example set lacks.
  fs::remove_all(dir / "maps");
  fs::copy(SPYGLASS_SOURCE_DIR "/tests/tools/fixtures/example_content", dir,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return dir;
}

// The name also becomes part of the copy's folder, so it has to suit a path.
struct Broken {
  const char* name;
  const char* from;
  const char* to;
  const char* path;     // prefix of the fault's JSON path
  const char* message;  // part of its message
};

}  // namespace

TEST(SeasonalEventContent, TheValidatorRefusesEachBrokenPart) {
  // The edits match the file's exact spacing. Two of them span a line break to choose the right
  // quest: quest_mode needs a mode followed by an empty level name, named_level_mode one followed
  // by "Village". The date 02/29/2027 is well formed but does not exist, as 2027 is no leap year.
  const Broken cases[] = {
      {"short_date", "\"12/24/2026 00:00:00\"", "\"12/24/26 00:00:00\"", "$.startEventTimeStr", "MM/dd/yyyy"},
      {"no_such_day", "\"01/14/2027 00:00:00\"", "\"02/29/2027 00:00:00\"", "$.endQuestTimeStr", "MM/dd/yyyy"},
      {"out_of_order", "\"01/14/2027 00:00:00\"", "\"01/28/2027 00:00:00\"", "$.endQuestTimeStr", "before the rewards end"},
      {"reward_id", "\"rewardID\": 3", "\"rewardID\": 4", "$.allRewards[3].rewardID", "0-3"},
      {"reward_cost", "\"quantityNeeded\": 60", "\"quantityNeeded\": 0", "$.allRewards[3].quantityNeeded", "at least 1"},
      {"reward_slots", "\"maxClaimSlot\": 1", "\"maxClaimSlot\": -2", "$.allRewards[3].maxClaimSlot", "at least once"},
      {"quest_pay", "\"rewardQuantity\": 5", "\"rewardQuantity\": 0", "$.allQuests[0].rewardQuantity", "at least 1"},
      {"quest_target", "\"questQuantity\": 3", "\"questQuantity\": 0", "$.allQuests[1].questQuantity", "at least 1"},
      {"quest_mode", "\"gameMode\": 1,\n      \"lvName\": \"\"", "\"gameMode\": 9,\n      \"lvName\": \"\"", "$.allQuests[1].gameMode",
       "wins count in"},
      {"named_level", "\"lvName\": \"Village\"", "\"lvName\": \"Atlantis\"", "$.allQuests[3].lvName", "no catalogue entry"},
      {"named_level_mode", "\"gameMode\": 1,\n      \"lvName\": \"Village\"", "\"gameMode\": 5,\n      \"lvName\": \"Village\"",
       "$.allQuests[3].lvName", "no DARK catalogue entry"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = CopyOfSmallSet(c.name);
    Replace(dir / "seasonal_event.json", c.from, c.to);
    const ValidationReport report = ValidateContent(dir);
    bool found = false;
    std::string all;
    for (const ContentIssue& issue : report.issues) {
      all += ToString(issue) + "\n";
      // Further faults are tolerated, but a warning with the right text does not count.
      found = found || (!issue.isWarning && issue.file == "seasonal_event.json" && issue.path.starts_with(c.path) &&
                        issue.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.path << ": ..." << c.message << "...\ngot:\n" << all;
    fs::remove_all(dir);
  }
}

TEST(SeasonalEventContent, EventDatesMovesTheStartAndKeepsBothPeriods) {
  const fs::path dir = fs::temp_directory_path() / ("spyglass_event_dates_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "seasonal_event.json";
  fs::copy_file(SPYGLASS_SOURCE_DIR "/content/seasonal_event.json", file, fs::copy_options::overwrite_existing);
  const std::string before = ReadAll(file);
  struct Case {
    const char* start;
    int status;
    const char* startText;  // nullptr: the file is unchanged
    const char* endQuest;
    const char* endReward;
  };
  // Quests run 21 days from the start and rewards 7 days more. From 20 February 2028, a month of
  // 29 days, that gives 12 and 19 March, and the time of day carries over to all three.
  const Case cases[] = {
      {"2027-06-01", 0, "06/01/2027 00:00:00", "06/22/2027 00:00:00", "06/29/2027 00:00:00"},
      {"2028-02-20T08:30:00", 0, "02/20/2028 08:30:00", "03/12/2028 08:30:00", "03/19/2028 08:30:00"},  // over a leap day
      {"2027-02-30", 2, nullptr, nullptr, nullptr},
      {"06/01/2027", 2, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Taken before each run, because a refused start must keep the dates of the case before it,
    // not the original ones.
    const std::string was = ReadAll(file);
    std::ostringstream out, err;
    EXPECT_EQ(RunEventDates({file.string(), "--start", c.start}, out, err), c.status) << err.str();
    const std::string now = ReadAll(file);
    if (!c.startText) {
      EXPECT_EQ(now, was);
      continue;
    }
    EXPECT_NE(now.find(std::string("\"startEventTimeStr\": \"") + c.startText + "\""), std::string::npos) << now;
    EXPECT_NE(now.find(std::string("\"endQuestTimeStr\": \"") + c.endQuest + "\""), std::string::npos);
    EXPECT_NE(now.find(std::string("\"endRewardTimeStr\": \"") + c.endReward + "\""), std::string::npos);
    // The dates have a fixed width, so moving them cannot alter the file's length.
    EXPECT_EQ(now.size(), before.size()) << "only the three dates change";
  }
  // Back where it was: the rest of the file is untouched.
  std::ostringstream out, err;
  // A start without a time means midnight, which is what the original text holds.
  EXPECT_EQ(RunEventDates({file.string(), "--start", "2026-12-24"}, out, err), 0);
  EXPECT_EQ(ReadAll(file), before);
  fs::remove_all(dir);
}
