// The advert settings of a release: their forms, the environment over the file, and what a
// malformed one gets: one log line that names it, never its value, and the default.
#include "ads/AdDeployment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

// Eighty-six characters is the length IsSdkKey accepts; the first test also builds strings of 85
// to see them refused.
const std::string kKey(86, 'k');

// The two sources one test reads from. The process id in the path keeps test processes running
// side by side off each other's file. Until Write is called there is no file, which is itself a
// case under test, and removing a missing file in the destructor is no error. Two of these in one
// process share the path, so only one at a time should write.
struct Settings {
  fs::path file = fs::temp_directory_path() / ("spyglass_ads_" + std::to_string(::getpid()) + ".json");
  std::map<std::string, std::string> env;
  ~Settings() { fs::remove(file); }

  // The unnamed stream closes at the end of the statement, so the text is on disk before Read
  // opens it. Opening truncates, so a second Write replaces the first.
  void Write(const std::string& text) { std::ofstream(file) << text; }
  AdDeployment Read() {
    return ReadAdDeployment(file, [this](const char* name) -> std::optional<std::string> {
      const auto it = env.find(name);
      // An unset variable is nullopt, which is not the same answer as a variable set to an empty
      // string.
      if (it == env.end()) return std::nullopt;
      return it->second;
    });
  }
};

std::string Logged() {
  std::string all;
  // Each line ends in one newline, so counting newlines in the result counts log lines. Taking
  // them also empties the capture, which keeps one round's lines out of the next.
  for (const engine::LogLine& line : engine::Log::TakeCaptured()) all += line.text + "\n";
  return all;
}

}  // namespace

TEST(AdDeployment, TheFormsOfKeysAndUnits) {
  EXPECT_TRUE(IsSdkKey(kKey));
  // 40 + 40 + 6 is again 86 characters, now with capitals, digits, hyphens and underscores.
  EXPECT_TRUE(IsSdkKey(std::string(40, 'A') + std::string(40, '9') + "-_-_ab"));
  EXPECT_FALSE(IsSdkKey(std::string(85, 'k')));
  EXPECT_FALSE(IsSdkKey(std::string(85, 'k') + "!"));
  EXPECT_TRUE(IsAdUnitId("0123456789abcdef"));
  // Each refusal breaks one rule: capitals, 15 digits in place of 16, and a letter past f.
  EXPECT_FALSE(IsAdUnitId("0123456789ABCDEF"));
  EXPECT_FALSE(IsAdUnitId("0123456789abcde"));
  EXPECT_FALSE(IsAdUnitId("0123456789abcdeg"));
  EXPECT_TRUE(IsAppOpenUnitId("ca-app-pub-1234567890123456/1234567890"));
  EXPECT_FALSE(IsAppOpenUnitId("ca-app-pub-1234567890123456-1234567890"));
  EXPECT_FALSE(IsAppOpenUnitId("ca-app-pub-12345678901234x6/1234567890"));
}

TEST(AdDeployment, WithNothingGivenTheHouseDefaultsStand) {
  engine::Engine e;
  Settings s;
  const AdDeployment d = s.Read();
  EXPECT_EQ(d.sdkKey, "");
  EXPECT_EQ(d.android.interstitial, "");
  EXPECT_EQ(d.house.fillRate, 1);
  EXPECT_EQ(d.house.rewardedSeconds, 15);
}

TEST(AdDeployment, TheEnvironmentWinsOverTheFile) {
  engine::Engine e;
  Settings s;
  // The environment replaces single settings, not the whole file: the fill rate goes from 0.5 to
  // 0.25 while rewardedSeconds keeps the file's 5.
  s.Write(R"({"sdkKey": ")" + kKey + R"(", "interstitialUnit": "00000000000000aa", "house": {"fillRate": 0.5, "rewardedSeconds": 5}})");
  s.env["SPYGLASS_AD_INTERSTITIAL_UNIT"] = "00000000000000bb";
  s.env["SPYGLASS_HOUSE_FILL_RATE"] = "0.25";
  const AdDeployment d = s.Read();
  EXPECT_EQ(d.sdkKey, kKey);
  EXPECT_EQ(d.android.interstitial, "00000000000000bb");
  EXPECT_EQ(d.house.fillRate, 0.25);
  EXPECT_EQ(d.house.rewardedSeconds, 5);
}

TEST(AdDeployment, AMalformedSettingIsNamedOnceNeverShownAndLeftOut) {
  struct Case {
    const char* var;
    const char* value;
    const char* named;
  };
  const Case cases[] = {
      {"SPYGLASS_MAX_SDK_KEY", "short-secret-key", "SPYGLASS_MAX_SDK_KEY"},
      {"SPYGLASS_AD_REWARDED_UNIT", "NOT-HEX-AT-ALL-0", "SPYGLASS_AD_REWARDED_UNIT"},
      {"SPYGLASS_AD_APP_OPEN_UNIT", "ca-app-pub-secret", "SPYGLASS_AD_APP_OPEN_UNIT"},
      {"SPYGLASS_HOUSE_FILL_RATE", "1.5", "SPYGLASS_HOUSE_FILL_RATE"},
      {"SPYGLASS_HOUSE_LOAD_LATENCY", "soon", "SPYGLASS_HOUSE_LOAD_LATENCY"},
  };
  engine::Engine e;
  engine::Log::SetEcho(false);
  engine::Log::StartCapture();
  for (const Case& c : cases) {
    // Fresh settings each round leave one bad variable set at a time, so exactly one log line is
    // due.
    Settings s;
    s.env[c.var] = c.value;
    const AdDeployment d = s.Read();
    const std::string log = Logged();
    EXPECT_NE(log.find(c.named), std::string::npos) << log;
    EXPECT_EQ(log.find(c.value), std::string::npos) << "the value is never logged: " << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(d.sdkKey, "");
    EXPECT_EQ(d.android.rewarded, "");
    EXPECT_EQ(d.appOpenUnit, "");
    EXPECT_EQ(d.house.fillRate, 1);
    EXPECT_EQ(d.house.loadLatencySeconds, 0.5);
  }
  // In the file, a malformed house value is named by its path; a file that is not JSON at
  // all is named by its place, its text never shown.
  Settings s;
  s.Write(R"({"house": {"fillRate": -1}})");
  EXPECT_EQ(s.Read().house.fillRate, 1);
  EXPECT_NE(Logged().find("house.fillRate"), std::string::npos);
  // The object is never closed, so parsing fails with the key's text already read.
  s.Write(R"({"sdkKey": "hunter2", )");
  s.Read();
  const std::string log = Logged();
  EXPECT_NE(log.find("is not a JSON object"), std::string::npos) << log;
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
  // Capture and echo are set on the Log class, not on this engine, so they are put back for the
  // tests that follow.
  engine::Log::StopCapture();
  engine::Log::SetEcho(true);
}
