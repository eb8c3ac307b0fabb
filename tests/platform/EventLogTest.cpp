// The events log: lines written off the frame in order, the move to FILE.1 at the size
// limit, and a file that cannot be written told once.
#include "platform/EventLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ReportedEvent.h"

namespace {

// A fresh directory for each test, removed with everything in it when the test ends.
struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spyglass-eventlog-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so it needs a buffer it may
    // change.
    path = mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
  }
};

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

TEST(EventLog, LinesArriveInOrderAndTheFileMovesAsideAtItsLimit) {
  Folder folder;
  // The folder "state" doesn't exist yet, so the log has to create it before it can write.
  const auto file = folder.path / "state" / "events.jsonl";
  {
    engine::EventLog log(file, /*rotateBytes=*/100);
    // Each line is 26 characters and a newline, so three take 81 bytes and a fourth would pass the
    // limit of 100. Ten lines therefore need more than one move.
    for (int i = 0; i < 10; ++i) log.Append("{\"n\":" + std::to_string(i) + ",\"pad\":\"xxxxxxxxxx\"}");
    // Writing happens off the calling thread; without the flush the files could be read too early.
    log.Flush();
    EXPECT_FALSE(log.TakeProblem());
  }
  std::filesystem::path old = file;
  old += ".1";
  const auto current = Lines(file), before = Lines(old);
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(before.empty());
  EXPECT_LE(std::filesystem::file_size(file), 100u);
  EXPECT_EQ(current.back(), "{\"n\":9,\"pad\":\"xxxxxxxxxx\"}");
  EXPECT_EQ(before.back(), "{\"n\":" + std::to_string(9 - static_cast<int>(current.size())) + ",\"pad\":\"xxxxxxxxxx\"}")
      << "the newest lines before the move are in the moved file";
}

// Both appends fail, yet only one problem may be waiting afterwards.
TEST(EventLog, AFileThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
  Folder folder;
  engine::EventLog log(folder.path, 1000);  // a folder: never a file to append to
  log.Append("a");
  log.Flush();
  log.Append("b");
  log.Flush();
  const auto problem = log.TakeProblem();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("cannot be opened"), std::string::npos);
  EXPECT_FALSE(log.TakeProblem()) << "once";
}

// The types object tells an integer from a double, which a reader can't be sure of from the number
// alone. Parameters keep the order they were given in, and quotes inside a text are escaped.
TEST(EventLine, ValuesKeepTheirTypesAndOrder) {
  engine::ReportedEvent e{.sink = engine::EventSinkKind::Analytics,
                          .name = "ad_revenue_pain",
                          .params = {{"ad_platform", std::string("applovin")}, {"value", 0.25}, {"duration", std::int64_t{12}},
                                     {"quote", std::string("say \"hi\"")}},
                          .at = 1.5,
                          .utcMicros = 42};
  EXPECT_EQ(engine::EventLine(e),
            "{\"at\":1.5,\"utc\":42,\"sink\":\"analytics\",\"name\":\"ad_revenue_pain\",\"params\":{\"ad_platform\":"
            "\"applovin\",\"value\":0.25,\"duration\":12,\"quote\":\"say \\\"hi\\\"\"},\"types\":{\"ad_platform\":\"text\","
            "\"value\":\"double\",\"duration\":\"int\",\"quote\":\"text\"}}");
}
