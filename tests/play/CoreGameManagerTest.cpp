/*
 * Follows a touch through the play core: it becomes a find, a wrong tap or nothing, depending on
 * what lies under the finger, how long it rests, and whether a tutorial, a blocker or the
 * interface is in the way. PlayScene supplies the map, the store and the needle; the tests send
 * touches to it and then compare the item's state, the stored progress and the core's counters.
 * Sound and vibration are checked through play and pulse counts. The last test covers the setting
 * that moves the find from the press to the lift.
 */
#include "play/CoreGameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "screens/UIManager.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "records/ComfortSettings.h"
#include "records/MapData.h"

using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TestMap;

namespace {

// Cat1 at the centre, a Leaf to the right, a Parrot low on the screen; open map at (-3, 2).
TestMap Town() {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {0, 0}}, {ItemGroup::Leaf, {2, 0}}, {ItemGroup::Parrot, {0, -4}}};
  return m;
}
constexpr engine::Vec2 kEmpty{-3, 2};

}  // namespace

TEST(CoreGameManager, ATapOnAnItemFindsItOnceAndSavesIt) {
  // The pulse count is static and outlives a test, so it is cleared before the scene starts.
  engine::Haptics::ResetCount();
  PlayScene s(Town());
  ASSERT_NE(s.map, nullptr);
  s.TapPoint(0);

  EXPECT_TRUE(s.Point(0).itemInfo.isFound);
  EXPECT_EQ(s.dm->CurrentProgress(), 1);
  MapData saved;
  // The stored text is parsed rather than the live object read, which shows that the find was
  // written out and not just kept in memory. Entries follow the order of the map's points.
  ASSERT_TRUE(FromJson(s.Stored("TownCLASSIC"), saved));
  EXPECT_TRUE(saved.allItemState.at(0).isFound);
  EXPECT_FALSE(saved.allItemState.at(1).isFound);
  EXPECT_EQ(s.core->countFound, 1);
  EXPECT_EQ(engine::Haptics::lightImpactCount(), 1);
  EXPECT_EQ(engine::Sound().playCount("sounds/true"), 1);

  // The item is gone: the same spot is now open map, a wrong tap, and counts nothing more.
  s.TapPoint(0);
  EXPECT_EQ(s.dm->CurrentProgress(), 1);
  EXPECT_EQ(s.core->countFound, 1);
  EXPECT_EQ(s.core->countWrong, 1);
}

TEST(CoreGameManager, VibrationSwitchedOffGivesNoPulse) {
  engine::Haptics::ResetCount();
  PlayScene s(Town());
  engine::Prefs().SetInt(MyConst::KEY_VIB, 0);
  // The scene is already running when the setting is written, and the core works from its own copy
  // of it. The copy is refreshed by hand here.
  s.core->isVibOn = s.gm.IsVibOn();
  s.TapPoint(1);
  EXPECT_TRUE(s.Point(1).itemInfo.isFound);
  EXPECT_EQ(engine::Haptics::lightImpactCount(), 0);
}

TEST(CoreGameManager, AnItemBehindABlockerCannotBeTappedAndCountsAsBlocked) {
  PlayScene s(Town());
  testing_support::AddBlocker(s.env.root(), {2, 0});
  s.env.engine.Frame();

  s.TapPoint(1);
  EXPECT_FALSE(s.Point(1).itemInfo.isFound);
  EXPECT_EQ(s.dm->CurrentProgress(), 0);
  EXPECT_EQ(s.core->countWrong, 0);  // a blocker is not empty map either
  EXPECT_FALSE(s.core->isWrongClick);
  EXPECT_TRUE(s.core->IsBlock(s.Point(1)));
  EXPECT_FALSE(s.core->IsBlock(s.Point(0)));
}

TEST(CoreGameManager, ATouchOnEmptyMapIsWrongOnlyWhenItLiftsWithinATenthOfASecond) {
  struct Case {
    int frames;  // at 60 frames a second
    bool wrong;
  };
  // A tenth of a second is 6 frames. The cases stand on either side of it: 5 frames are about
  // 0.083 s, 7 about 0.117 s. The exact boundary is left out, where rounding could decide.
  for (const Case c : {Case{1, true}, Case{5, true}, Case{7, false}, Case{60, false}}) {
    SCOPED_TRACE(c.frames);
    PlayScene s(Town());
    s.Tap(kEmpty, c.frames);
    EXPECT_EQ(s.core->countWrong, c.wrong ? 1 : 0);
    EXPECT_EQ(engine::Sound().playCount("sounds/wrong"), c.wrong ? 1 : 0);
    EXPECT_FALSE(s.core->isWrongClick);
    EXPECT_EQ(s.dm->CurrentProgress(), 0);
  }
}

TEST(CoreGameManager, ATouchOnTheInterfaceIsNeitherAFindNorAWrongTap) {
  PlayScene s(Town());
  auto& canvasNode = s.env.root().AddChild("Canvas");
  canvasNode.AddComponent<engine::UiCanvas>();
  auto& panel = canvasNode.AddChild("panelBottom");
  panel.AddComponent<engine::RectTransform>().Place({0.5f, 0}, {0, 0}, {1080, 400});
  panel.AddComponent<engine::Image>();
  s.env.engine.Frame();

  // Confirms the setup before it is relied on: the item must be drawn below the panel's 400
  // pixels, or the taps that follow would prove nothing about the interface.
  ASSERT_LT(s.Screen(s.Point(2).node().position().xy()).y, 400.f);
  s.TapPoint(2);
  EXPECT_FALSE(s.Point(2).itemInfo.isFound);
  s.Tap({-2, -4});  // open map under the panel
  EXPECT_EQ(s.core->countWrong, 0);
  s.TapPoint(0);  // above the panel
  EXPECT_TRUE(s.Point(0).itemInfo.isFound);
}

TEST(CoreGameManager, ABoosterTutorialOnScreenIgnoresTheMap) {
  PlayScene s(Town());
  s.core->isBoosterTut = true;
  s.TapPoint(0);
  s.Tap(kEmpty);
  EXPECT_FALSE(s.Point(0).itemInfo.isFound);
  EXPECT_EQ(s.core->countWrong, 0);
}

TEST(CoreGameManager, TheClassicTutorialIgnoresEveryItemButItsTarget) {
  PlayOptions options;
  options.tutorialDone = false;
  PlayScene s(Town(), options);
  EXPECT_TRUE(s.core->isTut);
  s.TapPoint(0);
  s.TapPoint(1);
  EXPECT_EQ(s.dm->CurrentProgress(), 0);
  // Open map still counts as a wrong tap.
  s.Tap(kEmpty);
  EXPECT_EQ(s.core->countWrong, 1);
}

TEST(CoreGameManager, StartsReadyAndLeavesTheTouchNotificationsWhenItGoes) {
  PlayScene s(Town());
  EXPECT_FALSE(s.core->isWin);
  EXPECT_EQ(s.core->currentMode, GameMode::CLASSIC);
  // Ready once the in-game screen is there too.
  EXPECT_FALSE(s.core->IsInitOk());
  s.env.scene().CreateRoot("UIManager").AddComponent<UIManager>();
  EXPECT_TRUE(s.core->IsInitOk());
  // The needle is handed to the map, whose searches measure from it.
  EXPECT_EQ(s.map->compass.get(), s.needle);
  EXPECT_EQ(engine::Input().fingerDown.size(), 1u);

  // Destruction is followed by a frame before the listener lists are read, as the node need not be
  // gone the moment Destroy returns. A listener left behind would be called for a core that no
  // longer exists.
  engine::Destroy(s.core->node());
  s.env.engine.Frame();
  EXPECT_EQ(engine::Input().fingerDown.size(), 0u);
  EXPECT_EQ(engine::Input().fingerUp.size(), 0u);
}

TEST(CoreGameManager, TheReadinessLoopPicksUpANeedleThatArrivesLater) {
  PlayScene s(Town());
  // The needle is taken from both the core and the map, so the loop cannot finish at once. Later
  // it is given back to the map alone, and the core has to fetch it from there.
  s.core->compass.reset();
  s.map->compass.reset();
  s.core->ActiveFixNull();
  s.env.engine.Frame();
  EXPECT_FALSE(s.core->IsInitOk());
  s.map->compass = s.needle;
  s.env.scene().CreateRoot("UIManager").AddComponent<UIManager>();
  s.env.engine.Frame();
  s.env.engine.Frame();
  EXPECT_TRUE(s.core->IsInitOk());
  EXPECT_EQ(s.core->compass.get(), s.needle);
}

// Find on release: a touch on an item finds it only when it lifts, and only when it neither
// dragged past the tap distance (even to come back) nor became a pinch.
TEST(CoreGameManager, WithFindOnReleaseOnlyAStillTouchFindsAndOnlyAtItsLift) {
  // One touch event, followed by one frame. A step with neither down nor up set is a move, and the
  // finger is 0 unless stated.
  struct Step {
    engine::Vec2 offset;  // pixels from the item
    int finger = 0;
    bool down = false, up = false;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool found;
  };
  // The wobble ends 10 pixels from the item, the length of (8, -6). In the pinch the first finger
  // never moves and lifts on the item, while the second goes from 300 to 540 pixels away; only the
  // second finger can rule out the find.
  const std::vector<Case> cases = {
      {"a held, still touch", {{{0, 0}, 0, true}, {{0, 0}}, {{0, 0}}, {{0, 0}, 0, false, true}}, true},
      {"a wobble within the tap distance", {{{0, 0}, 0, true}, {{8, -6}}, {{8, -6}, 0, false, true}}, true},
      {"a drag", {{{0, 0}, 0, true}, {{60, 0}}, {{120, 0}, 0, false, true}}, false},
      {"a drag that comes back", {{{0, 0}, 0, true}, {{80, 0}}, {{0, 0}, 0, false, true}}, false},
      {"a pinch",
       {{{0, 0}, 0, true}, {{300, 0}, 1, true}, {{340, 0}, 1}, {{380, 0}, 1}, {{420, 0}, 1}, {{460, 0}, 1}, {{500, 0}, 1},
        {{540, 0}, 1}, {{540, 0}, 1, false, true}, {{0, 0}, 0, false, true}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene s(Town());
    ComfortSettings comfort;
    comfort.findOnRelease = true;
    s.gm.SetComfort(comfort);
    // Taken once, before any step, so the offsets stay fixed on the screen even if a drag or pinch
    // moves the view.
    const engine::Vec2 at = s.Screen(s.Point(0).node().position().xy());
    for (const Step& step : c.steps) {
      const engine::Vec2 p = at + step.offset;
      if (step.down) {
        engine::Input().FingerDown(step.finger, p);
      } else if (step.up) {
        engine::Input().FingerUp(step.finger, p);
      } else {
        engine::Input().FingerMove(step.finger, p);
      }
      s.env.engine.Frame();
      if (!step.up) {
        EXPECT_FALSE(s.Point(0).itemInfo.isFound) << "nothing is found while the finger is down";
      }
    }
    s.env.engine.Frame();
    EXPECT_EQ(s.Point(0).itemInfo.isFound, c.found);
    EXPECT_EQ(s.dm->CurrentProgress(), c.found ? 1 : 0);
    // The rejected touches must not turn into wrong taps either: a drag or a pinch that began on
    // an item costs nothing.
    EXPECT_EQ(s.core->countWrong, 0);
  }
}
