/*
 * Checks how the play command refuses to start: with no display it fails and names the headless
 * alternative, and with bad options it returns 2 and prints the usage.
 */
#include "app/PlayCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PlayCommand, WithoutADisplayItSaysSoAndPointsToTheHeadlessDriver) {
  // The dummy video driver shows nothing, as on a machine with no display at all.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  const int status = RunPlay({});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("spyglass sim"), std::string::npos) << err;
}

TEST(PlayCommand, BadOptionsAreUsageErrors) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--size", "12x"}, {"--frames", "0"}, {"--shot", "x.png"}, {"--what"}, {"--content"}}) {
    // Only one capture of stderr can be open at a time, so each case opens its own and closes it
    // by reading the text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunPlay(args), 2) << args[0];
    EXPECT_NE(testing::internal::GetCapturedStderr().find("usage"), std::string::npos);
  }
}

}  // namespace
