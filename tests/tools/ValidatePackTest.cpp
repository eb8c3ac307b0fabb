// The in-tree content must always validate: this is `spyglass content validate` on content/.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "records/ContentLibrary.h"
#include "tools/Validate.h"

// Runs the validator and then the game's own loader over the committed content, and lets neither
// report anything. Warnings fail the first test as well as errors, and each item must also meet
// the size goal and be tappable.
TEST(ValidatePack, InTreeContentHasNoFault) {
  const ValidationReport report = ValidateContent(SPYGLASS_SOURCE_DIR "/content");
  for (const ContentIssue& issue : report.issues) ADD_FAILURE() << ToString(issue);
  EXPECT_FALSE(report.maps.empty());
  for (const MapFigures& map : report.maps) {
    for (const ItemFigures& item : map.items) {
      EXPECT_GE(item.sizePx, kSizeGoalPx) << map.file << " point" << item.point;
      EXPECT_GT(item.tappable, 0) << map.file << " point" << item.point;
    }
  }
}

TEST(ValidatePack, TheGameReadsThePackWithoutAWarning) {
  // Capture has to start before loading, and the lines are taken before it stops.
  engine::Log::StartCapture();
  const std::optional<ContentPack> pack = LoadContent(SPYGLASS_SOURCE_DIR "/content");
  const std::vector<engine::LogLine> lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();
  ASSERT_TRUE(pack.has_value());
  for (const engine::LogLine& line : lines) ADD_FAILURE() << line.text;
  // An exact count, so adding or removing a kind means changing it here.
  EXPECT_EQ(pack->itemGroupInfo.allGroupInfo.size(), 851u);
}
