/*
 * Checks that a node carrying ManageShow takes both canvas groups of the play screen to alpha 0
 * while it is active, first with a bare overlay that also gives them back, then with win and time
 * popups already built into the screen.
 */
#include "screens/ManageShow.h"

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "platform/ui/FadeGroup.h"

namespace {

TEST(ManageShow, AnOverlayHidesBothHalvesOfTheScreenWhileItIsUp) {
  testing_support::HudScene hud;
  engine::Node& overlay = hud.scene().CreateRoot("overlay");
  // Inactive before the component goes on, so the alpha of 1 asserted next is the untouched state
  // and the later activation is what hides the halves.
  overlay.SetActive(false);
  overlay.AddComponent<ManageShow>();
  ASSERT_FLOAT_EQ(hud.ui().tutorials()->refs.cvTop->alpha, 1);
  overlay.SetActive(true);
  EXPECT_FLOAT_EQ(hud.ui().tutorials()->refs.cvTop->alpha, 0);
  EXPECT_FLOAT_EQ(hud.ui().tutorials()->refs.cvBot->alpha, 0);
  overlay.SetActive(false);
  EXPECT_FLOAT_EQ(hud.ui().tutorials()->refs.cvTop->alpha, 1);
  EXPECT_FLOAT_EQ(hud.ui().tutorials()->refs.cvBot->alpha, 1);
}

TEST(ManageShow, TheWinPopupsTakeTheWholeScreen) {
  for (const char* popup : {"popupWin", "panelWinClassicLv1", "panelWinClassicLv2", "popupTime", "popupPairWin"}) {
    // A new scene per popup, so one left open cannot hide the halves for the next.
    testing_support::HudScene hud;
    engine::Node* node = hud.Find(popup);
    ASSERT_NE(node, nullptr) << popup;
    node->SetActive(true);
    EXPECT_FLOAT_EQ(hud.ui().tutorials()->refs.cvTop->alpha, 0) << popup;
    EXPECT_FLOAT_EQ(hud.ui().tutorials()->refs.cvBot->alpha, 0) << popup;
  }
}

}  // namespace
