/*
 * Runs the shot command from script text and reads the picture it writes back as pixels. Each test
 * builds its own world with a small screen, a camera and one red square, then feeds the driver a
 * script. The exit status, the printed text and the file on disk are checked together.
 */
#include "app/DrawingCommands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "TestEngine.h"
#include "app/SimDriver.h"
#include "platform/Camera.h"
#include "platform/Picture.h"
#include "platform/PicturePixels.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"

using namespace engine;

namespace {

struct Driven {
  testing_support::EngineWithScene world;
  std::ostringstream out;
  SimDriver driver{world.engine, out};
  std::filesystem::path folder;

  Driven() {
    Screen::SetSize(90, 160);
    Pictures().Clear();
    RegisterDrawingCommands(driver);
    std::string pattern = (std::filesystem::temp_directory_path() / "spyglass-shot-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so the pattern has to be a variable
    // that can be written.
    folder = mkdtemp(pattern.data());
    Node& cam = world.root().AddChild("Camera");
    cam.localPosition = {0, 0, -10};
    cam.AddComponent<Camera>();
    auto& s = world.root().AddChild("Red").AddComponent<SpriteRenderer>();
    s.picture = Pictures().Add("red", Bitmap(4, 4, Argb(255, 255, 0, 0)));
    s.size = {2, 2};
  }
  ~Driven() {
    std::filesystem::remove_all(folder);
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Screen::SetSize(1080, 1920);
  }
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  }
};

TEST(DrawingCommands, ShotWritesTheCurrentFrameAtTheScreenSize) {
  Driven d;
  // The path goes into the script unquoted, so the command has to take its spaces as part of the
  // name.
  const std::filesystem::path file = d.folder / "with space" / "frame.png";
  std::filesystem::create_directories(file.parent_path());
  EXPECT_EQ(d.Run("shot " + file.string() + "\n"), 0) << d.out.str();
  EXPECT_EQ(d.out.str(), "");
  std::string error;
  const Bitmap shot = ReadPictureFile(file, error);
  ASSERT_EQ(shot.width, 90) << error;
  ASSERT_EQ(shot.height, 160);
  EXPECT_EQ(shot.at(45, 80), Argb(255, 255, 0, 0));  // the sprite, in the middle
  EXPECT_NE(shot.at(2, 2), Argb(255, 255, 0, 0));    // the camera's background around it
}

TEST(DrawingCommands, AShotThatCannotBeWrittenFailsAndTheScriptGoesOn) {
  Driven d;
  const std::filesystem::path ok = d.folder / "after.png";
  // The status stays 3 although the second shot succeeds: a later success does not clear an
  // earlier failure.
  EXPECT_EQ(d.Run("shot " + (d.folder / "missing" / "x.png").string() + "\nshot " + ok.string() + "\n"), 3);
  EXPECT_NE(d.out.str().find("{\"error\":\"shot cannot write"), std::string::npos) << d.out.str();
  EXPECT_TRUE(std::filesystem::exists(ok));
}

}  // namespace
