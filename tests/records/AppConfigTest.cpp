/*
 * Checks the rules for the app's configuration at three levels: the predicates for single values,
 * the app.json kept in the source tree, and faulty files written to a temporary folder.
 * ReadAppConfig gets a folder, a config to fill and a list of issues. It must fill the config when
 * the whole file passes, and on a fault return false, name the member concerned and leave the
 * config as it was.
 */
#include "records/AppConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(AppConfig, HostsAreHttpsOriginsOnly) {
  // A port is optional, and a host with no dot, such as localhost, is accepted too.
  for (const char* good : {"https://spyglass-games.example", "https://a.b-c.example:8443", "https://localhost"})
    EXPECT_TRUE(IsMakerHost(good)) << good;
  // A single trailing slash already counts as a path and is refused. A colon needs a port after
  // it, and the six digits of 123456 are too many.
  for (const char* bad : {"", "http://maker.example", "https://", "https://maker.example/", "https://maker.example/x",
                          "https://-maker.example", "https://maker..example", "https://ma ker.example",
                          "https://maker.example:", "https://maker.example:123456", "https://user@maker.example",
                          "https://maker.example?x", "javascript:alert(1)", "file:///etc/passwd"})
    EXPECT_FALSE(IsMakerHost(bad)) << bad;
}

TEST(AppConfig, PackageIdsAreDottedStoreIds) {
  for (const char* good : {"com.spyglassgames.seekandfind", "a.b", "com.maker_1.game2"}) EXPECT_TRUE(IsPackageId(good)) << good;
  // At least two parts are needed, so "game" alone fails, and a part may not begin with a digit,
  // as "com.1game" shows.
  for (const char* bad : {"", "game", "com.", ".com.game", "com..game", "com.1game", "com.game&x=1", "com.ga me",
                          "com.game/../x"})
    EXPECT_FALSE(IsPackageId(bad)) << bad;
}

TEST(AppConfig, TheBuildsOwnFileReads) {
  AppConfig config;
  std::vector<ContentIssue> issues;
  ASSERT_TRUE(ReadAppConfig(SPYGLASS_SOURCE_DIR "/content", config, issues));
  EXPECT_TRUE(issues.empty());
  EXPECT_EQ(config.makerHost, "https://spyglass-games.example");
  EXPECT_EQ(config.packageId, "com.spyglassgames.seekandfind");
  // The two web hosts are checked for form and not for value, so they can be changed in app.json
  // without touching this test.
  EXPECT_TRUE(IsWebHost(config.webSiteHost)) << config.webSiteHost;
  EXPECT_TRUE(IsWebHost(config.worldTimeHost)) << config.worldTimeHost;
}

TEST(AppConfig, FaultsAreNamedAndNothingIsTaken) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "$", "cannot read"},
      {"{\"makerHost\": 3, \"packageId\": \"com.a.b\"}", "$.makerHost", "expected a text"},
      {"{\"makerHost\": \"https://m.example/policy\", \"packageId\": \"com.a.b\"}", "$.makerHost", "no path"},
      {"{\"makerHost\": \"https://m.example\", \"packageId\": \"com a\"}", "$.packageId", "dotted store id"},
      {"{\"makerHost\": \"https://m.example\"", "$", "line"},
      {"{\"makerHost\": \"https://m.example\", \"packageId\": \"com.a.b\", \"webSiteHost\": \"https://w.example\"}",
       "$.webSiteHost", "no scheme"},
      {"{\"makerHost\": \"https://m.example\", \"packageId\": \"com.a.b\", \"worldTimeHost\": \"t.example/api\"}",
       "$.worldTimeHost", "no scheme"},
  };
  for (const Case& c : cases) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Clearing it first removes what an assertion that ended an earlier run may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("spyglass_appconfig_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadAppConfig opens it. With a null text the folder stays empty.
    if (c.text) std::ofstream(dir / "app.json") << c.text;
    // The config starts with recognisable values, so a member overwritten before the fault was
    // found would show up below.
    AppConfig config{"https://kept.example", "com.kept.game", "time.kept.example", ""};
    std::vector<ContentIssue> issues;
    EXPECT_FALSE(ReadAppConfig(dir, config, issues)) << (c.text ? c.text : "no file");
    ASSERT_FALSE(issues.empty());
    EXPECT_EQ(issues[0].file, "app.json");
    EXPECT_EQ(issues[0].path, c.path) << (c.text ? c.text : "no file");
    EXPECT_NE(issues[0].message.find(c.message), std::string::npos) << issues[0].message;
    EXPECT_EQ(config.makerHost, "https://kept.example");
    EXPECT_EQ(config.packageId, "com.kept.game");
    EXPECT_EQ(config.webSiteHost, "time.kept.example");
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
