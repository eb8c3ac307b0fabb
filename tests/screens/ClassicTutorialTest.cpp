// The classic tutorial on the first level: one pointed-out item, found by a real tap.
#include <gtest/gtest.h>

#include <vector>

#include "GameScreenFixture.h"
#include "platform/ui/UiCanvas.h"

namespace {

using testing_support::GameRig;
using testing_support::RigOptions;

// GameRig stores the classic tutorial's key as done before it loads any scene, unless this flag is
// false. Clearing it leaves the key unset, as before a first game.
RigOptions FirstGame() {
  RigOptions o;
  o.tutorialDone = false;
  return o;
}

PointConfig& Point(std::size_t i) { return *MapManager::instance->allPoints.at(i); }

// The rig up to the first step: the intro effect has closed and its button was pressed.
struct TutorialRig : GameRig {
  // The base constructor has already loaded the game scene and let it settle, so ui() is usable in
  // the body. The last Settle gives the panel half a second before a test presses anything.
  TutorialRig() : GameRig(FirstGame()) {
    ui().HidePanelMask();  // as the player's first touch does
    ui().ShowPanelTutClassic();
    Settle();
  }
  int WrongMarks() {
    std::vector<engine::Node*> marks;
    // A mark counts when it and its parents are active. FindDeep gives one node per root, so each
    // root adds 0 or 1.
    for (const auto& root : engine.scenes().activeScene()->roots())
      if (engine::Node* n = root->FindDeep(kWrongMarkTemplate); n && n->activeInHierarchy()) marks.push_back(n);
    return static_cast<int>(marks.size());
  }
};

TEST(ClassicTutorial, TheFirstStepPointsAtTheNearestItemAndHoldsTheScreenStill) {
  TutorialRig rig;
  Tutorials& tut = *rig.ui().tutorials();
  ASSERT_TRUE(rig.core().isTut);
  EXPECT_TRUE(rig.Shown(tut.refs.panelTutClassic1));
  ASSERT_TRUE(rig.Press("ActiveStep1ClassicTut"));
  EXPECT_FALSE(rig.Shown(tut.refs.panelTutClassic1));
  EXPECT_TRUE(rig.Shown(tut.refs.step1));
  EXPECT_TRUE(rig.Shown(tut.refs.cutoutObj));
  EXPECT_FALSE(rig.Shown(tut.refs.step2));
  // The rig's three items lie about 0.71, 2.9 and 3.6 units from the origin, so index 0 wins by a
  // wide margin.
  EXPECT_EQ(tut.pointTut.get(), &Point(0)) << "the item nearest the view's centre";
  EXPECT_FALSE(tut.refs.cvTop->interactable);
  EXPECT_FALSE(tut.refs.cvBot->interactable);
  EXPECT_TRUE(CameraControl::instance->isLock);

  // The spotlight settles on the item's screen position in 0.6 seconds.
  rig.Settle(0.7);
  const engine::Vec2 item = engine::Camera::main()->WorldToScreenPoint(Point(0).node().position()).xy();
  const engine::Vec2 spot = tut.refs.cutoutObj->GetComponent<engine::RectTransform>()->screenRect().center();
  EXPECT_NEAR(spot.x, item.x, 1);
  EXPECT_NEAR(spot.y, item.y, 1);

  // The tip stays clear of the ring around the item.
  const engine::Rect tip = tut.refs.step1->Find("tipStep1")->GetComponent<engine::RectTransform>()->screenRect();
  // The tip must lie wholly on one side of the ring: with the item at y 1000, it has to end below
  // 830 or begin above 1170.
  const float ring = 150 + 20;  // radius with its glow, at the reference scale
  EXPECT_TRUE(tip.yMax() < item.y - ring || tip.y > item.y + ring) << tip.y << ".." << tip.yMax() << " vs " << item.y;
  EXPECT_GE(tip.y, 0);
  EXPECT_LE(tip.yMax(), 1920);
}

TEST(ClassicTutorial, OtherItemsCannotBeFoundAndShowNoWrongMarkWhileEmptyMapStillCountsWrong) {
  TutorialRig rig;
  ASSERT_TRUE(rig.Press("ActiveStep1ClassicTut"));
  rig.Settle(0.7);
  for (std::size_t other : {1u, 2u}) {
    rig.TapWorld(Point(other).node().position().xy());
    EXPECT_FALSE(Point(other).itemInfo.isFound) << other;
  }
  EXPECT_EQ(rig.core().countWrong, 0);
  EXPECT_EQ(rig.WrongMarks(), 0);
  EXPECT_TRUE(rig.Shown(rig.ui().tutorials()->refs.step1));

  // The nearest item, at (-2.5, 1.5), is about 4.5 units away. A count of exactly 1 also shows
  // that taps do reach the map during this step, so the zeros above are due to the items.
  rig.TapWorld({-3, -3});  // nothing there
  EXPECT_EQ(rig.core().countWrong, 1);
  EXPECT_EQ(rig.WrongMarks(), 1);
}

TEST(ClassicTutorial, ThePointedItemIsFoundThroughTheSpotlightAndContinueEndsTheTutorial) {
  TutorialRig rig;
  Tutorials& tut = *rig.ui().tutorials();
  ASSERT_TRUE(rig.Press("ActiveStep1ClassicTut"));
  rig.Settle(0.7);
  rig.TapWorld(Point(0).node().position().xy());
  EXPECT_TRUE(Point(0).itemInfo.isFound);
  // Finding the item is enough to clear isTut and the camera lock; the stored key waits until
  // FinishTutClassic is pressed.
  EXPECT_FALSE(rig.core().isTut);
  EXPECT_FALSE(rig.Shown(tut.refs.step1));
  EXPECT_TRUE(rig.Shown(tut.refs.step2));
  EXPECT_FALSE(CameraControl::instance->isLock);
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_1st_CLASSIC)) << "only the continue button writes it";

  rig.Settle();
  ASSERT_TRUE(rig.Press("FinishTutClassic"));
  EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_1st_CLASSIC), "done");
  EXPECT_TRUE(tut.refs.cvTop->interactable);
  EXPECT_TRUE(tut.refs.cvBot->interactable);
  EXPECT_FALSE(rig.Shown(tut.refs.panelTutClassic));

  // Play goes on as usual.
  rig.TapWorld(Point(2).node().position().xy());
  EXPECT_TRUE(Point(2).itemInfo.isFound);
}

TEST(ClassicTutorial, WithTheViewOffTheMapTheFirstUnfoundItemIsPointedAt) {
  TutorialRig rig;
  // This has to come before the press, because the press is what chooses pointTut. An empty layer
  // mask matches nothing, so the choice falls back to list order, which starts at index 0.
  MapManager::instance->layerMap = 0;  // the nearest search finds no backdrop
  ASSERT_TRUE(rig.Press("ActiveStep1ClassicTut"));
  EXPECT_EQ(rig.ui().tutorials()->pointTut.get(), &Point(0));
}

TEST(ClassicTutorial, TheCompassTutorialEndRestoresTheScreenAndRemembersIt) {
  GameRig rig;
  UIManager& ui = rig.ui();
  Tutorials& tut = *ui.tutorials();
  tut.isActiveTutCompass = true;
  // Switched off by hand, since no tutorial is started in this test; otherwise the checks after
  // FinishTutBooster could pass without it restoring anything.
  tut.refs.cvTop->interactable = false;
  ui.boosters()->refs.btHint->interactable = false;
  ui.refs.btHideBot->interactable = false;
  tut.refs.uiTutArrow->SetActive(true);
  ui.MoveTutArrow({3, -2, 0});
  const engine::Vec2 target = engine::Camera::main()->WorldToScreenPoint({3, -2, 0}).xy();
  const engine::Vec2 arrow = tut.refs.uiTutArrow->GetComponent<engine::RectTransform>()->screenRect().center();
  EXPECT_NEAR(arrow.x, target.x, 1);
  EXPECT_NEAR(arrow.y, target.y, 1);

  ui.FinishTutBooster();
  EXPECT_FALSE(tut.isActiveTutCompass);
  EXPECT_TRUE(tut.refs.cvTop->interactable);
  EXPECT_TRUE(ui.boosters()->refs.btHint->interactable);
  EXPECT_TRUE(ui.refs.btHideBot->interactable);
  EXPECT_FALSE(rig.Shown(tut.refs.uiTutArrow));
  EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_1st_COMPASS), "done");
}

}  // namespace
