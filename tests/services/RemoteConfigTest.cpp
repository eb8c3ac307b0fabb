// Remote configuration: one fetch a launch with a cache age of zero, the ten keys read in
// order into their settings, the first one that cannot be read stopping the rest, both
// document forms, and every failure leaving the shipped values with one log line.
#include <gtest/gtest.h>

#include <string>

#include "LoopbackServer.h"
#include "ServicesWorld.h"
#include "ads/AdsManager.h"
#include "platform/AnalyticsKit.h"
#include "platform/CurlHttp.h"
#include "platform/RemoteConfigKit.h"
#include "services/FirebaseManager.h"
#include "state/GameManager.h"

using testing_support::LoopbackServer;
using testing_support::ServicesWorld;
using testing_support::ServicesWorldOptions;

namespace {

// The settings the ten keys write, in their order.
struct Settings {
  // The fields are filled by position in Now() and in the expected values below, so a change of
  // order here has to be made there too.
  bool AOA_FirstOpen, AOA_SessionStart, AOA_SwitchApps;
  long long AOA_SwitchApps_Seconds;
  bool isShowAdsInLv1_2;
  float cappingInter, cappingInterDaily, cappingInterTrueWrong;
  bool forceInternet;
  int32_t specialTime;
  bool operator==(const Settings&) const = default;
};

// Lets a failed comparison print both sets of values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << s.AOA_FirstOpen << s.AOA_SessionStart << s.AOA_SwitchApps << " " << s.AOA_SwitchApps_Seconds << " "
             << s.isShowAdsInLv1_2 << " " << s.cappingInter << "/" << s.cappingInterDaily << "/" << s.cappingInterTrueWrong
             << " " << s.forceInternet << " " << s.specialTime;
}

// Collects the values from where they live: AdsManager, the statics of MyConst and GameManager.
// Both instances are dereferenced, so call it only while a ServicesWorld is running.
Settings Now() {
  const AdsManager& a = *AdsManager::instance;
  return {a.AOA_FirstOpen, a.AOA_SessionStart, a.AOA_SwitchApps, a.AOA_SwitchApps_Seconds, a.isShowAdsInLv1_2,
          MyConst::FLOAT_MAX_CAPPING, MyConst::FLOAT_MAX_CAPPING_DAILY, MyConst::FLOAT_DEFAULT_ACT_CAPPING,
          a.forceInternet, GameManager::instance->specialTime};
}

// Numbers and booleans are all written as strings in this form. Each value differs from the
// shipped one, so a key that was not applied shows up in the comparison.
constexpr const char* kAllTen = R"({"parameters":{
  "AOA_FirstOpen":{"defaultValue":{"value":"false"}},
  "AOA_SessionStart":{"defaultValue":{"value":"false"}},
  "AOA_SwitchApps":{"defaultValue":{"value":"false"}},
  "AOA_SwitchApps_Seconds":{"defaultValue":{"value":"30"}},
  "isShowAdsInLv1_2":{"defaultValue":{"value":"false"}},
  "cappingInter":{"defaultValue":{"value":"90"}},
  "cappingInterDaily":{"defaultValue":{"value":"70"}},
  "cappingInterTrueWrong":{"defaultValue":{"value":"40"}},
  "forceInternet":{"defaultValue":{"value":"false"}},
  "specialTime":{"defaultValue":{"value":"240"}}},
  "version":{"versionNumber":"12"}})";

}  // namespace

TEST(RemoteConfig, TheTenKeysAreReadInOrderAndTheFirstUnreadableOneStopsTheRest) {
  const int32_t sceneSpecial = 180;  // the content's scene-set value
  const Settings shipped{true, true, true, 0, true, 65, 50, 50, true, sceneSpecial};
  const Settings allTen{false, false, false, 30, false, 90, 70, 40, false, 240};
  struct Case {
    const char* what;
    std::string document;
    Settings expected;
    bool success;
    const char* logged;
  };
  // Keys applied before the unreadable one keep their new values; nothing is rolled back. With
  // "abc" for the daily capping, cappingInter is already 90, while the daily value stays 50 and
  // the valid 40 after it is never applied. A missing boolean reads as false but a missing number
  // stops the run, so "{}" changes only the three flags. A document that cannot be parsed changes
  // nothing.
  const std::vector<Case> cases = {
      {"all ten, as the service exports them", kAllTen, allTen, true, "fetchTask Firebase Commplete"},
      {"all ten, as a flat object",
       R"({"AOA_FirstOpen":false,"AOA_SessionStart":"0","AOA_SwitchApps":"off","AOA_SwitchApps_Seconds":30,)"
       R"("isShowAdsInLv1_2":"false","cappingInter":90,"cappingInterDaily":"70","cappingInterTrueWrong":40,)"
       R"("forceInternet":false,"specialTime":240})",
       allTen, true, "fetchTask Firebase Commplete"},
      {"none of the keys: the three flags read false, then the number stops it", "{}",
       {false, false, false, 0, true, 65, 50, 50, true, sceneSpecial}, false,
       "Error RefrectProperties: the value of \"AOA_SwitchApps_Seconds\" cannot be read as a number"},
      {"abc for the daily capping",
       R"({"AOA_FirstOpen":false,"AOA_SessionStart":false,"AOA_SwitchApps":false,"AOA_SwitchApps_Seconds":30,)"
       R"("isShowAdsInLv1_2":false,"cappingInter":90,"cappingInterDaily":"abc","cappingInterTrueWrong":40,)"
       R"("forceInternet":false,"specialTime":240})",
       {false, false, false, 30, false, 90, 50, 50, true, sceneSpecial}, false,
       "Error RefrectProperties: the value of \"cappingInterDaily\" cannot be read as a number"},
      {"a boolean that is no boolean", R"({"AOA_FirstOpen":"maybe"})", shipped, false,
       "Error RefrectProperties: the value of \"AOA_FirstOpen\" cannot be read as a boolean"},
      {"not JSON", "{\"cappingInter\": 9", shipped, false, "fetchTask Firebase Fail"},
      {"not an object", "[1,2,3]", shipped, false, "fetchTask Firebase Fail"},
      {"nested past any reader", std::string(100000, '[') + std::string(100000, ']'), shipped, false,
       "fetchTask Firebase Fail"},
      {"larger than a document can be", "{\"x\":\"" + std::string(2 * 1024 * 1024, 'a') + "\"}", shipped, false,
       "fetchTask Firebase Fail"},
  };
  for (const Case& c : cases) {
    // Each row gets a new world, which has to start from the shipped values although the capping
    // values are static. A 90 left over from an earlier row would fail the rows that expect 65.
    ServicesWorld w({.remoteConfig = c.document});
    w.Run(0.5);
    const FirebaseManager& fb = *FirebaseManager::instance;
    // Done means that the attempt is over, whatever its result; only is_remote_config_success
    // tells whether the values were applied.
    EXPECT_TRUE(fb.is_remote_config_done) << c.what;
    EXPECT_EQ(fb.is_remote_config_success, c.success) << c.what;
    EXPECT_EQ(Now(), c.expected) << c.what;
    EXPECT_TRUE(w.Logged(c.logged)) << c.what;
    EXPECT_EQ(engine::RemoteConfig().fetchCount(), 1) << c.what;
    EXPECT_EQ(engine::RemoteConfig().lastCacheAge(), 0) << c.what;
  }
}

TEST(RemoteConfig, WithoutTheServicesNothingIsFetchedAndTheShippedValuesStay) {
  // A complete document is supplied, so the shipped values found below show that it was not
  // fetched, not that there was nothing to read.
  ServicesWorld w({.remoteConfig = kAllTen,
                   .beforeStart = [] { engine::Analytics().deviceStatus = engine::DependencyStatus::UnavailableDisabled; }});
  w.Run(0.5);
  EXPECT_TRUE(w.Logged("Ko khởi tạo đc Firebase"));
  EXPECT_EQ(engine::RemoteConfig().fetchCount(), 0);
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING, 65);
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING_DAILY, 50);
  EXPECT_EQ(MyConst::FLOAT_DEFAULT_ACT_CAPPING, 50);
  // Stays false because no attempt was made, unlike a failed fetch, which does count as done.
  EXPECT_FALSE(FirebaseManager::instance->is_remote_config_done);
}

TEST(RemoteConfig, NoSourceIsAFailedFetchThatLeavesTheShippedValues) {
  // With default options there is no document to fetch, so the attempt ends as failed.
  ServicesWorld w;
  w.Run(0.5);
  EXPECT_TRUE(FirebaseManager::instance->is_remote_config_done);
  EXPECT_FALSE(FirebaseManager::instance->is_remote_config_success);
  EXPECT_TRUE(w.Logged("fetchTask Firebase Fail"));
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING, 65);
}

TEST(RemoteConfig, ATestCappingBuildAddsTenToTheThreeCappingValues) {
  ServicesWorld w({.remoteConfig = kAllTen});
  // Set in the scene before the fetch answers.
  ASSERT_FALSE(FirebaseManager::instance->is_remote_config_done);
  GameManager::instance->isTestCappingVer = true;
  w.Run(0.5);
  ASSERT_TRUE(FirebaseManager::instance->is_remote_config_success);
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING, 100);
  EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING_DAILY, 80);
  // 90, 70 and 40 each grow by 10. The last sum, 50, equals the shipped value, so the success
  // asserted above is what shows that the key was read.
  EXPECT_EQ(MyConst::FLOAT_DEFAULT_ACT_CAPPING, 50);
}

TEST(RemoteConfig, ADocumentAtAUrlComesOverHttpAndAnErrorStatusIsAFailedFetch) {
  LoopbackServer server;
  server.server().Get("/config", [](const httplib::Request&, httplib::Response& r) { r.set_content(kAllTen, "application/json"); });
  server.server().Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
  server.Start();
  for (const auto& [path, success] : {std::pair{"/config", true}, std::pair{"/broken", false}}) {
    // Declared before the world, so that it is destroyed after the world whose configuration
    // points to it.
    engine::CurlHttpClient client;
    ServicesWorld w({.beforeStart = [&server, &client, path] {
      engine::RemoteConfig().client = &client;
      engine::RemoteConfig().source = server.origin() + path;
    }});
    // The reply comes over a real connection, so the loop waits for activity and then runs a frame
    // to let the result be handled. The limit of 500 rounds turns a reply that never comes into a
    // failed expectation instead of a hang.
    for (int i = 0; i < 500 && !FirebaseManager::instance->is_remote_config_done; ++i) {
      client.WaitForActivity(10);
      w.engine().Frame();
    }
    EXPECT_TRUE(FirebaseManager::instance->is_remote_config_done) << path;
    EXPECT_EQ(FirebaseManager::instance->is_remote_config_success, success) << path;
    // The 503 reply must leave the shipped 65, while the served document gives 90.
    EXPECT_EQ(MyConst::FLOAT_MAX_CAPPING, success ? 90 : 65) << path;
  }
}
