/*
 * Checks the log's capture sink, its echo to standard error and the names of its levels. The
 * fixture starts a capture before each of its tests, the test body logs, and TakeCaptured hands
 * back the lines and empties the sink. Capture and echo are static state shared by the whole
 * process, so the fixture puts them back after each test.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LogTest : public ::testing::Test {
protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override {
    Log::StopCapture();
    // The echo test switches echo off. Restoring it here works even when an ASSERT has left the
    // test body early.
    Log::SetEcho(true);
  }
};

TEST_F(LogTest, CaptureKeepsLevelsAndTextInOrder) {
  Log::Info("Loaded");
  Log::Warning("Lỗi LoadData: ⚠ 🗺");
  Log::Error("");
  std::vector<LogLine> lines = Log::TakeCaptured();
  // ASSERT stops the test on a wrong count, because the indexing below would run past the end.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "Loaded");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "Lỗi LoadData: ⚠ 🗺");
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  EXPECT_EQ(lines[2].text, "");
}

TEST_F(LogTest, TakeCapturedEmptiesTheSink) {
  Log::Info("one");
  EXPECT_EQ(Log::TakeCaptured().size(), 1u);
  EXPECT_TRUE(Log::TakeCaptured().empty());
  Log::Info("two");
  std::vector<LogLine> lines = Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "two");
}

TEST_F(LogTest, StopCaptureKeepsWhatWasCapturedAndNothingAfter) {
  Log::Info("before");
  Log::StopCapture();
  Log::Info("after");
  std::vector<LogLine> lines = Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "before");
}

TEST_F(LogTest, StartCaptureBeginsAfresh) {
  Log::Info("stale");
  // SetUp has already started a capture, so this second call must drop "stale".
  Log::StartCapture();
  Log::Info("fresh");
  std::vector<LogLine> lines = Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "fresh");
}

TEST_F(LogTest, EchoWritesOneTaggedLinePerMessage) {
  ::testing::internal::CaptureStderr();
  Log::Info("Lỗi LoadData: a");
  Log::Warning("b");
  Log::Error("c");
  Log::SetEcho(false);
  Log::Error("silent");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] Lỗi LoadData: a\n[warning] b\n[error] c\n");
  EXPECT_EQ(Log::TakeCaptured().size(), 4u);  // echo off still captures
}

TEST(LogLevelTest, Names) {
  EXPECT_STREQ(ToString(LogLevel::Info), "info");
  EXPECT_STREQ(ToString(LogLevel::Warning), "warning");
  EXPECT_STREQ(ToString(LogLevel::Error), "error");
}

}  // namespace
