/*
 * Drives the full-screen cover that hides a scene change, stepping the engine by fixed times and
 * reading the cover's alpha, raycast blocking and active state between steps. Two registered
 * scenes each bring a cover of their own, which shows that the first moves to the persistent scene
 * and that the second gives way to it. The remaining tests reach that survivor through
 * ScreenSwitch::ins, so the rig has to load a scene and run its frames first. They check when
 * callbacks fire relative to the fades, and that the interface toggle reaches inactive groups.
 */
#include "screens/ScreenSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/FadeGroup.h"
#include "state/GameConfig.h"

namespace {

// A cover as a scene lays it out: the switch on a root, the fading cover and its
// decoration below it, the cover hidden.
ScreenSwitch& AddCover(engine::Scene& scene) {
  engine::Node& root = scene.CreateRoot("ScreenSwitch");
  auto& cover = root.AddChild("cover");
  auto& group = cover.AddComponent<engine::FadeGroup>();
  auto& deco = cover.AddChild("objAnim");
  cover.SetActive(false);
  auto& sw = root.AddComponent<ScreenSwitch>();
  sw.group = &group;
  sw.objAnim = &deco;
  return sw;
}

struct CoverScenes {
  engine::Engine engine;
  // Weak references, so a cover that destroys itself reads as false instead of dangling.
  std::vector<engine::Weak<ScreenSwitch>> built;  // every cover a scene brought
  CoverScenes() {
    // Both scenes bring a cover, so loading the second always puts a newcomer beside the survivor.
    // The builder captures this, so the rig must stay where it was constructed.
    for (int i = 0; i < 2; ++i)
      engine.scenes().Register(i, "Scene" + std::to_string(i), [this](engine::Scene& s) { built.emplace_back(&AddCover(s)); });
    engine.scenes().LoadScene(0);
    engine.Frame();
    engine.Frame();  // the cover starts
  }
};

TEST(ScreenSwitch, TheFirstCoverStaysAndALaterOneRemovesItself) {
  CoverScenes w;
  ASSERT_TRUE(ScreenSwitch::ins);
  ScreenSwitch* first = ScreenSwitch::ins.get();
  // Living in the persistent scene is what lets the cover outlast the load of scene 1 below.
  EXPECT_EQ(first->node().scene(), &w.engine.scenes().persistentScene());

  w.engine.scenes().LoadScene(1);
  w.engine.Frame();
  w.engine.Frame();
  ASSERT_EQ(w.built.size(), 2u);
  EXPECT_EQ(w.engine.scenes().activeScene()->buildIndex(), 1);
  EXPECT_FALSE(w.built[1]) << "the newcomer is gone";
  EXPECT_EQ(w.engine.scenes().activeScene()->FindRoot("ScreenSwitch"), nullptr);
  EXPECT_EQ(ScreenSwitch::ins.get(), first);
  EXPECT_EQ(w.engine.scenes().persistentScene().roots().size(), 1u);
}

TEST(ScreenSwitch, ShowOnFadesInAndCallsBackASecondLaterWithTheCoverUp) {
  CoverScenes w;
  ScreenSwitch& sw = *ScreenSwitch::ins;
  int calls = 0;
  sw.ShowOn([&] { ++calls; });
  engine::FadeGroup& cover = *sw.group;
  EXPECT_TRUE(cover.node().activeSelf());
  EXPECT_TRUE(cover.blocksRaycasts);
  // The cover blocks touches from the call itself, while it is still fully transparent; the fade
  // begins with the frames that follow.
  EXPECT_EQ(cover.alpha, 0);
  w.engine.RunFor(0.35);
  EXPECT_EQ(cover.alpha, 1);
  EXPECT_EQ(calls, 0);
  // 0.35 + 0.9 = 1.25 seconds in, still too early. The next step reaches 1.4, so the callback
  // falls between the two: the fade, then one second more.
  w.engine.RunFor(0.9);
  EXPECT_EQ(calls, 0) << "not before the second is over";
  w.engine.RunFor(0.15);
  EXPECT_EQ(calls, 1);
  w.engine.RunFor(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(cover.node().activeSelf());
  EXPECT_EQ(cover.alpha, 1);
  EXPECT_TRUE(sw.transAnim && sw.transAnim->active()) << "the decoration drifts on";
}

TEST(ScreenSwitch, ShowCallsBackUnderTheCoverThenLiftsIt) {
  struct Case {
    float alpha;
    double callbackAfter;
  };
  // From alpha 0.2 the cover has to fade in before the callback runs, within about 0.45 seconds.
  // At 0.95 it counts as covered already, and the callback runs inside Show itself.
  for (const Case c : {Case{0.2f, 0.45}, Case{0.95f, 0}}) {
    CoverScenes w;
    ScreenSwitch& sw = *ScreenSwitch::ins;
    engine::FadeGroup& cover = *sw.group;
    // Lies outside the range of an alpha, so it means the callback has not run yet.
    float alphaAtCall = -1;
    sw.Show([&] { alphaAtCall = cover.alpha; }, c.alpha, false);
    EXPECT_FALSE(sw.objAnim->activeSelf()) << "no decoration asked for";
    EXPECT_TRUE(cover.blocksRaycasts);
    if (c.callbackAfter > 0) {
      EXPECT_EQ(alphaAtCall, -1);
      w.engine.RunFor(c.callbackAfter + 0.02);
      EXPECT_EQ(alphaAtCall, 1) << "faded in fully first";
    } else {
      EXPECT_FLOAT_EQ(alphaAtCall, c.alpha) << "already covered: at once";
    }
    // Enough time for the cover to fade out and switch its node off, which also ends the touch
    // blocking.
    w.engine.RunFor(0.55);
    EXPECT_EQ(cover.alpha, 0);
    EXPECT_FALSE(cover.blocksRaycasts);
    EXPECT_FALSE(cover.node().activeSelf());
  }
}

TEST(ScreenSwitch, ShowHideUIFadesTheInterfaceOutAndBackIn) {
  CoverScenes w;
  ScreenSwitch& sw = *ScreenSwitch::ins;
  sw.ShowHideUI();
  EXPECT_FALSE(sw.isShow) << "without a container only the flag turns";
  // Turns the flag back to shown, so that the first call with a container below is again a hide.
  sw.ShowHideUI();

  engine::Scene& scene = *w.engine.scenes().activeScene();
  auto& config = scene.CreateRoot("GameConfig").AddComponent<GameConfig>();
  engine::Node& ui = scene.CreateRoot("UI");
  auto& top = ui.AddChild("cvTop").AddComponent<engine::FadeGroup>();
  auto& hidden = ui.AddChild("cvBot");
  auto& bottom = hidden.AddComponent<engine::FadeGroup>();
  // An inactive group must still be faded; otherwise it would come back at full alpha while the
  // rest of the interface is hidden.
  hidden.SetActive(false);
  config.uiContainer = &ui;

  sw.ShowHideUI();
  EXPECT_FALSE(sw.isShow);
  EXPECT_EQ(top.alpha, 0);
  EXPECT_EQ(bottom.alpha, 0) << "inactive groups too";
  sw.ShowHideUI();
  EXPECT_TRUE(sw.isShow);
  EXPECT_EQ(top.alpha, 1);
  EXPECT_EQ(bottom.alpha, 1);
}

}  // namespace
