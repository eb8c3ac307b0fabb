// The chest button and panel on the play screen, on a cycle of a wood, a bronze and a silver
// chest. The scene has no advert orchestrator: every rewarded request fails.
#include "screens/PanelChest.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/FakeNetwork.h"
#include "screens/ButtonChest.h"
#include "screens/CheckAdsReward.h"
#include "screens/HudFixture.h"
#include "screens/ItemReward.h"
#include "state/GameHelper.h"

namespace {

// The device has a connection, but no request gets an answer.
void NothingAnswers(bool on) {
  using Endpoint = engine::FakeNetwork::Endpoint;
  for (Endpoint e : {Endpoint::WebSite, Endpoint::WorldTime, Endpoint::Probe}) engine::FakeNet()->SetFailing(e, on);
}

using testing_support::HudScene;

// A play screen whose chest state is replaced once the scene stands. The button was set up from
// the earlier data, so the constructor sets it up again as its last step.
struct ChestHud {
  HudScene hud;
  explicit ChestHud(int32_t chest, bool full = true) {
    DataManager& dm = hud.data();
    dm.allChestInfos = {ChestInfo{"emoji:1f9f0", ChestType::WOOD, 10, {{Booster::HINT, 1}}},
                        ChestInfo{"emoji:1f9f0", ChestType::CU, 20, {{Booster::COMPASS, 1}}},
                        ChestInfo{"emoji:1f9f0", ChestType::SILVER, 30,
                                  {{Booster::HINT, 2}, {Booster::COMPASS, 1}, {Booster::HOUR, 1}}}};
    // An index into the list above: 0 is wood, 1 bronze, 2 silver.
    dm.currentChest = chest;
    // The index must be set first, because CurrentChest() follows it. Full means progress equal to
    // the chest's own rank, so 30 for chest 2; otherwise the chest starts at 0.
    dm.chestProgress = full ? dm.CurrentChest().chestRank : 0;
    // Uneven starting counts make a payout readable: the silver chest takes hints from 1 to 3 and
    // compasses from 0 to 1.
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, 1);
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_COMPASS, 0);
    hud.ui().SetupButtonChest(dm.CurrentChest());
  }
  PanelChest& panel() { return *hud.ui().chests()->refs.panelChest; }
  ButtonChest& button() { return *hud.ui().chests()->refs.btChest; }
  // A key that was never written counts as 0, which is how the hour booster starts here.
  int Count(const std::string& key) { return engine::Prefs().GetInt(key, 0); }
};

TEST(PanelChest, AFullSilverChestIsLockedUntilAnAdvertAndAFailedAdvertClosesThePanel) {
  ChestHud c(2);
  EXPECT_EQ(c.hud.TextOf(c.button().txtChestProgress), "Open");
  EXPECT_TRUE(c.button().attentionPlaying());
  ASSERT_TRUE(c.hud.Press("btChest"));
  EXPECT_TRUE(c.hud.Shown("panelChest"));
  EXPECT_TRUE(c.hud.Shown("buttonOpenChest"));
  EXPECT_FALSE(c.hud.Shown("buttonNormalClaim"));
  // While the chest is locked the reward rows are there but fully transparent.
  EXPECT_EQ(c.panel().cgRewardContainer->alpha, 0);

  // Press returns false for a button that cannot be pressed yet. The advert check enables it on
  // its first step, so the test runs just over one kStepSeconds before trying again.
  EXPECT_FALSE(c.hud.Press("buttonOpenChest")) << "an advert button waits for its first look";
  c.hud.Run(CheckAdsReward::kStepSeconds + 0.1);
  ASSERT_TRUE(c.hud.Press("buttonOpenChest"));
  EXPECT_FALSE(c.hud.Shown("panelChest")) << "the advert failed: the chest stays locked";
  EXPECT_EQ(c.Count(MyConst::KEY_BOOTSTER_HINT), 1);
  // The unlock key is written by a watched advert; its absence and the unchanged index show that
  // the failure left the chest as it was, full and locked.
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_UNLOCK_CHEST));
  EXPECT_EQ(c.hud.data().currentChest, 2);
}

TEST(PanelChest, AnUnlockedChestShowsItsRewardsInOrderAndItsClaimFliesThenPaysAndClosesTheCycle) {
  ChestHud c(2);
  engine::Prefs().SetString(MyConst::KEY_UNLOCK_CHEST, "opened");  // as after a restart
  ASSERT_TRUE(c.hud.Press("btChest"));
  EXPECT_FALSE(c.hud.Shown("buttonOpenChest"));
  ASSERT_TRUE(c.hud.Shown("buttonNormalClaim"));
  engine::Node& rows = *c.panel().rewardContainer;
  ASSERT_EQ(rows.childCount(), 3u);
  // The rows keep the order of the chest's reward list: row 0 is the hints (2), row 2 the hour
  // booster (1).
  EXPECT_EQ(rows.child(0).GetComponent<ItemReward>()->txtReward->text, "2");
  EXPECT_EQ(rows.child(2).GetComponent<ItemReward>()->txtReward->text, "1");

  ASSERT_TRUE(c.hud.Press("buttonNormalClaim"));
  // At 0.4 s the picture is still on its way, so the panel is already invisible and dead to touch
  // but nothing is paid and the unlock is kept. The 0.6 s below bring it to 1 s, past the landing.
  c.hud.Run(0.4);
  EXPECT_EQ(c.panel().cg->alpha, 0) << "out of the way while the picture flies";
  EXPECT_FALSE(c.panel().cg->interactable);
  EXPECT_TRUE(c.hud.Shown("imgBoosterReward"));
  EXPECT_EQ(c.Count(MyConst::KEY_BOOTSTER_HINT), 1) << "paid when it lands";
  EXPECT_TRUE(engine::Prefs().HasKey(MyConst::KEY_UNLOCK_CHEST));

  c.hud.Run(0.6);
  EXPECT_FALSE(c.hud.Shown("imgBoosterReward"));
  EXPECT_FALSE(c.hud.Shown("panelChest"));
  // The starting hint plus the two from the chest; compass and hour go from 0 to 1.
  EXPECT_EQ(c.Count(MyConst::KEY_BOOTSTER_HINT), 3);
  EXPECT_EQ(c.Count(MyConst::KEY_BOOTSTER_COMPASS), 1);
  EXPECT_EQ(c.Count(MyConst::KEY_BOOTSTER_HOUR), 1);
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_UNLOCK_CHEST));
  EXPECT_EQ(c.hud.TextOf(c.hud.ui().boosters()->refs.txtHintCount), "3");

  // The last chest: the cycle closes for a day, and the button counts it down.
  EXPECT_EQ(c.hud.data().currentChest, 0);
  // Just over a second lets the button's countdown tick. The text may be one or two seconds into
  // the day by then, hence the two accepted values.
  c.hud.Run(1.1);
  EXPECT_FALSE(c.button().node().GetComponent<engine::Button>()->interactable);
  const std::string left = c.hud.TextOf(c.button().txtChestProgress);
  EXPECT_TRUE(left == "23:59:59" || left == "23:59:58") << left;
  // A full day of 86,400 seconds ends the wait, and the button is back on the wood chest with
  // nothing of its 10 collected.
  c.hud.engine.clock().AdvanceDeviceClock(86'400);
  c.hud.Run(1.1);
  EXPECT_EQ(c.hud.TextOf(c.button().txtChestProgress), "0/10");
}

TEST(PanelChest, ADoubledClaimOfflineGrantsNothingAndKeepsTheUnlockAndAFailedAdvertStillPaysOnce) {
  ChestHud c(2);
  engine::Prefs().SetString(MyConst::KEY_UNLOCK_CHEST, "opened");
  ASSERT_TRUE(c.hud.Press("btChest"));
  // The doubled claim is an advert button too and needs the same first check before it can be
  // pressed.
  c.hud.Run(CheckAdsReward::kStepSeconds + 0.1);
  // Connected, but nothing answers: the probe finds no internet.
  NothingAnswers(true);
  ASSERT_TRUE(c.hud.Press("buttonX2Claim"));
  // Time for the probe to fail and the no-internet panel to come up. That panel has to be closed
  // before the chest can be tried again.
  c.hud.Run(1.5);
  EXPECT_TRUE(c.hud.Shown("panelNoInternet"));
  EXPECT_EQ(c.Count(MyConst::KEY_BOOTSTER_HINT), 1);
  EXPECT_TRUE(engine::Prefs().HasKey(MyConst::KEY_UNLOCK_CHEST)) << "the watched unlock is not lost";
  ASSERT_TRUE(c.hud.Press("btCloseNoInternet"));

  NothingAnswers(false);
  ASSERT_TRUE(c.hud.Press("buttonX2Claim"));
  c.hud.Run(1.5);
  // The silver chest adds 2 hints to the 1 held. A doubled payout would have shown 1 + 4 = 5.
  EXPECT_EQ(c.Count(MyConst::KEY_BOOTSTER_HINT), 3) << "once: the advert failed";
  EXPECT_EQ(c.panel().lastPayouts(), 1);
  EXPECT_FALSE(engine::Prefs().HasKey(MyConst::KEY_UNLOCK_CHEST));
}

TEST(PanelChest, AWoodChestNeedsNoUnlockAndAChestNotFullCannotBeOpened) {
  {
    ChestHud c(0);
    ASSERT_TRUE(c.hud.Press("btChest"));
    EXPECT_TRUE(c.hud.Shown("buttonNormalClaim"));
    EXPECT_FALSE(c.hud.Shown("buttonOpenChest"));
    // With no lock in the way the rewards are visible from the start.
    EXPECT_EQ(c.panel().cgRewardContainer->alpha, 1);
  }
  {
    ChestHud c(1, /*full=*/false);
    EXPECT_EQ(c.hud.TextOf(c.button().txtChestProgress), "0/20");
    // With progress at 0 of 20 the button refuses the press itself, so the panel never gets the
    // chance to open.
    EXPECT_FALSE(c.hud.Press("btChest"));
    EXPECT_FALSE(c.hud.Shown("panelChest"));
  }
}

TEST(PanelChest, FindsFillTheButtonAsTheyCount) {
  ChestHud c(0, /*full=*/false);
  // Four finds against the wood chest's rank of 10 give the label 4/10 and a fill of 0.4.
  c.hud.FindPoints(4);
  EXPECT_EQ(c.hud.TextOf(c.button().txtChestProgress), "4/10");
  EXPECT_FLOAT_EQ(c.button().imgProgress->fillAmount, 0.4f);
}

}  // namespace
