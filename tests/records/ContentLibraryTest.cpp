/*
 * Runs the content reader over the example pack and over deliberately broken input.
 * ReadContentPack returns a pack along with a list of issues, so a caller must look at the issues
 * before using it, while LoadContent gives either a value or nothing and logs the failure.
 * ReadContentText does the same checking for a single record, and the map document is tested
 * through its own ToJson and FromJson.
 */
#include "records/ContentLibrary.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "records/ContentReader.h"

namespace {

const std::filesystem::path kPack = SPYGLASS_SOURCE_DIR "/content";

}  // namespace

TEST(ContentLibrary, ReadsTheExamplePackIntoTheGamesCatalogues) {
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(kPack, issues);
  // Warnings fail the test as well as errors. ADD_FAILURE does not stop the test, so one run lists
  // every issue in the pack.
  for (const ContentIssue& issue : issues) ADD_FAILURE() << ToString(issue);
  // This equals the number of ItemGroup members, 0 to 850, so a new kind needs both a member and a
  // catalogue entry.
  ASSERT_EQ(pack.itemGroupInfo.allGroupInfo.size(), 851u);
  EXPECT_EQ(pack.itemGroupInfo.GetInfo(ItemGroup::Cat1).itemName, "Cat");
  EXPECT_EQ(pack.itemGroupInfo.GetInfo(ItemGroup::OC_TreasureChest).itemName, "Treasure Chest");
  for (const ItemGroupInfoStruct& kind : pack.itemGroupInfo.allGroupInfo) EXPECT_FALSE(kind.itemSprite.empty());
  ASSERT_FALSE(pack.levels.classicLevelData.allMap.empty());
  const LevelMapData& first = pack.levels.classicLevelData.allMap[0];
  const MapDocument* map = pack.FindMap(first.lvMap);
  // The map is dereferenced next, so a missing one must end the test here.
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->lvName, first.lvName);
  EXPECT_EQ(pack.FindMap("no such map"), nullptr);
  ASSERT_EQ(pack.AllLevel().size(), pack.levels.classicLevelData.allMap.size());
  // AllLevel has as many entries as the classic level list, and its first entry must match the map
  // that the first level names through lvMap.
  EXPECT_EQ(pack.AllLevel()[0].FullProgress(), map->fileDataLevel.FullProgress());
  EXPECT_EQ(pack.dailyData.monthDatas.size(), 12u);
  EXPECT_EQ(pack.loginRewards.days.size(), 7u);
  EXPECT_FALSE(pack.chests.chestInfos.empty());
  EXPECT_FALSE(pack.settings.limitFound.empty());
}

TEST(ContentLibrary, NamesFilePathAndValueOfEachFault) {
  struct Case {
    const char* text;
    const char* path;
    const char* value;
    const char* message;
    bool isWarning;
  } cases[] = {
      {"{\"chestInfos\": [{\"chestRank\": \"ten\"}]}", "$.chestInfos[0].chestRank", "\"ten\"", "expected a whole number", false},
      {"{\"chestInfos\": [{\"chestType\": 9}]}", "$.chestInfos[0].chestType", "9", "not a member", false},
      {"{\"chestInfos\": [{\"chestRank\": 1.5}]}", "$.chestInfos[0].chestRank", "1.5", "expected a whole number", false},
      {"{\"chestInfos\": [{\"chestRank\": 99999999999}]}", "$.chestInfos[0].chestRank", "99999999999", "out of range", false},
      {"{\"chestInfos\": {}}", "$.chestInfos", "{}", "expected an array", false},
      {"{\"chestInfo\": []}", "$.chestInfo", "[]", "unknown member", true},
      {"[1, 2]", "$", "[1,2]", "expected an object", false},
  };
  for (const Case& c : cases) {
    std::vector<ContentIssue> issues;
    ChestRewardInfos chests;
    // The return value equals isWarning in every row: an unknown member is reported but the text
    // is still accepted, while a real fault makes the read return false.
    EXPECT_EQ(ReadContentText(c.text, "chests.json", chests, issues), c.isWarning) << c.text;
    ASSERT_EQ(issues.size(), 1u) << c.text;
    EXPECT_EQ(issues[0].file, "chests.json");
    EXPECT_EQ(issues[0].path, c.path);
    // The value is reported as compact JSON, so a text keeps its quotes and "[1, 2]" becomes
    // "[1,2]".
    EXPECT_EQ(issues[0].value, c.value);
    EXPECT_NE(issues[0].message.find(c.message), std::string::npos) << issues[0].message;
    EXPECT_EQ(issues[0].isWarning, c.isWarning);
  }
}

TEST(ContentLibrary, MalformedTextGivesLineAndColumnAndTheGameGetsNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("spyglass_content_malformed_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(kPack, dir, std::filesystem::copy_options::recursive);
  std::ofstream(dir / "login_rewards.json", std::ios::trunc) << "{\n  \"days\": [\n    {\"boosterRewards\": [}\n  ]\n}\n";

  std::vector<ContentIssue> issues;
  ReadContentPack(dir, issues);
  // One broken file must give one issue, without further complaints about the data it failed to
  // supply.
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].file, "login_rewards.json");
  EXPECT_NE(issues[0].message.find("line 3, column"), std::string::npos) << issues[0].message;

  // Capture has to be on before LoadContent runs, and the lines are taken before it is switched
  // off.
  engine::Log::StartCapture();
  EXPECT_FALSE(LoadContent(dir).has_value());
  const auto lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);  // logged once
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  std::filesystem::remove_all(dir);
}

TEST(ContentLibrary, AMissingFolderIsAFaultNotACrash) {
  std::vector<ContentIssue> issues;
  // A pack comes back even when the folder does not exist. It has no maps, and the filled issue
  // list is what tells the caller that reading failed.
  const ContentPack pack = ReadContentPack("/nonexistent/spyglass", issues);
  EXPECT_FALSE(issues.empty());
  EXPECT_TRUE(pack.maps.empty());
  engine::Log::StartCapture();
  EXPECT_FALSE(LoadContent("/nonexistent/spyglass").has_value());
  EXPECT_FALSE(engine::Log::TakeCaptured().empty());
  engine::Log::StopCapture();
}

TEST(MapDocument, RoundTripsThroughItsText) {
  MapDocument map;
  map.lvName = "Test_dark";
  // The first point keeps its defaults and the second is changed, so the round trip covers both
  // kinds of element.
  map.allPoints.resize(2);
  map.allPoints[1].itemInfo = {ItemGroup::Leaf, "point1", false, 3};
  map.allPoints[1].collider = ColliderShape::Circle(0.25f);
  map.scenery.push_back({});
  map.scenery[0].name = "BlockWall";
  map.clamps = {{-1, -2, 3, 4}};
  map.clampSpecial = {0, 0, 2, 2};
  const std::string text = ToJson(map);
  MapDocument back;
  std::string error;
  ASSERT_TRUE(FromJson(text, back, &error)) << error;
  EXPECT_EQ(ToJson(back), text);
  EXPECT_TRUE(back.scenery[0].IsBlocker());
  EXPECT_TRUE(back.HasClampSpecial());
  EXPECT_EQ(back.allPoints[1].itemInfo.layer, 3);

  // The message holds the path and the offending value together, here "$.lvName = 5".
  EXPECT_FALSE(FromJson("{\"lvName\": 5}", back, &error));
  EXPECT_NE(error.find("$.lvName = 5"), std::string::npos) << error;
  EXPECT_EQ(back.lvName, "Test_dark");  // left as it was
}
