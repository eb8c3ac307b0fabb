// The map aids on the in-game screen as BuildInGameScreen makes it: the menu's stored
// switches and their defaults, the mini-map's drag, and the looked-at grid going with the
// map's progress when a win clears it.
#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "platform/ui/RectTransform.h"
#include "screens/ingame/MiniMap.h"
#include "state/MyConst.h"

namespace {

using testing_support::HudOptions;
using testing_support::HudScene;

TEST(MapAids, TheTintAndTheDotsStartOffTheMiniMapOnAndEachSwitchIsStored) {
  HudScene s;
  s.Run(0.1);
  EXPECT_FALSE(s.Shown("LookedTint"));
  EXPECT_TRUE(s.Shown("MiniMap"));
  EXPECT_FALSE(s.Shown("panelMore"));
  ASSERT_TRUE(s.Press("btMore"));
  EXPECT_TRUE(s.Shown("panelMore"));
  auto label = [&](const char* button) { return s.Find(button)->Find("Label")->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(label("btLookedTint"), "Unseen parts: Off");
  EXPECT_EQ(label("btMiniMap"), "Mini-map: On");
  EXPECT_EQ(label("btMiniMapDots"), "Found dots: Off");

  struct Case {
    const char* button;
    const std::string* key;
    const char* shown;  // the node the switch shows or hides
    bool on;            // after the press
  };
  for (const Case c : {Case{"btLookedTint", &MyConst::KEY_LOOKED_TINT, "LookedTint", true},
                       Case{"btMiniMap", &MyConst::KEY_MINI_MAP, "MiniMap", false},
                       Case{"btMiniMap", &MyConst::KEY_MINI_MAP, "MiniMap", true},
                       Case{"btLookedTint", &MyConst::KEY_LOOKED_TINT, "LookedTint", false}}) {
    ASSERT_TRUE(s.Press(c.button)) << c.button;
    EXPECT_EQ(s.engine.store().GetInt(*c.key, -1), c.on ? 1 : 0) << c.button;
    EXPECT_EQ(s.Shown(c.shown), c.on) << c.button;
  }
  ASSERT_TRUE(s.Press("btMiniMapDots"));
  EXPECT_TRUE(s.Find("miniMapView")->GetComponent<MiniMap>()->showDots);
  EXPECT_EQ(label("btMiniMapDots"), "Found dots: On");
  // A tap beside the list closes the menu.
  ASSERT_TRUE(s.Press("panelMore"));
  EXPECT_FALSE(s.Shown("panelMore"));
}

TEST(MapAids, AFingerOnTheMiniMapMovesTheViewThereAndIsNoTapOnTheMap) {
  HudScene s;
  s.Run(0.1);
  const engine::Rect box = s.Find("miniMapView")->GetComponent<engine::RectTransform>()->screenRect();
  // The test map's backdrop is 100 × 100 around the origin, and no rectangle limits the view.
  const engine::Rect drawn = MiniMap::Fit({-50, -50, 100, 100}, box);
  ASSERT_GT(drawn.width, 0);
  const engine::Vec2 at{drawn.x + drawn.width / 4, drawn.y + drawn.height * 3 / 4};
  engine::Input().FingerDown(0, at);
  s.Run(0.05);
  engine::Input().FingerUp(0, at);
  s.Run(0.05);
  const engine::Vec3 p = engine::Camera::main()->node().position();
  EXPECT_NEAR(p.x, -25, 0.5f);
  EXPECT_NEAR(p.y, 25, 0.5f);
  EXPECT_EQ(s.core().countWrong, 0);
}

TEST(MapAids, TheLookedAtGridIsStoredWithAFindAndGoesWithTheWin) {
  HudScene s;
  s.Run(0.1);
  const std::string key = s.data().currentLevel + MyConst::LEVEL_LOOKED;
  ASSERT_FALSE(s.data().looked.empty());
  s.data().looked.Record({-5, -5, 10, 10}, 2);
  EXPECT_FALSE(s.engine.store().HasKey(key)) << "not every frame: with the progress";
  s.FindPoints(1);
  ASSERT_TRUE(s.engine.store().HasKey(key));
  EXPECT_EQ(s.engine.store().GetString(key), s.data().looked.Encode());
  s.FindPoints(5);
  s.Run(3);
  ASSERT_TRUE(s.core().isWin);
  EXPECT_FALSE(s.engine.store().HasKey(s.data().currentLevel));
  EXPECT_FALSE(s.engine.store().HasKey(key));
  // Leaving the cleared map writes nothing back.
  s.engine.scenes().LoadScene(MyConst::SCENE_HOME);
  s.Run(0.2);
  EXPECT_FALSE(s.engine.store().HasKey(key));
}

}  // namespace
