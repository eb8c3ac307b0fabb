/*
 * Pins down when components get their callbacks, how nodes are placed and found, and which
 * components a frame calls. Most tests build a small tree under the scene root, change it, run one
 * or more frames and compare the recorded calls or the node's state. Recorder writes entries such
 * as "a:Awake" to a log, while the local Ticker writes its bare name on each Update, so a log
 * shows order as well as presence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestEngine.h"
#include "platform/Template.h"

using namespace engine;
using testing_support::EngineWithScene;
using testing_support::Recorder;
using Log = std::vector<std::string>;

TEST(NodeLifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdateDestroyAtFrameEnd) {
  Log log;  // outlives the engine, whose teardown still reports
  EngineWithScene e;
  Node& n = e.root().AddChild("A");
  auto& r = n.AddComponent<Recorder>(log, "a");
  r.logUpdates = true;
  // Both calls happen inside AddComponent, before a frame has run; Start waits for the first
  // frame.
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));

  e.engine.Frame();
  EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));

  log.clear();
  // The weak handle can be asked after the node is gone, when the reference n may no longer be
  // touched.
  Weak<Node> weak(n);
  Destroy(n);
  EXPECT_TRUE(weak) << "a destroyed node lives until the end of the frame";
  e.engine.Frame();
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"})) << "no update once destroyed";
  EXPECT_FALSE(weak);
}

TEST(NodeLifecycle, InactiveNodeWakesOnFirstActivationAndDisablesWithItsParent) {
  Log log;  // outlives the engine, whose teardown still reports
  EngineWithScene e;
  Node& parent = e.root().AddChild("P");
  Node& child = parent.AddChild("C");
  // Switched off before the component is added, otherwise AddComponent would call Awake at once.
  child.SetActive(false);
  child.AddComponent<Recorder>(log, "c");
  EXPECT_TRUE(log.empty()) << "no Awake while inactive";

  child.SetActive(true);
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(log.back(), "c:OnDisable");
  // The child's own flag stays set while its parent is off; being active in the hierarchy needs
  // both.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  EXPECT_EQ(log.back(), "c:OnEnable");
  // The child was enabled twice, but Awake belongs to the first activation alone.
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:Awake"), 1);
}

TEST(NodeLifecycle, DisabledComponentStartsOnlyOnceEnabled) {
  Log log;  // outlives the engine, whose teardown still reports
  EngineWithScene e;
  Node& n = e.root().AddChild("A");
  auto& r = n.AddComponent<Recorder>(log, "a");
  r.SetEnabled(false);
  e.engine.Frame();
  EXPECT_EQ(r.updates, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:Start"), 0);
  r.SetEnabled(true);
  e.engine.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:Start"), 1);
  EXPECT_EQ(r.updates, 1);
}

TEST(NodeLifecycle, TemplateCopyWakesWithItsFieldsSet) {
  EngineWithScene e;
  struct Configured : Component {
    int value = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  // The builder sets value after AddComponent has returned, so reading 7 in Awake proves that
  // Awake is held back until the builder has finished.
  const Template& t = e.engine.templates().Register("Thing", [](Node& root) {
    root.AddComponent<Configured>().value = 7;
    root.AddChild("Inner");
  });
  Node& copy = Instantiate(t, Vec3{2, 3, 0}, 0, &e.root());
  EXPECT_EQ(copy.name, "Thing");
  EXPECT_EQ(copy.GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_EQ(copy.position(), (Vec3{2, 3, 0}));
  EXPECT_NE(copy.Find("Inner"), nullptr);
}

TEST(NodeTransform, WorldPositionThroughRotatedScaledParents) {
  EngineWithScene e;
  Node& p = e.root().AddChild("P");
  p.localPosition = {10, 0, 0};
  p.localRotation = 90;
  p.localScale = {2, 2, 1};
  Node& c = p.AddChild("C");
  c.localPosition = {1, 0, 0};
  // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves by (10, 0) to (10, 2).
  const Vec3 w = c.position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  c.SetPosition({0, 0, 0});
  EXPECT_NEAR(c.position().x, 0, 1e-5);
  EXPECT_NEAR(c.position().y, 0, 1e-5);

  // Passing true keeps the world placement. The child had no rotation of its own, so the 90
  // degrees it got from its parent must now be carried by itself.
  c.SetParent(&e.root(), true);
  EXPECT_NEAR(c.position().x, 0, 1e-5);
  EXPECT_NEAR(c.rotation(), 90, 1e-5);
}

TEST(NodeHierarchy, FindBySiblingPathAndReorder) {
  EngineWithScene e;
  Node& a = e.root().AddChild("a");
  a.AddChild("b").AddChild("c");
  e.root().AddChild("d");
  // Find follows a path from the node it is called on, while FindDeep reaches a bare name two
  // levels further down.
  EXPECT_EQ(e.root().Find("a/b/c")->name, "c");
  EXPECT_EQ(e.root().Find("a/x"), nullptr);
  EXPECT_EQ(e.root().FindDeep("c")->name, "c");
  a.SetAsLastSibling();
  EXPECT_EQ(e.root().child(0).name, "d");
  EXPECT_EQ(a.siblingIndex(), 1);
}

namespace {
// Says its name when the frame calls it, so the order of calls shows.
class Ticker : public Component {
public:
  // Keeps a reference to the log and uses it in Update alone, so the log must live as long as
  // frames run.
  Ticker(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Update() override { log_.push_back(name_); }

private:
  Log& log_;
  std::string name_;
};
class Scenery : public Component {};  // no per-frame work
}  // namespace

TEST(FrameCalls, OnlyWhatWantsAFrameIsCalledInTreeOrderThroughEveryChange) {
  EngineWithScene e;
  Log log;
  Node& a = e.root().AddChild("a");
  Node& b = e.root().AddChild("b");
  // Fifty components without frame work sit ahead of b1 in the same branch; they must neither be
  // called nor disturb the order.
  for (int i = 0; i < 50; ++i) b.AddChild("tree").AddComponent<Scenery>();
  a.AddComponent<Ticker>(log, "a");
  b.AddChild("b1").AddComponent<Ticker>(log, "b1");
  EXPECT_FALSE(b.child(0).GetComponent<Scenery>()->frameCalls());
  EXPECT_TRUE(a.GetComponent<Ticker>()->frameCalls());

  // Set by the step that adds b0 and used by later ones, so the steps cannot be reordered freely.
  Node* late = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    Log calls;  // the frame after the change
  };
  // Each step works on the tree the previous one left. For example, moving b0 under a gives b1, a,
  // b0, since a parent is called before its child; disabling a's Ticker then leaves b0 running,
  // because a's node itself stays active.
  const Step steps[] = {
      {"as built", [] {}, {"a", "b1"}},
      {"reordered", [&] { a.SetAsLastSibling(); }, {"b1", "a"}},
      {"one added first in its branch", [&] { late = &b.AddChild("b0"); late->SetSiblingIndex(0); late->AddComponent<Ticker>(log, "b0"); }, {"b0", "b1", "a"}},
      {"a branch switched off", [&] { b.SetActive(false); }, {"a"}},
      {"switched on again", [&] { b.SetActive(true); }, {"b0", "b1", "a"}},
      {"moved under another", [&] { late->SetParent(&a); }, {"b1", "a", "b0"}},
      {"disabled", [&] { a.GetComponent<Ticker>()->SetEnabled(false); }, {"b1", "b0"}},
      {"destroyed", [&] { Destroy(*late); }, {"b1"}},
  };
  for (const Step& step : steps) {
    step.change();
    e.engine.Frame();  // a change takes effect from the frame after it
    log.clear();
    e.engine.Frame();
    EXPECT_EQ(log, step.calls) << step.what;
  }
}
