/*
 * Closes the introduction panel in several modes and checks that its wired action runs once and
 * the panel's node goes inactive. It also covers a close with nothing wired.
 */
#include "play/PanelFxShow.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/KeyValueStore.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

struct IntroScene {
  testing_support::EngineWithScene env;
  GameManager& gm = env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
  engine::Node& panelNode = env.root().AddChild("PanelFxShow");
  PanelFxShow& panel = panelNode.AddComponent<PanelFxShow>();
  explicit IntroScene(GameMode mode) {
    // The first frame runs before the mode is set, so the mode matters to the closing, not to the
    // panel's first frame.
    env.engine.Frame();
    gm.currentMode = mode;
  }
};

TEST(PanelFxShowTest, ClosingRunsTheWiredActionAndHidesThePanel) {
  for (GameMode mode : {GameMode::CLASSIC, GameMode::PAIR, GameMode::TIME}) {
    IntroScene s(mode);
    int completed = 0;
    s.panel.OnComplete = [&] { ++completed; };
    s.panel.EventClose();
    EXPECT_EQ(completed, 1) << ToString(mode);
    EXPECT_FALSE(s.panelNode.activeSelf()) << ToString(mode);
  }
}

TEST(PanelFxShowTest, WithoutAnActionOrATutorialPanelItStillCloses) {
  IntroScene s(GameMode::PAIR);
  // OnComplete is unset here, so closing must do without the call and still hide the panel.
  s.panel.EventClose();
  EXPECT_FALSE(s.panelNode.activeSelf());
  // The first-PAIR flag is only written when the tutorial panel was really shown.
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_1st_PAIR));
}

}  // namespace
