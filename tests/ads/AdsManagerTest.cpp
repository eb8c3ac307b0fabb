// The orchestrator: its start, the automatic interstitial, the act capping, the tutorial gate,
// the challenges no interstitial interrupts, the home scene's refusals, marketing capture,
// each mode's capping, waiting for internet, the covers and the store's review.
#include <gtest/gtest.h>

#include <string>

#include "AdsFixture.h"
#include "ads/AppOpenAdsManager.h"
#include "platform/InAppReview.h"
#include "state/GameHelper.h"
#include "state/ProgressEvents.h"

using testing_support::AdsWorld;
using testing_support::AdsWorldOptions;
using engine::AdUnitKind;

namespace {

// Shows the waiting interstitial to its end: the advert closes as soon as it is up.
void WatchInterstitial(AdsWorld& w) {
  // No frame runs between the two answers, so no play time passes while the advert is up. An
  // interstitial must already have been asked for through the kit.
  w.kit->Displayed(AdUnitKind::Interstitial);
  w.kit->Hidden(AdUnitKind::Interstitial);
}

}  // namespace

// The launch is checked after AdsWorld's 0.1 seconds of start-up, before any level has run.
TEST(AdsManager, StartsItsTimersCountsTheLaunchAndPutsUpTheBanner) {
  AdsWorld w;
  EXPECT_TRUE(w.ads().canShowAds);
  EXPECT_TRUE(w.ads().canAds) << "the highlight tutorial is behind the player";
  EXPECT_EQ(w.ads().maxcapping, MyConst::FLOAT_MAX_CAPPING);
  EXPECT_GE(w.ads()._timeWatchAdsInter, w.ads().timeWatchAdsInter) << "it starts at the act capping";
  EXPECT_EQ(engine::Prefs().GetInt("FirstGame", 0), 1);
  EXPECT_EQ(engine::Prefs().GetInt("daysPlayed", -1), 0);
  EXPECT_EQ(engine::Prefs().GetInt("dayLastOpen", -1), GameHelper::GetDayNow());
  EXPECT_TRUE(w.kit->initialized);
  EXPECT_TRUE(w.kit->bannerShown) << "asked for before the kit was up, it shows once it is";
  EXPECT_TRUE(w.max().isBannerShowing);
  // One load of each kind: start-up asks once and does not repeat while the kit has not answered.
  EXPECT_EQ(w.kit->loads[AdUnitKind::Interstitial], 1);
  EXPECT_EQ(w.kit->loads[AdUnitKind::Rewarded], 1);
}

TEST(AdsManager, ALaunchOnALaterDayCountsOneMoreDayPlayed) {
  AdsWorldOptions o;
  o.author = [](GameManager&) {
    // Three days away still add only one day played: 4 becomes 5. These are written through author
    // because the orchestrator updates them as it starts.
    engine::Prefs().SetInt("dayLastOpen", GameHelper::GetDayNow() - 3);
    engine::Prefs().SetInt("daysPlayed", 4);
    engine::Prefs().SetInt("timeInstall", 1000);
  };
  AdsWorld w(o);
  EXPECT_EQ(w.ads().daysPlayed, 5);
  EXPECT_EQ(engine::Prefs().GetInt("daysPlayed", 0), 5);
  EXPECT_EQ(engine::Prefs().GetInt("timeInstall", 0), 1000) << "the install stays when it was";
  EXPECT_EQ(w.ads().timeLastOpen, GameHelper::CurrentTimeInSecond());
}

TEST(AdsManager, TheFirstOrchestratorOfTheRunWins) {
  AdsWorld w;
  AdsManager* first = &w.ads();
  // A second orchestrator in a later scene, as if the services were built twice. The frames after
  // it give its node time to be removed.
  engine::Node& again = w.engine.scenes().activeScene()->CreateRoot("AdsManager");
  again.AddComponent<AdsManager>();
  w.Frames(2);
  EXPECT_EQ(AdsManager::instance.get(), first);
  EXPECT_EQ(w.engine.scenes().activeScene()->FindRoot("AdsManager"), nullptr) << "the later one is gone";
}

TEST(AdsManager, TheAutomaticInterstitialComesAfter65SecondsOfCountedPlayInClassic) {
  AdsWorld w;
  w.Play();
  // Just under the 65-second threshold; the next 0.2 seconds carry the timer to about 65.1 and
  // over it.
  w.Run(64.9);
  EXPECT_TRUE(w.ads().canCapping);
  EXPECT_FALSE(w.Shown(w.ads().panelSmoothInter));
  w.Run(0.2);
  EXPECT_FALSE(w.ads().canCapping) << "the timer stops while the advert comes";
  EXPECT_TRUE(w.Shown(w.ads().panelSmoothInter)) << "the cover before it";
  // The cover stays up for about two seconds before the provider is asked to show, so tests run
  // 2.1 seconds before counting shows.
  w.Run(2.1);
  ASSERT_EQ(w.kit->shows.size(), 1u);
  EXPECT_EQ(w.kit->shows[0].placement, "maxcap");
  EXPECT_FALSE(w.Shown(w.ads().panelSmoothInter));
  WatchInterstitial(w);
  EXPECT_TRUE(w.ads().canCapping);
  EXPECT_LT(w.ads()._timeWatchAdsInter, 0.1f);
  EXPECT_EQ(w.Reports(AdReportKind::InterstitialDisplayed), 1);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_INTER_COUNT, 0), 1) << "the game manager counts it";

  // The next one is 65 seconds of play further.
  w.Run(64.5);
  EXPECT_EQ(w.kit->shows.size(), 1u);
}

TEST(AdsManager, TheActCappingRefusesAFoundCappingAt30SecondsAndShowsItAt55) {
  struct Case {
    double after;
    bool shown;
  };
  // The act capping is 50 seconds, so 30 is too early and 55 is enough. Both stay under 65, so an
  // automatic interstitial cannot be mistaken for the requested one.
  for (const Case c : {Case{30, false}, Case{55, true}}) {
    // A new world for each case, so timer, shows and preferences start over.
    AdsWorld w;
    w.Play();
    w.Run(c.after);
    bool finished = false;
    w.ads().ShowInterstitial("foundCapping", [&finished] { finished = true; });
    // A refusal finishes inside the call, so the game can go on at once; an accepted request must
    // not have finished yet.
    EXPECT_EQ(finished, !c.shown) << c.after;
    if (!c.shown) {
      // The tolerance allows for time advancing in whole frames.
      EXPECT_NEAR(w.ads()._timeWatchAdsInter, c.after, 0.05) << "a refusal keeps the timer";
    }
    w.Run(2.1);
    EXPECT_EQ(w.kit->ShowsOf(AdUnitKind::Interstitial), c.shown ? 1 : 0) << c.after;
    if (!c.shown) continue;
    EXPECT_EQ(w.kit->shows[0].placement, "foundCapping");
    WatchInterstitial(w);
    EXPECT_TRUE(finished) << "the request finishes when the advert closes";
  }
}

TEST(AdsManager, AfterARewardedPayoutFoundCappingIsRefusedUntilTheTimerClimbsBackFromMinus60) {
  AdsWorld w;
  w.Play();
  w.Run(55);
  bool rewarded = false;
  // The last argument is an empty callback, as this test follows only the reward.
  w.ads().ShowRewardedAd("HINT", [&rewarded] { rewarded = true; }, {});
  w.Run(2.1);
  w.kit->Displayed(AdUnitKind::Rewarded);
  w.kit->Reward();
  w.kit->Hidden(AdUnitKind::Rewarded);
  ASSERT_TRUE(rewarded);
  // The payout puts the timer below zero, which lengthens the wait for the next interstitial by 60
  // seconds.
  EXPECT_EQ(w.ads()._timeWatchAdsInter, -MyConst::FLOAT_EXTRA_CAPPING);

  w.kit->Loaded(AdUnitKind::Rewarded);
  // -60 + 109 = 49, one short of the act capping of 50; the two seconds further on bring it to 51.
  w.Run(109);  // 49 on the timer
  int finished = 0;
  w.ads().ShowInterstitial("foundCapping", [&finished] { ++finished; });
  EXPECT_EQ(finished, 1);
  w.Run(2);  // 51
  w.ads().ShowInterstitial("foundCapping", [&finished] { ++finished; });
  w.Run(2.1);
  EXPECT_EQ(w.kit->ShowsOf(AdUnitKind::Interstitial), 1);
}

TEST(AdsManager, BeforeTheHighlightTutorialNoInterstitialShowsAndEachRequestResetsTheTimer) {
  AdsWorldOptions o;
  o.tutorialsDone = false;
  AdsWorld w(o);
  // With the compass introduction marked done, only the highlight one is outstanding, and that
  // alone keeps canAds false.
  engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
  EXPECT_FALSE(w.ads().canAds);
  w.Play();
  w.Run(40);
  int finished = 0;
  w.ads().ShowInterstitial("foundCapping", [&finished] { ++finished; });
  EXPECT_EQ(finished, 1);
  // Unlike a refusal for coming too early, which keeps the timer, a refusal at the tutorial gate
  // sets it to zero.
  EXPECT_EQ(w.ads()._timeWatchAdsInter, 0);
  w.ads().ForceShowInterstitial("specialWin", [&finished] { ++finished; });
  w.Run(70);  // the automatic one is asked for, and refused
  EXPECT_EQ(w.kit->ShowsOf(AdUnitKind::Interstitial), 1) << "only the forced one: it passes the gate";
  EXPECT_EQ(w.kit->shows[0].placement, "specialWin");
  EXPECT_LT(w.ads()._timeWatchAdsInter, 1);

  // The highlight's end lets them run.
  WatchInterstitial(w);
  // The forced advert used up the loaded one, so another must be ready before the next request.
  w.kit->Loaded(AdUnitKind::Interstitial);
  w.ads().ActiveAds();
  // Set by hand instead of playing on: 55 is over the act capping of 50 and under the automatic
  // 65.
  w.ads()._timeWatchAdsInter = 55;
  w.ads().ShowInterstitial("foundCapping", {});
  w.Run(2.1);
  EXPECT_EQ(w.kit->ShowsOf(AdUnitKind::Interstitial), 2);
}

TEST(AdsManager, ChallengesPlayedOutShowNoInterstitialAndTheAutomaticOneLeavesCappingPaused) {
  for (GameMode mode : {GameMode::SPECIAL, GameMode::DARK, GameMode::EVENT_DAILY}) {
    AdsWorldOptions o;
    o.mode = mode;
    AdsWorld w(o);
    w.Play(mode);
    // The daily event uses the ordinary 65 seconds; special and dark levels use the level's 300
    // seconds less 40.
    const double due = mode == GameMode::EVENT_DAILY ? MyConst::FLOAT_MAX_CAPPING : 300 - 40;
    w.Run(due + 1);
    EXPECT_FALSE(w.ads().canCapping) << ToString(mode);
    bool finished = false;
    // The timer is past the act capping here, at 66 or 261 seconds against 50, so it is the
    // unfinished challenge that stops the advert, not the time.
    w.ads().ShowInterstitial("foundCapping", [&finished] { finished = true; });
    w.Run(30);
    EXPECT_EQ(w.kit->shows.size(), 0u) << ToString(mode);
    // Callers cannot count on the callback: here it is dropped, while refusals for time, for the
    // tutorial or in the home scene do run it.
    EXPECT_FALSE(finished) << "the request ends without finishing";
    EXPECT_FALSE(w.ads().canCapping) << "until a popup resumes it";

    // Won, the level's end may show one.
    w.level->isWin = true;
    w.ads().ShowInterstitial("foundCapping", [&finished] { finished = true; });
    w.Run(2.1);
    EXPECT_EQ(w.kit->ShowsOf(AdUnitKind::Interstitial), 1) << ToString(mode);
  }
}

TEST(AdsManager, RequestsFromTheHomeSceneAreRefusedAtOnce) {
  AdsWorld w;
  w.Play();
  // Sixty seconds is past the act capping, so the refusal that follows is due to the home scene
  // and not to the timer.
  w.Run(60);
  w.Home();
  bool finished = false;
  w.ads().ShowInterstitial("dailywin", [&finished] { finished = true; });
  // Checked before another frame runs: the callback came from within the call.
  EXPECT_TRUE(finished);
  EXPECT_EQ(w.ads()._timeWatchAdsInter, 0);
  w.Run(3);
  EXPECT_TRUE(w.kit->shows.empty());
}

TEST(AdsManager, MarketingCaptureGrantsEveryRewardAtOnceAndShowsNoAdvert) {
  AdsWorldOptions o;
  o.mkt = true;
  AdsWorld w(o);
  w.Play();
  EXPECT_FALSE(w.kit->bannerShown);
  // Well past 65 seconds, so an automatic interstitial would have come by now.
  w.Run(80);
  int rewarded = 0, finished = 0;
  w.ads().ShowRewardedAd("Booster_Highlight", [&rewarded] { ++rewarded; }, {});
  EXPECT_EQ(rewarded, 1) << "without an advert";
  w.ads().ShowInterstitial("foundCapping", [&finished] { ++finished; });
  // The forced request passes the tutorial gate but not this mode; it finishes without an advert
  // like the other.
  w.ads().ForceShowInterstitial("specialWin", [&finished] { ++finished; });
  EXPECT_EQ(finished, 2);
  w.Run(3);
  EXPECT_TRUE(w.kit->shows.empty());
}

TEST(AdsManager, EachModeTakesItsOwnCappingAtLevelStart) {
  struct Case {
    GameMode mode;
    bool testDailyAds;
    float maxcapping, act;
  };
  // Each row gives the mode, the test flag, the automatic threshold and the act capping, in
  // seconds. The test flag shortens only the DAILY row that sets it, from 50 and 50 to 20 and 15.
  const Case cases[] = {
      {GameMode::CLASSIC, false, 65, 50}, {GameMode::TIME, false, 65, 50},    {GameMode::EVENT_DAILY, false, 65, 50},
      {GameMode::DAILY, false, 50, 50},   {GameMode::DAILY, true, 20, 15},    {GameMode::SPECIAL, false, 260, 50},
      {GameMode::DARK, false, 260, 50},   {GameMode::PAIR, false, 110, 80},
  };
  // One world serves all rows, so each update must fully replace the values the row before it
  // left.
  AdsWorld w;
  for (const Case& c : cases) {
    w.gm().currentMode = c.mode;
    w.gm().isTestDailyAds = c.testDailyAds;
    // Pair levels have a call of their own; the default one is used for the other modes in the
    // table.
    if (c.mode == GameMode::PAIR) {
      w.ads().UpdatePairCapping();
    } else {
      w.ads().UpdateDefaultCapping();
    }
    EXPECT_EQ(w.ads().maxcapping, c.maxcapping) << ToString(c.mode) << c.testDailyAds;
    EXPECT_EQ(w.ads().timeWatchAdsInter, c.act) << ToString(c.mode) << c.testDailyAds;
  }
  // Far enough into a long map, the progress store says so.
  engine::Announce(CappingUnlockReached{});
  EXPECT_EQ(w.ads().maxcapping, MyConst::FLOAT_MAX_CAPPING + 10);
}

TEST(AdsManager, WithAutomaticInterstitialsOffTheTimerStopsAtItsThreshold) {
  AdsWorld w;
  w.Play();
  w.ads().DisableAutoAds();
  w.Run(70);
  EXPECT_FALSE(w.ads().canCapping);
  EXPECT_TRUE(w.kit->shows.empty());
  // The timer is left where it stopped, past 65, and not reset; turning the automatic adverts on
  // again is what zeroes it, so no advert is due at once.
  EXPECT_GT(w.ads()._timeWatchAdsInter, w.ads().maxcapping);
  w.ads().EnableAutoAds();
  EXPECT_EQ(w.ads()._timeWatchAdsInter, 0);
}

TEST(AdsManager, WithoutInternetTheAutomaticInterstitialWaitsBehindItsOverlay) {
  AdsWorld w;
  w.Play();
  w.Run(60);
  // Offline five seconds before the threshold, so the timer reaches 65 with no connection and the
  // overlay comes up in place of the advert.
  engine::FakeNet()->online = false;
  w.Run(6);
  EXPECT_TRUE(w.Shown(w.ads().panelCheckInternet));
  EXPECT_FALSE(w.ads().canCapping);
  w.Run(5);
  EXPECT_TRUE(w.Shown(w.ads().panelCheckInternet)) << "play stays blocked";
  EXPECT_TRUE(w.kit->shows.empty());

  engine::FakeNet()->online = true;
  w.Frames(2);
  EXPECT_FALSE(w.Shown(w.ads().panelCheckInternet));
  // The usual two seconds of cover, with a little over for the timer to run again and pass its
  // check.
  w.Run(2.2);
  ASSERT_EQ(w.kit->shows.size(), 1u) << "the timer is still past its threshold: the advert follows";
  EXPECT_EQ(w.kit->shows[0].placement, "maxcap");
}

TEST(AdsManager, PauseAndResumeAreLoggedAndAResumeRestartsTheLevelsFindCount) {
  AdsWorld w;
  // Clears the start-up lines, so the matches below can only come from the calls made here.
  engine::Log::TakeCaptured();
  // Start-up may have announced resumes of its own, so the test compares against this count
  // instead of zero.
  const int before = w.resumes;
  w.ads().PauseCapping();
  // The suffix is the value of canCapping after the call: False once paused, True once resumed.
  EXPECT_TRUE(w.Logged("pause capping_False"));
  w.ads().ResumeCapping();
  EXPECT_TRUE(w.Logged("resume capping_True"));
  EXPECT_EQ(w.resumes, before + 1);
}

TEST(AdsManager, TheCoversAndTheBlockerComeDownOnTheirOwnTime) {
  AdsWorld w;
  w.Play();
  AdsManager& ads = w.ads();
  ads.BlockControl();
  EXPECT_TRUE(w.Shown(ads.panelBlockControl));
  // The plain blocker lifts by itself within about half a second; the hard one below has no time
  // limit and waits for UnlockControl.
  w.Run(0.55);
  EXPECT_FALSE(w.Shown(ads.panelBlockControl));

  ads.HardBlockControl();
  w.Run(5);
  EXPECT_TRUE(w.Shown(ads.panelBlockControl)) << "until released";
  ads.UnlockControl();
  EXPECT_FALSE(w.Shown(ads.panelBlockControl));

  // Three covers start together and are checked as they end: the interstitial one by 1.1 seconds,
  // the resume one by 1.6, the toast by 2.6.
  ads.SmoothResume();
  ads.SmoothInter(1.f);
  ads.ShowAdsToast();
  w.Run(1.1);
  EXPECT_FALSE(w.Shown(ads.panelSmoothInter));
  EXPECT_TRUE(w.Shown(ads.smoothResume));
  // The cover lasted 1 second of the 1.1 that ran, so only about 0.1 is on the timer since the
  // reset.
  EXPECT_LT(ads._timeWatchAdsInter, 0.2f) << "the cover's end reset the timer";
  w.Run(0.5);
  EXPECT_FALSE(w.Shown(ads.smoothResume));
  w.Run(1);
  EXPECT_FALSE(w.Shown(ads.adsToast));

  // The pre-advert cover of a kind shows only when an advert of that kind is ready.
  w.kit->ready[AdUnitKind::Rewarded] = false;
  ads.SmoothInter(true);
  EXPECT_FALSE(w.Shown(ads.panelSmoothInter));
  ads.SmoothInter(false);
  EXPECT_TRUE(w.Shown(ads.panelSmoothInter));
  w.Run(3.2);
  EXPECT_FALSE(w.Shown(ads.panelSmoothInter));

  w.Home();
  ads.SmoothInter(1.f);
  EXPECT_FALSE(w.Shown(ads.panelSmoothInter)) << "not over the home screen";
}

TEST(AdsManager, TheStoresReviewIsAskedAtTheEndOfACompassOnlyWhileInterstitialsAreOff) {
  struct Case {
    bool canAds, storeRefuses;
    int requests, launches;
  };
  // With interstitials on, nothing is asked; with them off, a request leads to a launch; if the
  // store refuses the request, no launch follows.
  for (const Case c : {Case{true, false, 0, 0}, Case{false, false, 1, 1}, Case{false, true, 1, 0}}) {
    AdsWorld w;
    engine::LocalReview& review = *engine::LocalReviewClient();
    // Set before the rating is asked for, so the very first request meets the refusal.
    review.failRequests = c.storeRefuses;
    w.ads().canAds = c.canAds;
    w.ads().ActiveRateApp();
    // The request and the launch are given a few frames, since the store's answer need not come
    // within the call.
    w.Frames(4);
    EXPECT_EQ(review.requests, c.requests) << c.canAds << c.storeRefuses;
    EXPECT_EQ(review.launches, c.launches) << c.canAds << c.storeRefuses;
  }
}

TEST(AdsManager, TheAppOpenBlockDropsAnyWaitingAppOpenAdvert) {
  AdsWorld w;
  w.ads().ShowAOA();
  EXPECT_TRUE(w.Shown(w.ads().panelBlockControl));
  // The margin of 0.1 seconds takes the clock past the end of the block, when the blocker comes
  // down and the app-open object is marked dropped.
  w.Run(AdsManager::kAppOpenBlockSeconds + 0.1);
  EXPECT_FALSE(w.Shown(w.ads().panelBlockControl));
  EXPECT_TRUE(AppOpenAdsManager::instance->isDropped);
}
