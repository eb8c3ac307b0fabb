/*
 * Checks the easing curves on their own, then drives the tween manager inside a small engine scene
 * and looks at what nodes, callbacks and handles show afterwards. A test creates tweens, which do
 * nothing until the engine steps, then advances whole frames or simulated seconds; 60 frames make
 * one second. Most runs stop a little before or after a tween's due time, so the expected values
 * follow from duration, delay, loops and ease. Target and property together decide which tweens
 * replace each other, and many later tests rest on that rule. End values are largely compared
 * exactly, while values in mid-flight get a tolerance.
 */
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TestEngine.h"

using namespace engine;
using testing_support::EngineWithScene;

namespace {

// Stands for a UI or camera component with a float property driven through To().
class Fader : public Component {
public:
  float alpha = 1;
  // The getter supplies the start value and the setter takes the stepped ones. Both capture this,
  // so the tween must stop once the component is destroyed; passing *this as target ties the two
  // together.
  Tween& Fade(float to, float duration) {
    return Tweens().To(*this, property::kAlpha, [this] { return alpha; }, [this](float a) { alpha = a; }, to,
                       duration);
  }
};

// Gives each test a fresh scene with one node, so tweens, ids and time scale do not carry over
// between tests.
class TweenTest : public ::testing::Test {
protected:
  // Must stay the first member: node and tweens are references obtained from it while the fixture
  // is constructed.
  EngineWithScene e;
  Node& node = e.root().AddChild("N");
  TweenManager& tweens = e.engine.tweens();

  // Counts exact frames, for tests where being one frame early or late matters.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.engine.Frame();
  }
  // Advances by simulated time; at 60 frames a second, 0.5 is 30 frames.
  void Run(double seconds) { e.engine.RunFor(seconds); }
};

// Written out by hand, so a new Ease value is untested until it is added here: both loops over
// curves use this list.
constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce};

}  // namespace

// The ends are compared exactly because a tween's landing depends on them, and some textbook
// curves, such as the exponential ones, do not reach 0 and 1 by formula alone.
TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousAtItsMiddle) {
  for (Ease ease : kAllEases) {
    // Names the failing curve by its number in the enum, since all of them share the same
    // expectations.
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(EaseValue(ease, 0), 0.f);
    EXPECT_EQ(EaseValue(ease, 1), 1.f);
    // Progress outside 0 to 1 is held at the nearer end, so a step past the duration cannot
    // overshoot.
    EXPECT_EQ(EaseValue(ease, -3), 0.f);
    EXPECT_EQ(EaseValue(ease, 7), 1.f);
    // In-out curves are stitched from two halves: the seam must not jump.
    EXPECT_NEAR(EaseValue(ease, 0.49999f), EaseValue(ease, 0.50001f), 0.01f);
    // The tolerance has to admit the steep circular curves: InCirc at 0.999 is 1 - sqrt(1 -
    // 0.998), about 0.955.
    EXPECT_NEAR(EaseValue(ease, 0.999f), 1.f, 0.05f);
    EXPECT_NEAR(EaseValue(ease, 0.001f), 0.f, 0.05f);
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
  // 1 - (1 - 0.5)² = 0.75, the factor behind the 7.5 expected in the default ease test below.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f) << "back overshoots";
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValue) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Put back for every curve; otherwise each pass after the first would start at its own end and
    // prove nothing.
    node.localPosition = {0.1f, 0.2f, 0.3f};
    // These decimals have no exact float form, so computing start + (end - start) at the last step
    // could miss the target by a rounding error.
    const Vec3 end{0.7f, -1.3f, 2.9f};
    // 0.37 s is 22.2 frames, so the last step falls past the end and has to be clamped to it.
    tweens.LocalMove(node, end, 0.37f).SetEase(ease);
    Run(0.5);
    EXPECT_EQ(node.localPosition, end);
  }
}

// Runs all the tweens side by side, which also shows that different properties and axes of one
// target do not disturb each other.
TEST_F(TweenTest, EveryKindOfTweenEndsExactlyOnItsTarget) {
  Fader& fader = node.AddComponent<Fader>();
  Vec2 anchored{0.3f, 0.9f};
  Color tint{0.1f, 0.2f, 0.3f, 0.4f};
  float value = -1;
  node.localPosition = {0.3f, 0.6f, 0.9f};
  Node& other = e.root().AddChild("Other");
  other.localScale = {0.3f, 0.3f, 0.3f};
  Node& third = e.root().AddChild("Third");

  // X and y are separate properties: neither tween replaces the other, and z, which neither
  // drives, must keep its 0.9.
  tweens.LocalMoveX(node, 0.7f, 0.9f);
  tweens.LocalMoveY(node, -0.1f, 0.3f);
  tweens.Scale(node, Vec3{1.3f, 0.7f, 1.1f}, 1.1f);
  tweens.Scale(other, 0.9f, 0.7f);
  tweens.Move(third, Vec3{0.1f, 0.2f, 0.3f}, 0.6f);
  fader.alpha = 0.1f;
  fader.Fade(0.9f, 0.8f);
  // The fader serves only as target here while the values live in locals captured by reference.
  // Those locals must outlive the tween, which is over after 0.4 s.
  tweens.To(fader, property::kAnchoredPosition, std::function<Vec2()>([&] { return anchored; }),
            std::function<void(Vec2)>([&](Vec2 v) { anchored = v; }), Vec2{-0.3f, 0.7f}, 0.4f);
  tweens.To(fader, property::kColor, std::function<Color()>([&] { return tint; }),
            std::function<void(Color)>([&](Color c) { tint = c; }), Color{0.9f, 0.7f, 0.3f, 1}, 0.4f);
  tweens.Value(0.3f, 0.9f, 2.5f, [&](float v) { value = v; }).SetEase(Ease::InOutExpo);
  // Outlasts the longest tween, the 2.5 s value.
  Run(2.6);

  EXPECT_EQ(node.localPosition, (Vec3{0.7f, -0.1f, 0.9f})) << "axis moves leave the other axes alone";
  EXPECT_EQ(node.localScale, (Vec3{1.3f, 0.7f, 1.1f}));
  EXPECT_EQ(other.localScale, (Vec3{0.9f, 0.9f, 0.9f}));
  EXPECT_EQ(third.position(), (Vec3{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(fader.alpha, 0.9f);
  EXPECT_EQ(anchored, (Vec2{-0.3f, 0.7f}));
  EXPECT_EQ(tint, (Color{0.9f, 0.7f, 0.3f, 1}));
  EXPECT_EQ(value, 0.9f);
  // Finished tweens must leave the manager, not just stop moving.
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// The parent is shifted, scaled by 2 and turned by 90 degrees, so confusing world with local
// coordinates gives a clearly wrong position.
TEST_F(TweenTest, WorldMovesGoThroughTheParentsTransform) {
  node.localPosition = {5, 5, 0};
  node.localScale = {2, 2, 1};
  node.localRotation = 90;
  Node& child = node.AddChild("Child");
  tweens.Move(child, Vec3{1, 2, 0}, 0.5f);
  // The child starts at the parent's origin, world (5, 5). Moving 8 units along world x means
  // moving 4 along the parent's own y axis, so changing local x alone would fail.
  tweens.MoveX(node.AddChild("Other"), -3, 0.5f);
  Run(0.6);
  // Near rather than equal, because the position passes through the parent's rotation and back.
  EXPECT_NEAR(child.position().x, 1, 1e-4);
  EXPECT_NEAR(child.position().y, 2, 1e-4);
  const Vec3 other = node.Find("Other")->position();
  EXPECT_NEAR(other.x, -3, 1e-4);
  EXPECT_NEAR(other.y, 5, 1e-4) << "a world x move keeps the world y";
}

TEST_F(TweenTest, AStepFollowsTheEaseBetweenTheEnds) {
  tweens.LocalMoveX(node, 10, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(node.localPosition.x, 5, 1e-3);
  // The first tween is only halfway; the next one drives the same property and replaces it,
  // starting from this 0.
  node.localPosition.x = 0;
  tweens.LocalMoveX(node, 10, 1);  // the default ease
  Run(0.5);
  // The default OutQuad gives 0.75 at half time, so 10 * 0.75 = 7.5.
  EXPECT_NEAR(node.localPosition.x, 7.5, 1e-3);
}

TEST_F(TweenTest, ATweenFirstMovesInTheFrameAfterItWasCreatedLikeARoutineWait) {
  // Creates its delayed call from inside an update, the usual place for game code, and counts the
  // later updates up to the call.
  struct Starter : Component {
    int called = 0, framesUntilCall = 0;
    bool started = false;
    void Update() override {
      if (!started) {
        started = true;
        Tweens().DelayedCall(1, [this] { called++; });
      } else if (!called) {
        // The update in the completing frame is still counted, as the call comes after it. Had the
        // tween also stepped in the frame that created it, the count would be 59.
        ++framesUntilCall;
      }
    }
  };
  Starter& s = node.AddComponent<Starter>();
  // Twice the delay, so a second call would be noticed.
  Run(2);
  EXPECT_EQ(s.called, 1);
  EXPECT_EQ(s.framesUntilCall, 60) << "created in an update, it completes in the 60th frame after";
}

TEST_F(TweenTest, AZeroLengthTweenCompletesOnTheNextFrame) {
  bool done = false;
  tweens.LocalMoveX(node, 3, 0).OnComplete([&] { done = true; });
  // Creating a tween writes nothing, even with no duration; the value changes at the next step.
  EXPECT_EQ(node.localPosition.x, 0);
  Frames(1);
  EXPECT_EQ(node.localPosition.x, 3);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEndsNotWhenTheTweenIsCreated) {
  tweens.LocalMoveX(node, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25);
  EXPECT_EQ(node.localPosition.x, 0) << "nothing moves during the delay";
  node.localPosition.x = 4;
  // The first 0.25 s uses up the rest of the delay and the other 0.5 s is half the move: 4 + (10 -
  // 4) / 2 = 7. A start read at creation would give 5.
  Run(0.25 + 0.5);
  EXPECT_NEAR(node.localPosition.x, 7, 1e-3) << "halfway from 4, where it was when the delay ended";
  Run(0.6);
  EXPECT_EQ(node.localPosition.x, 10);
}

TEST_F(TweenTest, DelaysAddToTheDuration) {
  int calls = 0;
  bool moved = false;
  tweens.DelayedCall(0.2f, [&] { ++calls; });                                         // 12 frames
  tweens.LocalMoveX(node, 1, 1.9f).SetDelay(0.2f).OnComplete([&] { moved = true; });  // 126 frames
  Frames(11);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  // 12 + 113 = 125 frames, one short of the (0.2 + 1.9) * 60 = 126 that are due. Losing or gaining
  // a frame where the delay passes into the move would fail here or just below.
  Frames(113);
  EXPECT_FALSE(moved);
  Frames(1);
  EXPECT_TRUE(moved);
  Frames(60);
  EXPECT_EQ(calls, 1) << "a delayed call runs once";
}

// Each row starts one tween, lets it run for 0.2 s and starts a second on the same node. The first
// may complete only if the two drive different properties.
TEST_F(TweenTest, ANewTweenOnTheSameTargetAndPropertyTakesOverAndTheOldNeverCompletes) {
  struct Case {
    const char* name;
    std::function<Tween&(TweenManager&, Node&)> first, second;
    bool firstSurvives;
  };
  // The lambdas spell out their Tween& return type because a deduced one would drop the reference.
  // A whole-vector move overlaps its single axes, and punches and shakes count as driving the
  // scale or position they swing.
  const std::vector<Case> cases = {
      {"move then move", [](TweenManager& t, Node& n) -> Tween& { return t.LocalMove(n, {5, 5, 0}, 1); },
       [](TweenManager& t, Node& n) -> Tween& { return t.Move(n, {-1, -1, 0}, 0.5f); }, false},
      {"x then y", [](TweenManager& t, Node& n) -> Tween& { return t.LocalMoveX(n, 5, 1); },
       [](TweenManager& t, Node& n) -> Tween& { return t.LocalMoveY(n, 5, 0.5f); }, true},
      {"x then whole vector", [](TweenManager& t, Node& n) -> Tween& { return t.LocalMoveX(n, 5, 1); },
       [](TweenManager& t, Node& n) -> Tween& { return t.LocalMove(n, {1, 1, 0}, 0.5f); }, false},
      {"move then scale", [](TweenManager& t, Node& n) -> Tween& { return t.LocalMove(n, {5, 5, 0}, 1); },
       [](TweenManager& t, Node& n) -> Tween& { return t.Scale(n, 2, 0.5f); }, true},
      {"scale then punch", [](TweenManager& t, Node& n) -> Tween& { return t.Scale(n, 3, 1); },
       [](TweenManager& t, Node& n) -> Tween& { return t.PunchScale(n, {1, 1, 1}, 0.5f); }, false},
      {"delayed move then move", [](TweenManager& t, Node& n) -> Tween& { return t.LocalMoveX(n, 5, 1).SetDelay(2); },
       [](TweenManager& t, Node& n) -> Tween& { return t.LocalMoveX(n, 1, 0.5f); }, false},
      {"shake then move", [](TweenManager& t, Node& n) -> Tween& { return t.ShakePosition(n, 1, 0.5f); },
       [](TweenManager& t, Node& n) -> Tween& { return t.LocalMove(n, {2, 2, 0}, 0.5f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& n = e.root().AddChild(c.name);
    bool firstDone = false, secondDone = false;
    c.first(tweens, n).OnComplete([&] { firstDone = true; });
    Run(0.2);
    Weak<Tween> second = c.second(tweens, n).OnComplete([&] { secondDone = true; });
    // Covers the slowest first tween too: 2 s of delay plus 1 s of movement, 0.2 s of which have
    // passed. One that wrongly survived would therefore complete and be caught.
    Run(3);
    EXPECT_EQ(firstDone, c.firstSurvives);
    EXPECT_TRUE(secondDone);
    Destroy(n);
  }
}

TEST_F(TweenTest, TakeOverIsPerTargetAndPerProperty) {
  Fader& a = node.AddComponent<Fader>();
  Fader& b = e.root().AddChild("B").AddComponent<Fader>();
  bool aDone = false, bDone = false, sizeDone = false;
  a.Fade(0, 1).OnComplete([&] { aDone = true; });
  b.Fade(0, 1).OnComplete([&] { bDone = true; });
  // Same target as the first fade but another property, so both must finish. The getter and setter
  // do nothing because only completion is checked.
  tweens.To(a, property::kOrthographicSize, [] { return 0.f; }, [](float) {}, 1, 1).OnComplete([&] {
    sizeDone = true;
  });
  Run(1.1);
  EXPECT_TRUE(aDone && bDone && sizeDone);
  // Value tweens and delayed calls drive nothing, so they never take over from each other.
  int calls = 0;
  // Sharing a link is not sharing a target, so both calls must run.
  tweens.DelayedCall(0.1f, [&] { ++calls; }).SetLink(a);
  tweens.DelayedCall(0.1f, [&] { ++calls; }).SetLink(a);
  Run(0.2);
  EXPECT_EQ(calls, 2);
}

// Crosses the four ways of selecting a tween with both ways of ending it.
TEST_F(TweenTest, KillByTargetIdOrAllWithAndWithoutCompleting) {
  enum class By { Target, Link, Id, All };
  struct Case {
    By by;
    bool complete;
  };
  for (const Case c : {Case{By::Target, false}, Case{By::Target, true}, Case{By::Link, false},
                       Case{By::Link, true}, Case{By::Id, false}, Case{By::Id, true}, Case{By::All, false},
                       Case{By::All, true}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.by) << (c.complete ? " completing" : " killing"));
    Node& n = e.root().AddChild("K");
    Node& bystander = e.root().AddChild("Bystander");
    Fader& owner = n.AddComponent<Fader>();
    int completed = 0, bystanderCompleted = 0;
    // One tween reachable by its target node, its linked component and its id, so the same
    // expectations serve all the selections. Linear ease puts it at 5 after half a second.
    tweens.LocalMoveX(n, 10, 1).SetId(7).SetLink(owner).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    tweens.LocalMoveX(bystander, 10, 1).SetId(8).OnComplete([&] { ++bystanderCompleted; });
    Run(0.5);
    int ended = 0;
    switch (c.by) {
      case By::Target: ended = tweens.Kill(n, c.complete); break;
      case By::Link: ended = tweens.Kill(owner, c.complete); break;
      case By::Id: ended = tweens.KillById(7, c.complete); break;
      case By::All: ended = tweens.KillAll(c.complete); break;
    }
    // The return value is the number of tweens ended; KillAll takes the bystander as well.
    EXPECT_EQ(ended, c.by == By::All ? 2 : 1);
    // Checked before another frame runs, so the callback must come from inside the kill itself.
    EXPECT_EQ(completed, c.complete ? 1 : 0) << "completion runs at once";
    if (c.complete) {
      // Completing jumps to the end value, while a plain kill leaves the node where the last step
      // put it.
      EXPECT_EQ(n.localPosition.x, 10);
    } else {
      EXPECT_NEAR(n.localPosition.x, 5, 1e-3);
    }
    EXPECT_FALSE(tweens.IsTweening(n));
    EXPECT_FALSE(tweens.IsTweeningById(7));
    Run(1);
    EXPECT_EQ(completed, c.complete ? 1 : 0) << "a killed tween stays dead";
    // Unless everything was killed, the bystander reaches its own end during this extra second;
    // under KillAll it completes only if asked to.
    EXPECT_EQ(bystanderCompleted, c.by == By::All ? (c.complete ? 1 : 0) : 1);
    if (c.by != By::All) {
      EXPECT_EQ(bystander.localPosition.x, 10);
    }
    Destroy(n);
    Destroy(bystander);
    // Destruction takes effect in a frame, so both nodes are gone before the next case begins.
    Frames(1);
  }
  EXPECT_EQ(tweens.KillById(0), 0) << "0 is no id";
}

TEST_F(TweenTest, QueriesSeeTweensFromCreationToEnd) {
  tweens.LocalMoveX(node, 1, 0.5f).SetDelay(0.5f).SetId(3);
  EXPECT_TRUE(tweens.IsTweening(node)) << "waiting out its delay counts";
  EXPECT_TRUE(tweens.IsTweeningById(3));
  EXPECT_FALSE(tweens.IsTweeningById(4));
  // The query concerns the node itself: a tween on a child does not count for its parent.
  EXPECT_FALSE(tweens.IsTweening(e.root()));
  Run(0.9);
  EXPECT_TRUE(tweens.IsTweening(node));
  Run(0.2);
  EXPECT_FALSE(tweens.IsTweening(node));
  EXPECT_FALSE(tweens.IsTweeningById(3));
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartEachTime) {
  int completed = 0;
  tweens.LocalMoveX(node, 10, 1).SetLoops(3).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // Half a second into the second loop. The run below reaches 2.9 s, nine tenths through the
  // third, and completion is due once, at 3 s.
  Run(1.5);
  EXPECT_NEAR(node.localPosition.x, 5, 1e-3);
  Run(1.4);
  EXPECT_NEAR(node.localPosition.x, 9, 1e-2);
  EXPECT_EQ(completed, 0);
  Run(0.2);
  EXPECT_EQ(node.localPosition.x, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoLoopsComeBackExactlyToTheStart) {
  node.localPosition.x = 0.3f;
  bool done = false;
  // A loop is one pass, so two yoyo loops go out and back in 2 s. At 1.25 s a quarter of the way
  // back is done: 0.7 - 0.1 = 0.6.
  tweens.LocalMoveX(node, 0.7f, 1).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  Run(1.25);
  EXPECT_NEAR(node.localPosition.x, 0.6f, 1e-3) << "on its way back";
  Run(0.85);
  EXPECT_TRUE(done);
  EXPECT_EQ(node.localPosition.x, 0.3f);
}

TEST_F(TweenTest, IncrementalLoopsCarryOnFromTheLastEnd) {
  // Each loop adds the same distance of 2. At 0.75 s the second is half done, 2 + 1 = 3, and after
  // three loops the node stands at 6.
  tweens.LocalMoveX(node, 2, 0.5f).SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
  Run(0.75);
  EXPECT_NEAR(node.localPosition.x, 3, 1e-3);
  Run(1);
  EXPECT_NEAR(node.localPosition.x, 6, 1e-5);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteAtTheEndOfTheirLoop) {
  // The transition cover's decoration: a local horizontal move, linear, restarting forever.
  node.localPosition.x = 100;
  bool done = false;
  // A negative loop count means no end, so completion can only come from an explicit call. The
  // weak handle lets the test look at the tween without keeping it alive.
  Weak<Tween> slide = tweens.LocalMoveX(node, 800, 3).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] {
    done = true;
  });
  Run(31.5);
  ASSERT_TRUE(slide);
  // 31.5 s is ten loops of 3 s and half of another: 100 + 700 / 2 = 450. The tolerance covers
  // rounding over many frames yet is far less than one frame's travel, about 3.9.
  EXPECT_NEAR(node.localPosition.x, 450, 0.5);
  EXPECT_FALSE(done);
  // With no last loop to reach, completing goes to the end of the current one and runs the
  // callback at once.
  slide->Complete();
  EXPECT_TRUE(done);
  EXPECT_EQ(node.localPosition.x, 800);
  Frames(1);
  EXPECT_FALSE(slide) << "the handle empties once the tween is gone";
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  e.engine.clock().timeScale = 0;
  Node& other = e.root().AddChild("Scaled");
  bool unscaledDone = false, scaledDone = false, delayedDone = false;
  tweens.LocalMoveX(node, 1, 0.5f).SetUnscaled().OnComplete([&] { unscaledDone = true; });
  tweens.LocalMoveX(other, 1, 0.5f).OnComplete([&] { scaledDone = true; });
  tweens.DelayedCall(0.5f, [&] { delayedDone = true; }).SetUnscaled();
  Run(1);
  EXPECT_TRUE(unscaledDone);
  EXPECT_TRUE(delayedDone);
  EXPECT_EQ(node.localPosition.x, 1);
  EXPECT_FALSE(scaledDone);
  EXPECT_EQ(other.localPosition.x, 0) << "its start is read, but it does not move";
  e.engine.clock().timeScale = 1;
  // The stopped second used up none of the scaled tween's time, so its full 0.5 s is still to
  // come.
  Run(0.6);
  EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, PausedTweensHoldUntilPlayed) {
  Weak<Tween> t = tweens.LocalMoveX(node, 1, 1).SetEase(Ease::Linear);
  Run(0.5);
  t->Pause();
  EXPECT_FALSE(t->isPlaying());
  // Longer than the time left, so a tween that kept counting while paused would have finished.
  Run(2);
  EXPECT_NEAR(node.localPosition.x, 0.5f, 1e-3);
  t->Play();
  Run(0.6);
  EXPECT_EQ(node.localPosition.x, 1);
}

TEST_F(TweenTest, PunchesAndShakesSwingAndEndExactlyWhereTheyStarted) {
  struct Case {
    const char* name;
    std::function<Tween&(TweenManager&, Node&)> start;
    float duration;
    float reach;  // how far from the start it may go
  };
  // Reach is the size along one axis, or the strength of a shake. The progress bar punches by a
  // tenth of its 0.7 scale, and the position punch uses its vector's length, sqrt(0.16 + 0.04),
  // rounded up to 0.45.
  const std::vector<Case> cases = {
      {"flight punch", [](TweenManager& t, Node& n) -> Tween& { return t.PunchScale(n, {1.3f, 1.3f, 1.3f}, 0.5f, 1, 0.91f); },
       0.5f, 1.3f},
      {"wrong mark", [](TweenManager& t, Node& n) -> Tween& { return t.PunchScale(n, {1.1f, 1.1f, 1.1f}, 0.5f, 10, 1); },
       0.5f, 1.1f},
      {"progress bar", [](TweenManager& t, Node& n) -> Tween& { return t.PunchScale(n, n.localScale * 0.1f, 1, 6, 1); },
       1, 0.1f * 0.7f},
      {"punch position", [](TweenManager& t, Node& n) -> Tween& { return t.PunchPosition(n, {0.4f, -0.2f, 0}, 0.5f, 3, 0.5f); },
       0.5f, 0.45f},
      {"compass shake", [](TweenManager& t, Node& n) -> Tween& { return t.ShakePosition(n, 0.5f, 0.05f, 10, 68, true); },
       0.5f, 0.05f},
      {"shake without fade", [](TweenManager& t, Node& n) -> Tween& { return t.ShakePosition(n, 0.7f, 0.3f, 20, 0, false); },
       0.7f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node& n = e.root().AddChild(c.name);
    // Uneven start values make the exact comparison at the end meaningful: adding and subtracting
    // offsets would leave rounding behind.
    n.localPosition = {0.13f, -2.71f, 0.5f};
    n.localScale = {0.7f, 0.7f, 0.7f};
    const Vec3 position = n.localPosition, scale = n.localScale;
    bool done = false;
    float farthest = 0;
    c.start(tweens, n).OnUpdate([&] {
      // Covers punches and shakes alike, since whichever of position and scale is not driven adds
      // a distance of 0.
      farthest = std::max({farthest, (n.localPosition - position).Length(), (n.localScale - scale).Length()});
      EXPECT_EQ(n.localPosition.z, position.z) << "swings stay in their plane";
    }).OnComplete([&] { done = true; });
    Run(c.duration - 0.05);
    EXPECT_FALSE(done);
    EXPECT_GT(farthest, c.reach * 0.3f) << "it visibly moved";
    // A punch of r on all three axes has length r * sqrt(3): 1.3 allows about 2.25. The small
    // extra is for rounding.
    EXPECT_LE(farthest, c.reach * std::sqrt(3.f) + 1e-4f);
    Run(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(n.localPosition, position);
    EXPECT_EQ(n.localScale, scale);
    Destroy(n);
  }
}

TEST_F(TweenTest, PunchesInQuickSuccessionDoNotPileUp) {
  // A list entry punched by every find of its kind, finds coming faster than the punch.
  node.localScale = {1, 1, 1};
  for (int i = 0; i < 12; ++i) {
    // Replaces a punch that is still swinging. If it took the swung scale as its base, the offsets
    // would add up over twelve rounds and the node would not settle at 1.
    tweens.PunchScale(node, {0.3f, 0.3f, 0.3f}, 0.5f, 3, 1);
    Run(0.07);
  }
  EXPECT_LE(node.localScale.x, 1.3f + 1e-4f);
  Run(0.6);
  EXPECT_EQ(node.localScale, (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOnTheSameTarget) {
  // The flight of a found item: punch, then scale and move together, then back to the pool.
  std::vector<std::string> steps;
  node.localScale = {1, 1, 1};
  tweens.PunchScale(node, {1.3f, 1.3f, 1.3f}, 0.5f, 1, 0.91f).SetId(1).OnComplete([&] {
    steps.push_back("punched");
    // Started while the punch on the same scale is completing, so the finished punch must neither
    // block this tween nor write over it afterwards.
    tweens.Scale(node, 0.8f, 0.5f);
    tweens.Move(node, {3, 4, 0}, 1).OnComplete([&] {
      steps.push_back("arrived");
      // The scale tween ended half a second earlier, so nothing overwrites this value.
      node.localScale = {0.9f, 0.9f, 0.9f};
    });
  });
  Run(0.55);
  EXPECT_EQ(steps, (std::vector<std::string>{"punched"}));
  // Reaches 1.6 s in all; punch and move together take 1.5.
  Run(1.05);
  EXPECT_EQ(steps, (std::vector<std::string>{"punched", "arrived"}));
  EXPECT_EQ(node.position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(node.localScale, (Vec3{0.9f, 0.9f, 0.9f}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
  Node& parent = e.root().AddChild("Parent");
  Node& child = parent.AddChild("Child");
  Fader& fader = node.AddComponent<Fader>();
  int updates = 0, completions = 0;
  // The inner lambdas refer to the test's own counters, not to anything local to this helper, so
  // they remain valid after it returns.
  auto count = [&](Tween& t) { t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; }); };
  Weak<Tween> own = tweens.LocalMove(node, {4, 4, 0}, 1);
  count(*own);
  count(tweens.Scale(child, 3, 1));
  count(fader.Fade(0, 1));
  count(tweens.Value(0, 1, 1, [](float) {}).SetLink(fader));
  count(tweens.ShakePosition(child, 1, 1));
  Run(0.5);
  int updatesBefore = updates;
  // This one call must stop the node's own tween, the one targeting its component and the one
  // merely linked to that component.
  Destroy(node);
  Destroy(parent);  // the child goes with it
  Frames(1);
  EXPECT_LE(updates, updatesBefore + 3) << "only what is not itself marked may step in the frame of removal";
  updatesBefore = updates;
  Run(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, updatesBefore) << "nothing steps once its target is gone";
  EXPECT_FALSE(own);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ADestroyedTargetIsNotCompletedByKill) {
  bool done = false;
  tweens.LocalMoveX(node, 4, 1).OnComplete([&] { done = true; });
  Frames(1);
  Destroy(node);
  // Destroying only marks the node, so its tween is still listed and counted here, but its
  // completion must not run against a dying target.
  EXPECT_EQ(tweens.KillAll(true), 1);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTheManagerSteps) {
  Node& a = e.root().AddChild("A");
  Node& b = e.root().AddChild("B");
  int bUpdates = 0, selfUpdates = 0;
  bool bDone = false, lateDone = false, allDone = false;

  // A's first update kills B, which is later in the list: B must not run this frame.
  tweens.LocalMoveX(a, 1, 1).OnUpdate([&] { tweens.Kill(b); });
  tweens.LocalMoveX(b, 1, 1).OnUpdate([&] { ++bUpdates; }).OnComplete([&] { bDone = true; });
  // A tween that kills itself from its own update.
  Weak<Tween> self;
  self = tweens.Value(0, 1, 1, [](float) {}).OnUpdate([&] {
    ++selfUpdates;
    self->Kill();
  });
  // A completion that starts a tween and kills everything else, the new one included.
  tweens.DelayedCall(0.1f, [&] {
    tweens.DelayedCall(0.1f, [&] { lateDone = true; });
    tweens.KillAll();
    // Written after KillAll, so killing must leave the running callback and its captures intact.
    allDone = true;
  });
  Run(1.5);
  EXPECT_EQ(bUpdates, 0);
  EXPECT_FALSE(bDone);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_TRUE(allDone);
  EXPECT_FALSE(lateDone);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CompletingFromItsOwnCallbacksRunsTheCompletionOnce) {
  int completions = 0;
  Weak<Tween> t;
  // The first step triggers completion, and the completion asks for it twice more. The tween has
  // to count as ended before its callback runs, or these calls would recurse.
  t = tweens.LocalMoveX(node, 1, 0.2f).OnUpdate([&] { t->Complete(); }).OnComplete([&] {
    ++completions;
    t->Complete();
    tweens.Kill(node, true);
  });
  Run(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node.localPosition.x, 1);
}

// The player's motion preferences: fades run at their share of the time and end where they
// would have; a shake keeps still but lasts as long, so what waits for it runs on time;
// moves are not fades and keep their length.
TEST_F(TweenTest, ReducedMotionShortensFadesAndStillsShakes) {
  Fader& fader = node.AddComponent<Fader>();
  Node& shaken = e.root().AddChild("Shaken");
  Node& moved = e.root().AddChild("Moved");
  // The 2 s fade becomes 0.5 s, exactly the 30 frames stepped below.
  tweens.fadeShare = 0.25f;
  tweens.shakes = false;
  fader.alpha = 0;
  fader.Fade(1, 2);
  bool shakeDone = false;
  tweens.ShakePosition(shaken, 1, 5).OnComplete([&] { shakeDone = true; });
  tweens.LocalMoveX(moved, 10, 1).SetEase(Ease::Linear);
  double largestShake = 0;
  // Goes frame by frame to catch a shake that moves and returns between two widely spaced checks.
  for (int i = 0; i < 30; ++i) {
    Run(1.0 / 60);
    largestShake = std::max(largestShake, static_cast<double>(shaken.localPosition.xy().Length()));
  }
  EXPECT_EQ(fader.alpha, 1.f) << "a 2 s fade at a quarter is over within half a second";
  EXPECT_EQ(largestShake, 0);
  EXPECT_FALSE(shakeDone);
  // The tolerance allows one frame of travel, 10 / 60, or about 0.17.
  EXPECT_NEAR(moved.localPosition.x, 5, 0.2f);
  // Brings the total to 1.1 s, past the shake's unshortened 1 s.
  Run(0.6);
  EXPECT_TRUE(shakeDone);
  tweens.fadeShare = 1;
  tweens.shakes = true;
}
