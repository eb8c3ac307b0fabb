/*
 * Feeds tap, drag and pinch commands to the script driver and checks what the game would receive
 * from them. A probe component adds up pan and pinch frame by frame, as a camera would, while two
 * listeners record the raw downs and lifts. The two views differ over the interface, where the raw
 * events still arrive but the probe reads nothing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/InputCommands.h"
#include "app/SimDriver.h"
#include "platform/Node.h"
#include "platform/Touch.h"

using namespace engine;

namespace {

// Sums what a camera would read each frame from the map's fingers.
class GestureProbe : public Component {
public:
  Vec2 pan{};
  double pinch = 1;
  void Update() override {
    const FingerFilter use;
    pan = pan + use.ScreenDelta();
    // Each frame gives a ratio to the frame before, so the total is a product: two frames of 1.5
    // and 2 make 3.
    pinch *= use.PinchScale();
  }
};

struct Driven {
  testing_support::EngineWithScene world;
  std::ostringstream out;
  // Declared after the engine and the stream because it is built from both; members are
  // initialised in the order they are declared.
  SimDriver driver{world.engine, out};
  GestureProbe& probe = world.root().AddComponent<GestureProbe>();
  std::vector<Finger> downs, ups;
  ListenerToken downToken, upToken;

  Driven() {
    RegisterInputCommands(driver);
    downToken = Input().fingerDown.Subscribe([this](const Finger& f) { downs.push_back(f); });
    upToken = Input().fingerUp.Subscribe([this](const Finger& f) { ups.push_back(f); });
  }
  ~Driven() {
    // The listeners capture this object, so they must be gone before it is.
    Input().fingerDown.Unsubscribe(downToken);
    Input().fingerUp.Unsubscribe(upToken);
  }
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  }
};

}  // namespace

TEST(InputCommands, TapIsDownOneFrameUp) {
  Driven d;
  const auto frameBefore = d.world.engine.clock().frameCount();
  EXPECT_EQ(d.Run("tap 540 300\n"), 0) << d.out.str();
  ASSERT_EQ(d.downs.size(), 1u);
  ASSERT_EQ(d.ups.size(), 1u);
  EXPECT_EQ(d.downs[0].screenPosition, (Vec2{540, 300}));
  EXPECT_EQ(d.ups[0].screenPosition, (Vec2{540, 300}));
  EXPECT_NEAR(d.ups[0].age, 1.0 / 60, 1e-6);
  EXPECT_LT(d.ups[0].age, 0.1f) << "short enough to be a wrong tap on empty map";
  EXPECT_TRUE(d.ups[0].tap);
  // One frame for the down and one for the lift, which is also why the lift's age is a single
  // frame, 1/60 of a second.
  EXPECT_EQ(d.world.engine.clock().frameCount() - frameBefore, 2) << "the lift is delivered within the command";
  // A lifted finger may still be listed, but only marked as up.
  EXPECT_TRUE(Input().fingers().empty() || Input().fingers()[0].up);
}

TEST(InputCommands, DragPansByTheWholeDistanceOverItsTime) {
  Driven d;
  EXPECT_EQ(d.Run("drag 100 200 400 150 0.5\n"), 0) << d.out.str();
  EXPECT_NEAR(d.probe.pan.x, 300, 1e-3);
  EXPECT_NEAR(d.probe.pan.y, -50, 1e-3);
  ASSERT_EQ(d.ups.size(), 1u);
  EXPECT_NEAR(d.ups[0].age, 31.0 / 60, 1e-5) << "30 frames of movement after the down frame";
  EXPECT_GE(d.ups[0].age, 0.1f) << "a drag is never a wrong tap";
  EXPECT_FALSE(d.ups[0].tap);
}

TEST(InputCommands, PinchScalesBySCALEOverItsTime) {
  struct Case {
    const char* script;
    double scale;
  };
  const Case cases[] = {
      {"pinch 540 960 2 0.5\n", 2.0},
      {"pinch 540 960 0.25 1\n", 0.25},
      {"pinch 540 960 1.5 0\n", 1.5},
  };
  for (const Case& c : cases) {
    Driven d;
    EXPECT_EQ(d.Run(c.script), 0) << d.out.str();
    EXPECT_NEAR(d.probe.pinch, c.scale, 1e-4) << c.script;
    // The two fingers move evenly about the centre, so their common movement cancels out and only
    // the scale remains.
    EXPECT_NEAR(d.probe.pan.x, 0, 1e-3) << c.script;
    EXPECT_EQ(d.downs.size(), 2u);
    EXPECT_EQ(d.ups.size(), 2u);
  }
}

TEST(InputCommands, GesturesOverTheInterfaceDoNotPanOrPinch) {
  Driven d;
  // Everything below y 400 counts as interface. The drag starts at 200 and ends at 900, outside
  // it, so the place where a finger goes down decides for the whole gesture.
  Input().isOverUi = [](Vec2 p) { return p.y < 400; };
  EXPECT_EQ(d.Run("drag 100 200 400 900 0.5\npinch 540 300 3 0.5\n"), 0) << d.out.str();
  // Cleared at once, since the input object outlives this test.
  Input().isOverUi = nullptr;
  EXPECT_EQ(d.probe.pan, (Vec2{0, 0}));
  EXPECT_EQ(d.probe.pinch, 1.0);
  // One finger from the drag and two from the pinch.
  EXPECT_EQ(d.downs.size(), 3u) << "the raw notifications still come";
}

TEST(InputCommands, BadArgumentsFailAndTheScriptGoesOn) {
  Driven d;
  const int status = d.Run(
      "tap 10\n"
      "tap ten 20\n"
      "drag 0 0 10 10 -1\n"
      "pinch 500 500 0 1\n"
      "pinch 500 500 nan 1\n"
      "tap 10 20\n");
  EXPECT_EQ(status, 3);
  const std::string text = d.out.str();
  std::size_t errors = 0;
  // Counts the error lines by searching on from one past each match; five of the six commands are
  // bad.
  for (std::size_t at = text.find("\"error\""); at != std::string::npos; at = text.find("\"error\"", at + 1)) ++errors;
  EXPECT_EQ(errors, 5u) << text;
  EXPECT_EQ(d.downs.size(), 1u) << "the last tap still ran";
}
