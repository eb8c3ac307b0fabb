// Every reader of outside data takes any input without crashing, and what it accepts it can
// write and read back the same. Inputs are the readers' own kinds of document (saved records,
// the profile, the content documents, time, region and remote-configuration replies, driver
// scripts) changed at random.
//
// SPYGLASS_FUZZ_RUNS sets the inputs per reader (scripts/fuzz runs a million under the
// sanitizers); SPYGLASS_FUZZ_SEED another sequence of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Mutator.h"
#include "TestEngine.h"
#include "app/ScriptNumbers.h"
#include "app/SimDriver.h"
#include "platform/JsonIO.h"
#include "platform/RemoteConfigKit.h"
#include "records/ContentLibrary.h"
#include "records/ContentReader.h"
#include "records/MapData.h"
#include "services/RegionDetection.h"
#include "state/GameSave.h"
#include "state/TimeReplies.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Mutator;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error; the test's check for empty seeds is what reports it.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A content document with every list cut to its first three entries: the same shapes in a
// few kilobytes, so each input is quick to read.
std::string Shrunk(const fs::path& path) {
  std::optional<engine::Json> json = engine::ParseJson(FileText(path), nullptr);
  if (!json) return "";
  // The lambda holds itself by reference so that it can recurse. It cuts a list before going into
  // it, so dropped entries are never visited: a list of ten keeps its first three, and the lists
  // inside those three are cut in turn. Objects keep all their keys.
  std::function<void(engine::Json&)> cut = [&cut](engine::Json& j) {
    if (j.is_array() && j.size() > 3) j.erase(j.begin() + 3, j.end());
    if (j.is_array() || j.is_object())
      for (engine::Json& child : j) cut(child);
  };
  cut(*json);
  return json->dump(1);
}

fs::path Content() { return fs::path(SPYGLASS_SOURCE_DIR) / "content"; }

// A refusal is a valid outcome and ends the check. For accepted text the comparison is between the
// first and second writing, not with the input, whose spacing or key order may differ; this way T
// needs no equality operator either.
template <class T>
void WritesBackTheSame(const std::string& text) {
  T first;
  if (!FromJson(text, first)) return;
  const std::string written = ToJson(first);
  T second;
  ASSERT_TRUE(FromJson(written, second)) << "what was read cannot be read back";
  ASSERT_EQ(ToJson(second), written);
}

// The rule holds in one direction: an issue that is an error must come with a refusal. Warnings
// may go with an accepted document, and a refusal that lists no issue passes.
template <class T>
void ReadsContent(const std::string& text) {
  T document{};
  std::vector<ContentIssue> issues;
  const bool ok = ReadContentText(text, "fuzz.json", document, issues);
  for (const ContentIssue& issue : issues) {
    if (!issue.isWarning) {
      ASSERT_FALSE(ok) << "a document with an error is taken";
    }
  }
}

// The driver's commands that run for long or end the process take no part: the numbers they
// read are fuzzed on their own below.
bool Runnable(const std::string& line) {
  // Only the first word decides, and leading spaces do not hide it. A blank line gives an empty
  // command and counts as runnable, as does a name the mutation has misspelt, so the driver still
  // meets unknown commands.
  std::istringstream words(line);
  std::string command;
  words >> command;
  for (const char* skipped : {"wait", "frames", "repeat", "kill", "quit", "disk"})
    if (command == skipped) return false;
  return true;
}

// One parser with the documents its inputs are made from. `read` reports a broken rule through a
// gtest assertion or by throwing; returning quietly means the input was handled, whether accepted
// or refused.
struct Reader {
  const char* name;
  std::vector<std::string> seeds;
  std::function<void(const std::string&)> read;
};

std::vector<Reader> Readers() {
  MapData record;
  record.allItemState = {{ItemGroup::Cat1, "point0", true, 5}, {ItemGroup::Leaf, "point1", false, 2}};
  record.progresData = {{ItemGroup::Cat1, 1}, {ItemGroup::Leaf, 0}};
  GameSave profile = GameSave::NewProfile(20'000);
  // Exactly one month entry, so that the seed is not written from an empty month list.
  profile.listData_Month.resize(1);

  std::vector<std::string> mapSeeds;
  for (const char* name : {"lanterns_1.json", "circus_bendy.json", "harbour_dark.json"})
    mapSeeds.push_back(Shrunk(Content() / "maps" / name));

  std::vector<std::string> scripts;
  for (const char* name : {"driver_errors.sim", "save_full_disk.sim"}) {
    std::istringstream lines(FileText(fs::path(SPYGLASS_SOURCE_DIR) / "tests/scenarios" / name));
    std::string script;
    // Filtering the seeds here keeps mutations from being spent on lines that would be dropped
    // later. It does not replace the filter in the "script lines" reader, since a changed script
    // can gain a skipped command.
    for (std::string line; std::getline(lines, line);)
      if (Runnable(line)) script += line + "\n";
    scripts.push_back(script);
  }
  scripts.push_back("set-store a int 1\nstore\ndel-store a\nclock 2026-12-22T10:00:00\nadvance-clock -86400\nlog\n");

  // Each of these readers has a single seed, so the mutator's splice joins a document with a piece
  // of itself.
  auto content = [](const char* file) { return std::vector<std::string>{Shrunk(Content() / file)}; };
  namespace files = content_files;
  return {
      {"saved map record", {ToJson(record), "{}", "{\"allItemState\":[],\"progresData\":[]}"}, WritesBackTheSame<MapData>},
      {"profile", {ToJson(profile)}, WritesBackTheSame<GameSave>},
      {"map document", mapSeeds, ReadsContent<MapDocument>},
      {"map document (plain reader)", mapSeeds,
       [](const std::string& text) {
         // The result and the error text are ignored: this reader only has to return without
         // throwing.
         MapDocument map;
         std::string error;
         FromJson(text, map, &error);
       }},
      {files::kKinds, content(files::kKinds), ReadsContent<KindsDocument>},
      {files::kLevels, content(files::kLevels), ReadsContent<LevelCatalogues>},
      {files::kCalendar, content(files::kCalendar), ReadsContent<CalendarDocument>},
      {files::kDailyEvent, content(files::kDailyEvent), ReadsContent<DailyEventDocument>},
      {files::kSeasonalEvent, content(files::kSeasonalEvent), ReadsContent<SeasonalEventDocument>},
      {files::kChests, content(files::kChests), ReadsContent<ChestRewardInfos>},
      {files::kLoginRewards, content(files::kLoginRewards), ReadsContent<LoginRewardsDocument>},
      {files::kSceneSettings, content(files::kSceneSettings), ReadsContent<SceneSettings>},
      {"network time replies",
       {"Sun, 20 Dec 2026 03:31:28 GMT", "2026-12-20T10:31:28.123456+07:00",
        "{\"datetime\":\"2026-12-20T10:31:28.123456+07:00\",\"utc_offset\":\"+07:00\"}"},
       [](const std::string& text) {
         ParseHttpDate(text);
         ParseIsoDateTime(text);
         // The field taken from the JSON reply goes on to the date parser, so damage inside the
         // quoted value reaches it too.
         if (const auto field = WorldTimeField(text)) ParseIsoDateTime(*field);
       }},
      {"remote configuration document",
       {"{\"parameters\":{\"capping_time\":{\"defaultValue\":{\"value\":\"30\"}}}}", "{\"inter_ads\":true,\"level\":3}"},
       [](const std::string& text) {
         std::string error;
         engine::RemoteConfigKit::ReadDocument(text, &error);
       }},
      {"region reply", {"{\"status\":\"success\",\"country\":\"United States\",\"regionName\":\"California\"}"},
       [](const std::string& text) {
         // The reply is made to look delivered and successful, so the body is the only part that
         // varies.
         engine::HttpResponse response;
         response.transportOk = true;
         response.status = 200;
         response.body = text;
         region_detection::Read(response);
       }},
      {"script numbers", {"0", "-12", "864000", "1.5", "-3.25e2", "1e12", "4294967297"},
       [](const std::string& text) {
         // The range is checked only when the parser accepts. Of the seeds, -12 fits while 864000
         // lies outside; 4294967297 is 2^32 + 1, a number whose low 32 bits alone would read as 1.
         long long whole = 0;
         if (ParseWhole(text, -1000, 1000, whole)) {
           ASSERT_TRUE(whole >= -1000 && whole <= 1000) << whole;
         }
         // Here -3.25e2 is -325 and fits, while 1e12 is beyond the limit of 1e6.
         double decimal = 0;
         if (ParseDecimal(text, -1e6, 1e6, decimal)) {
           ASSERT_TRUE(std::isfinite(decimal) && std::abs(decimal) <= 1e6) << decimal;
         }
       }},
      {"script lines", scripts, [](const std::string& text) {
         // A new engine and scene for each input, so that what one script changes in the world
         // cannot alter how the next one runs.
         testing_support::EngineWithScene world;
         std::ostringstream out;
         SimDriver driver(world.engine, out);
         std::istringstream lines(text);
         std::string runnable;
         for (std::string line; std::getline(lines, line);)
           if (Runnable(line)) runnable += line + "\n";
         // The filter runs again on the mutated text: an inserted line break or a changed byte can
         // put a skipped command at the start of a line.
         std::istringstream script(runnable);
         const int status = driver.Run(script);
         ASSERT_TRUE(status == 0 || status == 3) << status;
       }},
  };
}

std::string Shown(const std::string& input) {
  std::string shown;
  // At most 400 bytes are shown. The character must be unsigned: byte 0xff is then 255 and prints
  // as \xff, where a negative char would be sign-extended. A line break becomes \x0a, so the input
  // stays on one line.
  for (unsigned char c : input.substr(0, 400)) {
    if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  return shown;
}

TEST(Fuzz, EveryReaderOfOutsideDataTakesAnyInput) {
  const char* runs = std::getenv("SPYGLASS_FUZZ_RUNS");
  const char* seed = std::getenv("SPYGLASS_FUZZ_SEED");
  // Unset means 2000 inputs per reader. Text that is not a number reads as 0 and is raised to 1,
  // so the loop has at least one input to try.
  const long inputs = runs ? std::max(1L, std::atol(runs)) : 2000;
  for (const Reader& reader : Readers()) {
    SCOPED_TRACE(reader.name);
    for (const std::string& s : reader.seeds) ASSERT_FALSE(s.empty()) << "a seed could not be made";
    // Each reader gets its own mutator started from the same number, so its inputs do not depend
    // on the readers before it.
    Mutator mutator(reader.seeds, seed ? std::strtoull(seed, nullptr, 10) : 20261224);
    long crashes = 0;
    // The unchanged seeds go first. A failure here already stops the loop below from starting.
    for (const std::string& s : reader.seeds) reader.read(s);
    // HasFailure covers the whole test, not one reader: after the first failing input the
    // remaining readers are given their seeds only.
    for (long i = 0; i < inputs && !HasFailure(); ++i) {
      const std::string input = mutator.Next();
      try {
        reader.read(input);
      } catch (const std::exception& e) {
        ++crashes;
        ADD_FAILURE() << "input " << i << " throws " << e.what() << ": " << Shown(input);
      }
      // A failed ASSERT inside a reader only returns from that reader, so the loop has to look for
      // it here and add the input that caused it.
      if (HasFailure()) ADD_FAILURE() << "input " << i << ": " << Shown(input);
    }
    std::printf("fuzz %s: %ld inputs, %ld crashes\n", reader.name, inputs, crashes);
  }
}

}  // namespace
