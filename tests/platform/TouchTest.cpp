/*
 * Checks how raw downs, moves, lifts and wheel notches become per-frame fingers, notifications and
 * gestures. Events fed between frames are gathered, and Update makes them the current frame: it
 * sets down, up, age and tap, calls the listeners, and drops fingers whose lift has already been
 * shown. FingerFilter reads that state on request and can leave out what began over the interface.
 * Tests with a Touch of their own stand alone, while those that go through AttachTouch use the
 * global Input() and reset it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Node.h"
#include "platform/Touch.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// What the listeners saw, one entry per notification.
struct Seen {
  std::string what;  // "down" or "up"
  Finger finger;
};

// touch and seen are declared before the tokens because the subscriptions need them, and the
// lambdas hold this, so the object must not move. Each Finger is copied into seen, so entries keep
// the values of their frame.
struct Listening {
  Touch touch;
  std::vector<Seen> seen;
  ListenerToken downToken = touch.fingerDown.Subscribe([this](const Finger& f) { seen.push_back({"down", f}); });
  ListenerToken upToken = touch.fingerUp.Subscribe([this](const Finger& f) { seen.push_back({"up", f}); });
};

}  // namespace

TEST(Touch, QuickTapGoesDownThenUpWithItsAge) {
  Listening l;
  l.touch.FingerDown(0, {10, 20});
  l.touch.Update(kFrame);
  ASSERT_EQ(l.seen.size(), 1u);
  EXPECT_EQ(l.seen[0].what, "down");
  EXPECT_TRUE(l.seen[0].finger.down);
  EXPECT_EQ(l.seen[0].finger.age, 0.f);
  EXPECT_EQ(l.seen[0].finger.screenPosition, (Vec2{10, 20}));

  l.touch.FingerUp(0, {11, 20});
  l.touch.Update(kFrame);
  ASSERT_EQ(l.seen.size(), 2u);
  const Finger& up = l.seen[1].finger;
  EXPECT_EQ(l.seen[1].what, "up");
  EXPECT_TRUE(up.up);
  EXPECT_FALSE(up.down);
  // A finger has age 0 in the frame it goes down, so one more update makes it one frame old.
  EXPECT_FLOAT_EQ(up.age, kFrame);
  EXPECT_TRUE(up.tap);
  EXPECT_EQ(up.startScreenPosition, (Vec2{10, 20}));
  EXPECT_EQ(up.screenPosition, (Vec2{11, 20}));
  ASSERT_EQ(l.touch.fingers().size(), 1u) << "a lifted finger is listed for its frame";

  l.touch.Update(kFrame);
  EXPECT_TRUE(l.touch.fingers().empty());
  EXPECT_EQ(l.seen.size(), 2u);
}

TEST(Touch, DownAndUpBeforeOneFrameIsStillATap) {
  // A fast click can arrive as both events in one poll.
  Listening l;
  l.touch.FingerDown(kMouseFinger, {5, 5});
  l.touch.FingerUp(kMouseFinger, {5, 5});
  l.touch.Update(kFrame);
  ASSERT_EQ(l.seen.size(), 1u);
  EXPECT_EQ(l.seen[0].what, "down");
  // The lift is held back for this update, so a listener sees down and up in separate frames and
  // the touch still gets an age.
  l.touch.Update(kFrame);
  ASSERT_EQ(l.seen.size(), 2u);
  EXPECT_EQ(l.seen[1].what, "up");
  EXPECT_TRUE(l.seen[1].finger.tap);
}

TEST(Touch, TapNeedsAQuickShortTouch) {
  struct Case {
    int heldFrames;
    Vec2 liftAt;
    bool tap;
  };
  // Defaults: 0.2 s (12 frames), 20 px.
  const Case cases[] = {
      {1, {0, 0}, true},   {11, {0, 0}, true},  {14, {0, 0}, false},
      {1, {20, 0}, true},  {1, {0, 21}, false}, {1, {15, 15}, false},
  };
  for (const Case& c : cases) {
    Listening l;
    l.touch.FingerDown(0, {0, 0});
    l.touch.Update(kFrame);
    // The update that reports the lift counts as a held frame, so the loop starts at 1: 11 frames
    // give 11/60 = 0.183 s, a tap, and 14 give 0.233 s, none.
    for (int i = 1; i < c.heldFrames; ++i) l.touch.Update(kFrame);
    // Distance is measured straight from start to lift: 20 px passes, while (15, 15) is about 21.2
    // px away and fails.
    l.touch.FingerUp(0, c.liftAt);
    l.touch.Update(kFrame);
    ASSERT_EQ(l.seen.size(), 2u);
    EXPECT_EQ(l.seen[1].finger.tap, c.tap) << c.heldFrames << " frames, lifted at " << c.liftAt.x << "," << c.liftAt.y;
  }
}

TEST(Touch, FingerStartedOverUiIsRawButNotFiltered) {
  Listening l;
  l.touch.isOverUi = [](Vec2 p) { return p.y < 100; };  // a bottom panel
  // Built before any finger exists: the filter reads the touch when asked, so one filter serves
  // the frames below.
  const FingerFilter filter(true, l.touch);

  l.touch.FingerDown(0, {500, 50});
  l.touch.Update(kFrame);
  ASSERT_EQ(l.seen.size(), 1u) << "down is sent for every finger";
  EXPECT_TRUE(l.seen[0].finger.startedOverGui);

  // It leaves the panel and moves over the map: still a finger of the interface.
  l.touch.FingerMove(0, {500, 400});
  l.touch.Update(kFrame);
  ASSERT_EQ(l.touch.fingers().size(), 1u);
  EXPECT_TRUE(l.touch.fingers()[0].startedOverGui);
  EXPECT_EQ(l.touch.fingers()[0].ScreenDelta(), (Vec2{0, 350}));
  EXPECT_TRUE(filter.Fingers().empty());
  EXPECT_EQ(filter.ScreenDelta(), (Vec2{0, 0}));

  // A second finger on the map pans alone.
  l.touch.FingerDown(1, {300, 600});
  l.touch.Update(kFrame);
  l.touch.FingerMove(0, {500, 700});
  l.touch.FingerMove(1, {310, 600});
  l.touch.Update(kFrame);
  ASSERT_EQ(filter.Fingers().size(), 1u);
  EXPECT_EQ(filter.Fingers()[0].index, 1);
  // Finger 0 rose 300 px in this frame too, but it belongs to the interface; averaging it in would
  // have given (5, 150).
  EXPECT_EQ(filter.ScreenDelta(), (Vec2{10, 0}));
  EXPECT_EQ(filter.PinchScale(), 1.f) << "one map finger does not pinch";

  const FingerFilter all(false, l.touch);
  EXPECT_EQ(all.Fingers().size(), 2u);
}

TEST(Touch, ScreenDeltaAveragesTheFingers) {
  Touch touch;
  const FingerFilter filter(true, touch);
  EXPECT_EQ(filter.ScreenDelta(), (Vec2{0, 0}));
  touch.FingerDown(0, {100, 100});
  touch.FingerDown(1, {200, 100});
  touch.Update(kFrame);
  EXPECT_EQ(filter.ScreenDelta(), (Vec2{0, 0})) << "fingers that just went down have not moved";
  touch.FingerMove(0, {110, 100});
  touch.FingerMove(1, {220, 106});
  touch.Update(kFrame);
  // (10 + 20) / 2 = 15 and (0 + 6) / 2 = 3.
  EXPECT_EQ(filter.ScreenDelta(), (Vec2{15, 3}));
  touch.Update(kFrame);
  EXPECT_EQ(filter.ScreenDelta(), (Vec2{0, 0})) << "movement is per frame";
}

TEST(Touch, PinchScaleIsTheRatioOfSpreads) {
  struct Case {
    const char* name;
    std::vector<Vec2> from, to;
    float scale;
  };
  // The scale compares the spread of the fingers after and before the move: 200 px apart growing
  // to 400 gives 2. Turning keeps the spread and gives 1, and so does a single finger. When the
  // fingers share one point before or after the move, no useful ratio exists and the answer is 1
  // too.
  const Case cases[] = {
      {"spreading twice as far", {{400, 500}, {600, 500}}, {{300, 500}, {700, 500}}, 2.f},
      {"closing to half", {{300, 500}, {700, 500}}, {{400, 500}, {600, 500}}, 0.5f},
      {"moving together does not pinch", {{400, 500}, {600, 500}}, {{450, 540}, {650, 540}}, 1.f},
      {"turning does not pinch", {{400, 500}, {600, 500}}, {{500, 400}, {500, 600}}, 1.f},
      {"three fingers", {{0, 0}, {30, 0}, {0, 30}}, {{0, 0}, {90, 0}, {0, 90}}, 3.f},
      {"one finger", {{400, 500}}, {{900, 900}}, 1.f},
      {"from one point", {{500, 500}, {500, 500}}, {{400, 500}, {600, 500}}, 1.f},
      {"to one point", {{400, 500}, {600, 500}}, {{500, 500}, {500, 500}}, 1.f},
  };
  for (const Case& c : cases) {
    Touch touch;
    for (std::size_t i = 0; i < c.from.size(); ++i) touch.FingerDown(static_cast<int>(i), c.from[i]);
    touch.Update(kFrame);
    EXPECT_EQ(FingerFilter(true, touch).PinchScale(), 1.f) << c.name << ": no pinch on the first frame";
    for (std::size_t i = 0; i < c.to.size(); ++i) touch.FingerMove(static_cast<int>(i), c.to[i]);
    touch.Update(kFrame);
    EXPECT_NEAR(FingerFilter(true, touch).PinchScale(), c.scale, 1e-5) << c.name;
  }
}

TEST(Touch, FingerJoiningMidPinchDoesNotJump) {
  // The spread is compared over the same fingers, so a newcomer is no pinch by itself.
  Touch touch;
  touch.FingerDown(0, {400, 500});
  touch.FingerDown(1, {600, 500});
  touch.Update(kFrame);
  // Counted in the new spread alone, this finger would raise the mean distance from the centre
  // from 100 to 200 px and read as a scale of 2.
  touch.FingerDown(2, {500, 900});
  touch.Update(kFrame);
  EXPECT_FLOAT_EQ(FingerFilter(true, touch).PinchScale(), 1.f);
}

TEST(Touch, WheelGivesAPinchForOneFrame) {
  Touch touch;
  touch.isOverUi = [](Vec2 p) { return p.y < 100; };
  const FingerFilter filter(true, touch);

  touch.Wheel(1, {500, 500});
  touch.Update(kFrame);
  EXPECT_FLOAT_EQ(filter.PinchScale(), 1.1f);
  // false leaves the wheel out, so what remains is the fingers' own scale, 1 with none down.
  EXPECT_FLOAT_EQ(filter.PinchScale(false), 1.f);
  touch.Update(kFrame);
  EXPECT_FLOAT_EQ(filter.PinchScale(), 1.f);

  // Notches fed in one frame add up; towards the user zooms out.
  touch.Wheel(-1, {500, 500});
  touch.Wheel(-1.5f, {500, 500});
  touch.Update(kFrame);
  // -1 and -1.5 add up to -2.5 notches, a scale of about 0.79.
  EXPECT_FLOAT_EQ(filter.PinchScale(), std::pow(1.1f, -2.5f));

  // Over the interface (a scrolling list) the wheel is not the map's.
  touch.Wheel(1, {500, 50});
  touch.Update(kFrame);
  EXPECT_TRUE(touch.wheelOverGui());
  // The touch itself still reports the notch; leaving it out is the filter's work.
  EXPECT_FLOAT_EQ(touch.WheelPinchScale(), 1.1f);
  EXPECT_FLOAT_EQ(filter.PinchScale(), 1.f);
  EXPECT_FLOAT_EQ(FingerFilter(false, touch).PinchScale(), 1.1f);
}

TEST(Touch, UnsubscribedListenersGetNothing) {
  Touch touch;
  int a = 0, b = 0;
  const ListenerToken ta = touch.fingerDown.Subscribe([&](const Finger&) { ++a; });
  // Dropping the token does not end the subscription, as b reaching 1 shows.
  touch.fingerDown.Subscribe([&](const Finger&) { ++b; });
  touch.fingerDown.Unsubscribe(ta);
  touch.fingerDown.Unsubscribe(ta);  // twice is harmless, as OnDisable may run again
  // 0 is not the token of the second listener, so that one stays subscribed.
  touch.fingerDown.Unsubscribe(0);
  touch.FingerDown(0, {1, 1});
  touch.Update(kFrame);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST(Touch, HeldFingerAgesOnUnscaledTime) {
  testing_support::EngineWithScene world;
  // Makes the engine's frames update the global Input(), so no Update is called by hand below.
  AttachTouch(world.engine);
  world.engine.clock().timeScale = 0;  // a paused game still reads real touch ages
  Input().FingerDown(3, {10, 10});
  for (int i = 0; i < 30; ++i) world.engine.Frame(1.0 / 60);
  const Finger* f = Input().Find(3);
  ASSERT_NE(f, nullptr);
  EXPECT_NEAR(f->age, 29.f / 60, 1e-5) << "aged from the frame it went down";
  EXPECT_FALSE(f->down);
  Input().Reset();
}

TEST(Touch, FingersAreCurrentDuringComponentUpdates) {
  // The input step runs before Update, so a component sees this frame's fingers.
  struct Panner : Component {
    std::vector<Vec2> deltas;
    void Update() override { deltas.push_back(FingerFilter().ScreenDelta()); }
  };
  testing_support::EngineWithScene world;
  AttachTouch(world.engine);
  auto& panner = world.root().AddComponent<Panner>();
  Input().FingerDown(0, {100, 100});
  world.engine.Frame();
  Input().FingerMove(0, {130, 90});
  world.engine.Frame();
  world.engine.Frame();
  ASSERT_EQ(panner.deltas.size(), 3u);
  EXPECT_EQ(panner.deltas[0], (Vec2{0, 0}));
  EXPECT_EQ(panner.deltas[1], (Vec2{30, -10}));
  EXPECT_EQ(panner.deltas[2], (Vec2{0, 0}));
  Input().Reset();
}

TEST(Touch, ASecondDownWithoutALiftEndsTheFirstTouch) {
  // A lift lost while the window was not looking must not swallow the next press.
  Listening l;
  l.touch.FingerDown(kMouseFinger, {10, 10});
  l.touch.Update(kFrame);
  l.touch.FingerDown(kMouseFinger, {300, 300});
  l.touch.Update(kFrame);
  ASSERT_EQ(l.seen.size(), 3u);
  EXPECT_EQ(l.seen[1].what, "down");
  EXPECT_EQ(l.seen[1].finger.screenPosition, (Vec2{300, 300}));
  EXPECT_EQ(l.seen[2].what, "up");
  // The old touch ends where it was last seen, not at the new press, and its up comes after the
  // new down.
  EXPECT_EQ(l.seen[2].finger.screenPosition, (Vec2{10, 10}));
  // Both touches share one index in this frame, and Find gives the new one.
  const Finger* live = l.touch.Find(kMouseFinger);
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->down);
}

TEST(Touch, MovesAndLiftsOfUnknownFingersAreIgnored) {
  Listening l;
  l.touch.FingerMove(7, {1, 1});
  l.touch.FingerUp(7, {1, 1});
  l.touch.Update(kFrame);
  EXPECT_TRUE(l.touch.fingers().empty());
  EXPECT_TRUE(l.seen.empty());
}

TEST(Touch, WhereAFingerWentDownDecidesItsStartEvenIfItMovedBeforeTheFrame) {
  Touch touch;
  touch.isOverUi = [](Vec2 p) { return p.y < 100; };
  touch.FingerDown(0, {500, 50});  // on the panel...
  touch.FingerMove(0, {500, 160});  // ...and off it before the frame
  touch.Update(kFrame);
  ASSERT_EQ(touch.fingers().size(), 1u);
  const Finger& f = touch.fingers()[0];
  EXPECT_TRUE(f.startedOverGui);
  EXPECT_EQ(f.startScreenPosition, (Vec2{500, 50}));
  EXPECT_EQ(f.screenPosition, (Vec2{500, 160}));
  // 160 - 50 = 110: the first frame's movement counts from the point of the press.
  EXPECT_EQ(f.ScreenDelta(), (Vec2{0, 110}));
}
