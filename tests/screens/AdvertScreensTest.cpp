// The advert parts of the play screen: the rewarded buttons' waiting look, and the capping
// notice that comes before a capping interstitial under the capping test switch.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "platform/FakeNetwork.h"
#include "play/LevelEvents.h"
#include "screens/CheckAdsReward.h"
#include "screens/HudFixture.h"
#include "screens/PanelCappingAds.h"

using testing_support::HudOptions;
using testing_support::HudScene;

namespace {

// Follows both pointers unchecked, so the button must be in the scene and still carry its
// CheckAdsReward.
CheckAdsReward& LookOf(HudScene& hud, const std::string& button) { return *hud.Find(button)->GetComponent<CheckAdsReward>(); }

// Empties the hint stock before the game starts, so that pressing btHint opens the offer with its
// advert button instead of spending a hint.
HudOptions NoHints() {
  HudOptions o;
  o.beforeGame = [] { engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, 0); };
  return o;
}

}  // namespace

TEST(CheckAdsReward, AnAdvertButtonWaitsHalfASecondThenFollowsTheConnection) {
  HudScene hud(NoHints());
  ASSERT_TRUE(hud.Press("btHint"));  // the offer opens
  CheckAdsReward& look = LookOf(hud, "ButtonOfferBoosterFreeAds");
  engine::Node& icon = *look.imgIconAds;
  EXPECT_FALSE(look.showsAvailable());
  // Still inside the half second of waiting; the second run of 0.3 brings the total to 0.6 and
  // passes it.
  hud.Run(0.3);
  EXPECT_FALSE(hud.Press("ButtonOfferBoosterFreeAds"));
  EXPECT_LT(icon.localRotation, 0) << "its advert icon turns clockwise";
  hud.Run(0.3);
  EXPECT_TRUE(look.showsAvailable());
  EXPECT_EQ(icon.localRotation, 0);

  engine::FakeNet()->online = false;
  // The look doesn't follow the connection at once, so just over a second is given for each change
  // to be noticed.
  hud.Run(1.1);
  EXPECT_FALSE(look.showsAvailable());
  const float turned = icon.localRotation;
  hud.Run(0.5);
  // Ninety degrees in half a second is 180 a second; three degrees are allowed because the turn
  // moves on frame by frame.
  EXPECT_NEAR(icon.localRotation - turned, -90, 3) << "a quarter turn in half a second";
  engine::FakeNet()->online = true;
  hud.Run(1.1);
  EXPECT_TRUE(look.showsAvailable());
  EXPECT_TRUE(hud.Press("ButtonOfferBoosterFreeAds"));
}

TEST(CheckAdsReward, MarketingCaptureKeepsTheButtonAvailableOfflineAndRemoveLeavesAPlainButton) {
  HudScene hud(NoHints());
  hud.scene().CreateRoot("AdsManager").AddComponent<AdsManager>().isMkt = true;
  ASSERT_TRUE(hud.Press("btHint"));
  engine::FakeNet()->online = false;
  // Long enough for both the opening wait and a later look at the connection, so the button stays
  // available because of isMkt and not because nothing was checked yet.
  hud.Run(1.2);
  CheckAdsReward& look = LookOf(hud, "ButtonOfferBoosterFreeAds");
  EXPECT_TRUE(look.showsAvailable());

  // Turning the flag off while still offline shows that it is read again as the game runs, not
  // once at the start.
  AdsManager::instance->isMkt = false;
  hud.Run(1.1);
  EXPECT_FALSE(look.showsAvailable());
  engine::Node& button = *hud.Find("ButtonOfferBoosterFreeAds");
  look.Remove();
  hud.Run(0.1);
  EXPECT_EQ(button.GetComponent<CheckAdsReward>(), nullptr);
  EXPECT_EQ(button.GetComponent<engine::FadeGroup>(), nullptr);
  EXPECT_TRUE(button.GetComponent<engine::Button>()->interactable);
  // The icon was turning a moment ago; taking the look off must also leave it upright.
  EXPECT_EQ(button.Find("imgAdvert")->localRotation, 0);
}

TEST(PanelCappingAds, TheNoticeSaysHowFarTheNextAreaOrTheMapsEndIs) {
  struct Case {
    int32_t levelNumber;
    int finds;
    int32_t countFound;
    std::string says;
  };
  // At level number 2 one find gives only general praise, while a second find switches to the
  // count of what is left.
  const Case cases[] = {
      {1, 1, 5, "Only 9 items left to be found to unlock next area."},
      {2, 1, 1, "You are doing great, keep going to find the remaining items!"},
      {2, 2, 2, "Only 4 items left to be found to complete map."},
  };
  for (const Case& c : cases) {
    HudOptions o;
    o.lvMapComplete = c.levelNumber;
    HudScene hud(o);
    hud.FindPoints(c.finds);
    // Set after the finds so that the row's value stands: the first row finds one point but counts
    // 5.
    hud.core().countFound = c.countFound;
    EXPECT_EQ(PanelCappingAds::Message(), c.says) << c.levelNumber << " " << c.finds;
  }
}

TEST(PanelCappingAds, UnderTheTestSwitchACappingStepOpensTheNoticeWhoseContinueAsksForTheAdvert) {
  HudOptions o;
  // The switch is set before the game starts, unlike the counters below, which are changed on the
  // running game.
  o.beforeGame = [] { GameManager::instance->isTestCappingVer = true; };
  HudScene hud(o);
  // A table with one entry and the position on it make the very next OnFound() a capping step.
  hud.core().limitFound = {1};
  hud.core().countFoundIndex = 0;
  hud.core().OnFound();
  ASSERT_TRUE(hud.Shown("PanelCappingAds"));
  EXPECT_EQ(hud.core().countFoundIndex, -1) << "the position moves on as for the advert itself";
  EXPECT_FALSE(hud.Find("txtMessage")->GetComponent<engine::Text>()->text.empty());
  // Without an orchestrator the interstitial is refused at once, and the notice goes.
  ASSERT_TRUE(hud.Press("btContinue"));
  EXPECT_FALSE(hud.Shown("PanelCappingAds"));
}
