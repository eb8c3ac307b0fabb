// HUDFPS and FPSScript, on the canvas BuildFrameRateReadouts makes.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FrameRateReadouts.h"
#include "screens/FPSScript.h"
#include "screens/HUDFPS.h"

namespace {

struct Readouts {
  testing_support::EngineWithScene env;
  engine::Node* root = nullptr;
  Readouts() {
    engine::Screen::SetSize(1080, 1920);
    engine::AttachTouch(env.engine);
    root = &BuildFrameRateReadouts(env.scene());
    env.engine.Frame();
  }
  // Input() outlives a single test, and the drag test ends with finger 1 still down, so the reset
  // keeps that finger out of the next test.
  ~Readouts() { engine::Input().Reset(); }
  HUDFPS& hud() { return *root->FindDeep("HUDFPS")->GetComponent<HUDFPS>(); }
  FPSScript& script() { return *root->GetComponent<FPSScript>(); }
  engine::RectTransform& window() { return *root->FindDeep("HUDFPS")->GetComponent<engine::RectTransform>(); }
  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) env.engine.Frame(dt);
  }
};

TEST(HUDFPS, TheWindowColourFollowsTheRate) {
  struct Case {
    float fps;
    engine::Color color;
  };
  // The limits are not symmetrical: 30 is still good, but 10 is already bad, so poor covers the
  // rates strictly between them.
  for (const Case c : {Case{60, HUDFPS::kGood}, Case{30, HUDFPS::kGood}, Case{29.9f, HUDFPS::kPoor},
                       Case{10.1f, HUDFPS::kPoor}, Case{10, HUDFPS::kBad}, Case{0, HUDFPS::kBad}})
    EXPECT_EQ(HUDFPS::ColorFor(c.fps), c.color) << c.fps;
  EXPECT_EQ(HUDFPS::Format(59.94f, 1), "59.9 FPS");
  EXPECT_EQ(HUDFPS::Format(59.96f, 1), "60.0 FPS");
  // 24.5 is exact in binary and the tie goes to the even neighbour, so the text is 24 and not 25.
  EXPECT_EQ(HUDFPS::Format(24.5f, 0), "24 FPS");
}

TEST(HUDFPS, ShowsTheAverageOfEachHalfSecond) {
  Readouts r;
  r.Frames(40, 1.0 / 20);  // two whole readings at 20 frames a second
  EXPECT_EQ(r.hud().sFPS, "20.0 FPS");
  EXPECT_EQ(r.hud().color, HUDFPS::kPoor);
  EXPECT_EQ(r.hud().style->text, "20.0 FPS");
  EXPECT_EQ(r.root->FindDeep("HUDFPS")->GetComponent<engine::Image>()->color, HUDFPS::kPoor);
  // One second is longer than a single half-second reading, so the last reading holds no frames
  // from the slower run.
  r.Frames(60, 1.0 / 60);
  EXPECT_EQ(r.hud().sFPS, "60.0 FPS");
  EXPECT_EQ(r.hud().color, HUDFPS::kGood);
  EXPECT_GE(r.window().sizeDelta.x, r.hud().startRect.width) << "it grows to fit its text";
}

TEST(HUDFPS, APausedGameLeavesTheLastReading) {
  Readouts r;
  r.Frames(60, 1.0 / 60);
  r.env.engine.clock().timeScale = 0;
  r.Frames(60, 1.0 / 60);
  EXPECT_EQ(r.hud().sFPS, "60.0 FPS") << "no frame time to divide by: nothing new to show";
  r.env.engine.clock().timeScale = 1;
}

TEST(HUDFPS, AFingerDragsTheWindowButNeverOffTheScreen) {
  Readouts r;
  const engine::Vec2 start = r.window().anchoredPosition;
  EXPECT_EQ(start, (engine::Vec2{10, -10}));
  const engine::Vec2 at = r.window().screenRect().center();
  engine::Input().FingerDown(0, at);
  r.env.engine.Frame();
  // A frame runs between the press and the move so that the drag has a starting point. (10, -10)
  // plus (300, -200) gives (310, -210).
  engine::Input().FingerMove(0, at + engine::Vec2{300, -200});
  r.env.engine.Frame();
  EXPECT_EQ(r.window().anchoredPosition, (engine::Vec2{310, -210}));
  engine::Input().FingerMove(0, at + engine::Vec2{-5000, 5000});
  r.env.engine.Frame();
  EXPECT_EQ(r.window().anchoredPosition, (engine::Vec2{0, 0})) << "held at the top left corner";
  engine::Input().FingerUp(0, at + engine::Vec2{-5000, 5000});
  r.env.engine.Frame();
  engine::Input().FingerDown(1, {900, 900});
  r.env.engine.Frame();
  // The press landed away from the window, which now sits in the top left corner. Had it been
  // taken as a drag, this move would shift the window by (100, -100).
  engine::Input().FingerMove(1, {1000, 800});
  r.env.engine.Frame();
  EXPECT_EQ(r.window().anchoredPosition, (engine::Vec2{0, 0})) << "a finger elsewhere leaves it";
}

TEST(FPSScript, SmoothsTheFrameTimeIntoItsLabel) {
  Readouts r;
  // Each frame closes a tenth of the gap, so after 200 frames about 0.9^200 of the starting error
  // is left, less than a billionth.
  r.Frames(200, 1.0 / 60);
  EXPECT_EQ(r.script().text_FPS->text, "(60 fps)");
  EXPECT_NEAR(r.script().deltaTime, 1.0 / 60, 1e-5);
  r.env.engine.Frame(1.0 / 10);  // one slow frame moves it a tenth of the way
  // In numbers: 0.01667 + 0.08333 * 0.1 = 0.025 seconds, and 1 / 0.025 is the 40 fps in the label.
  EXPECT_NEAR(r.script().deltaTime, 1.0 / 60 + (0.1 - 1.0 / 60) * 0.1, 1e-5);
  EXPECT_EQ(r.script().text_FPS->text, "(40 fps)");
}

}  // namespace
