// The validator's checks of the screen-shape settings and of the build's app.json, on a copy
// of the small example content set (the in-tree settings with the hand-made example maps).
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/Validate.h"

namespace {

namespace fs = std::filesystem;

// Validates a temporary copy of the content after small text edits and compares the errors
// reported for one file at a time. The copy is built when the object is made and deleted when it
// goes out of scope, so a test that returns early still cleans up. Its folder name depends on the
// process alone, so two copies must not exist at once in one process.
struct ExampleCopy {
  // Set before the constructor's body runs, which already relies on it.
  fs::path dir = fs::temp_directory_path() / ("spyglass_screen_settings_" + std::to_string(::getpid()));
  ExampleCopy() {
    fs::remove_all(dir);
    fs::copy(SPYGLASS_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
    // Without this the pack's own maps would stay beside the example ones.
    fs::remove_all(dir / "maps");
    fs::copy(SPYGLASS_SOURCE_DIR "/tests/tools/fixtures/example_content", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  ~ExampleCopy() { fs::remove_all(dir); }

  // Replaces the first match only. If there is none, the test is marked as failed but carries on
  // after the call.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(dir / file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
  }
};

// One line per error, warnings left out, so an empty string means that the file has no error.
std::string Faults(const ValidationReport& report, const std::string& file) {
  std::string all;
  for (const ContentIssue& issue : report.issues)
    if (!issue.isWarning && issue.file == file) all += issue.path + ": " + issue.message + "\n";
  return all;
}

TEST(ValidateScreenSettings, TheInTreeValuesPass) {
  ExampleCopy copy;
  const ValidationReport report = ValidateContent(copy.dir);
  EXPECT_EQ(Faults(report, "scene_settings.json"), "");
  EXPECT_EQ(Faults(report, "app.json"), "");
}

// All four edits go into one copy and are validated once, which also shows that one fault does not
// hide the others, within a file or across the two.
TEST(ValidateScreenSettings, EachBrokenValueIsNamed) {
  ExampleCopy copy;
  copy.Replace("scene_settings.json", "\"delta\": -140", "\"delta\": 900");
  // The long match is needed to reach the height of this one rectangle, because a short piece such
  // as the "y" line could occur earlier in the file.
  copy.Replace("scene_settings.json",
               "\"rectBotTabs7\": {\n    \"anchoredPosition\": {\n      \"x\": 0,\n      \"y\": 0\n    },\n    \"sizeDelta\": {\n"
               "      \"x\": 0,\n      \"y\": 310",
               "\"rectBotTabs7\": {\n    \"anchoredPosition\": {\n      \"x\": 0,\n      \"y\": 0\n    },\n    \"sizeDelta\": {\n"
               "      \"x\": 0,\n      \"y\": 0");
  // Wrong in two ways: the scheme is http, and a path follows the host.
  copy.Replace("app.json", "\"https://spyglass-games.example\"", "\"http://spyglass-games.example/x\"");
  copy.Replace("app.json", "\"com.spyglassgames.seekandfind\"", "\"seekandfind\"");
  const ValidationReport report = ValidateContent(copy.dir);
  const std::string settings = Faults(report, "scene_settings.json");
  EXPECT_NE(settings.find("$.delta: the layout shift must lie within"), std::string::npos) << settings;
  EXPECT_NE(settings.find("$.rectBotTabs7.sizeDelta: a reference rectangle needs a size"), std::string::npos) << settings;
  const std::string app = Faults(report, "app.json");
  EXPECT_NE(app.find("$.makerHost: expected an https origin"), std::string::npos) << app;
  EXPECT_NE(app.find("$.packageId: expected a dotted store id"), std::string::npos) << app;
}

TEST(ValidateScreenSettings, AMissingAppFileIsAFault) {
  ExampleCopy copy;
  fs::remove(copy.dir / "app.json");
  // Comparing the whole text shows that a missing file gives this one error and no follow-up
  // errors about its fields.
  EXPECT_EQ(Faults(ValidateContent(copy.dir), "app.json"), "$: cannot read the file\n");
}

}  // namespace
