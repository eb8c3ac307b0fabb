// The adapter: back-off, requests replaced, callbacks out of order, adverts not loaded or
// failing to show, the loads' connection rule, impressions and revenue, banner and consent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AdsFixture.h"

using testing_support::AdsWorld;
using testing_support::AdsWorldOptions;
using engine::AdUnitKind;

namespace {

// Counts how often each of a request's two actions ran. The returned functions capture the address
// of this object, so it must stay in place, uncopied, while a request can still call them.
struct Outcome {
  int finished = 0, failed = 0;
  std::function<void()> Finish() {
    return [this] { ++finished; };
  }
  std::function<void()> Fail() {
    return [this] { ++failed; };
  }
};

// A rewarded request that has waited out its cover and shows.
void AskRewarded(AdsWorld& w, Outcome& o, const std::string& placement = "HINT") {
  w.ads().ShowRewardedAd(placement, o.Finish(), o.Fail());
  // The kit is asked to show once the cover's wait is over; 2.1 seconds is just past it, so a
  // caller may report Displayed straight afterwards.
  w.Run(2.1);
}

}  // namespace

namespace {

// The retry after a failure, in seconds, as the kit sees the next load come.
double RetryAfterAFailure(AdsWorld& w) {
  // A reference, not a copy: the list grows during the run below, and the last entry is read from
  // it afterwards.
  auto& times = w.kit->loadTimes;
  const std::size_t before = times.size();
  w.kit->LoadFailed(AdUnitKind::Interstitial);
  const double at = w.engine.clock().time();
  // Longer than the longest wait of 16 seconds, so the retry falls inside this run whatever the
  // attempt.
  w.Run(17);
  // No load, or more than one, gives -1, which matches none of the expected waits.
  if (times.size() != before + 1) return -1;
  // Rounding to a tenth hides the frame the load fell on: 2.016 becomes 20.16, then 20, then 2.0,
  // so callers can compare exactly.
  return std::round((times.back() - at) * 10) / 10;
}

}  // namespace

TEST(MaxManager, ThreeFailedLoadsRetryAfter2And4And8SecondsAndASuccessStartsTheSeriesAgain) {
  AdsWorld w;
  EXPECT_EQ(RetryAfterAFailure(w), 2);
  EXPECT_EQ(RetryAfterAFailure(w), 4);
  EXPECT_EQ(RetryAfterAFailure(w), 8);
  // Three failures in a row leave the count at 3, in step with the last wait: 2 to the power 3 is
  // 8 seconds.
  EXPECT_EQ(w.max().interstitialRetryAttempt, 3);
  w.kit->Loaded(AdUnitKind::Interstitial);
  EXPECT_EQ(w.max().interstitialRetryAttempt, 0);

  // Shown and closed, it loads again; that load failing waits 2 s once more.
  w.Play();
  // With the timer at 55 the request goes through to a show. Without a show under way, the
  // Displayed and Hidden below would change nothing and no new load would follow.
  w.ads()._timeWatchAdsInter = 55;
  w.ads().ShowInterstitial("foundCapping", {});
  w.Run(2.1);
  w.kit->Displayed(AdUnitKind::Interstitial);
  w.kit->Hidden(AdUnitKind::Interstitial);
  EXPECT_EQ(RetryAfterAFailure(w), 2);
}

TEST(MaxManager, TheBackOffStaysAtSixteenSeconds) {
  AdsWorld w;
  std::vector<double> waits;
  for (int i = 0; i < 6; ++i) waits.push_back(RetryAfterAFailure(w));
  // Plain doubling would give 32 and 64 for the last two. A wait that long would also outlast the
  // helper's 17 seconds and come back as -1.
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 16, 16}));
}

TEST(MaxManager, LoadsWaitForAConnection) {
  AdsWorld w;
  engine::FakeNet()->online = false;
  w.kit->LoadFailed(AdUnitKind::Interstitial);
  // Five seconds covers the first retry, due after 2, so the retry's moment passes while the
  // connection is down. The one load counted is the one made when the world started.
  w.Run(5);
  EXPECT_EQ(w.kit->loads[AdUnitKind::Interstitial], 1) << "no load without a connection";
  engine::FakeNet()->online = true;
  w.max().LoadInterstitial();
  EXPECT_EQ(w.kit->loads[AdUnitKind::Interstitial], 2);
}

TEST(MaxManager, ARewardedAdvertClosedEarlyRunsOnlyItsFailure) {
  AdsWorld w;
  w.Play();
  Outcome o;
  AskRewarded(w, o);
  ASSERT_EQ(w.kit->ShowsOf(AdUnitKind::Rewarded), 1);
  w.kit->Displayed(AdUnitKind::Rewarded);
  // The close decides the outcome: no reward was reported before it, so the failure action runs
  // here.
  w.kit->Hidden(AdUnitKind::Rewarded);
  EXPECT_EQ(o.finished, 0);
  EXPECT_EQ(o.failed, 1);
  // The early close must not leave the timer at minus the extra capping.
  EXPECT_NE(w.ads()._timeWatchAdsInter, -MyConst::FLOAT_EXTRA_CAPPING);
  // A reward reported after the close pays nothing.
  w.kit->Reward();
  // A second close after the late reward. If that reward had been remembered, this is where it
  // would be paid.
  w.kit->Hidden(AdUnitKind::Rewarded);
  EXPECT_EQ(o.finished, 0);
  EXPECT_EQ(o.failed, 1);
}

TEST(MaxManager, TheRewardIsPaidOnceWhenTheAdvertClosesAfterReportingIt) {
  AdsWorld w;
  w.Play();
  Outcome o;
  AskRewarded(w, o, "open chest");
  w.kit->Displayed(AdUnitKind::Rewarded);
  // Reporting the reward pays nothing yet; it settles which action the close will run. The repeat
  // must not add a second payment.
  w.kit->Reward();
  w.kit->Reward();
  EXPECT_EQ(o.finished, 0) << "not before the close";
  w.kit->Hidden(AdUnitKind::Rewarded);
  w.kit->Hidden(AdUnitKind::Rewarded);
  // A whole display and close without a new request: the old actions and the old reward must be
  // gone by now.
  w.kit->Displayed(AdUnitKind::Rewarded);
  w.kit->Hidden(AdUnitKind::Rewarded);
  EXPECT_EQ(o.finished, 1);
  EXPECT_EQ(o.failed, 0);
  EXPECT_EQ(w.Reports(AdReportKind::RewardedCompleted), 1);
  // One load from the start and one after the first close; the two further closes add none.
  EXPECT_EQ(w.kit->loads[AdUnitKind::Rewarded], 2) << "a new one loads after the close";
}

TEST(MaxManager, OfTwoRewardedRequestsInARowTheFirstsActionsNeverRun) {
  // The second comes while the first waits out its cover, then while the first shows.
  for (bool whileShowing : {false, true}) {
    // A fresh world for each pass, so shows and outcomes count from zero.
    AdsWorld w;
    w.Play();
    Outcome first, second;
    w.ads().ShowRewardedAd("HINT", first.Finish(), first.Fail());
    // The extra run takes the first request past its cover, so the second one arrives while an
    // advert is up.
    if (whileShowing) w.Run(2.1);
    w.ads().ShowRewardedAd("COMPASS", second.Finish(), second.Fail());
    w.Run(2.1);
    ASSERT_EQ(w.kit->ShowsOf(AdUnitKind::Rewarded), 1) << whileShowing;
    w.kit->Displayed(AdUnitKind::Rewarded);
    w.kit->Reward();
    w.kit->Hidden(AdUnitKind::Rewarded);
    // Replaced actions are dropped, not failed. In the showing case the reward and close belong to
    // the first advert, yet they pay neither request.
    EXPECT_EQ(first.finished + first.failed, 0) << whileShowing;
    if (whileShowing) {
      EXPECT_EQ(second.failed, 1) << "nothing else was ready for it";
      EXPECT_EQ(second.finished, 0);
    } else {
      // The single show carries the later placement, so the second request took over the waiting
      // cover and did not queue behind it.
      EXPECT_EQ(w.kit->shows[0].placement, "COMPASS");
      EXPECT_EQ(second.finished, 1);
    }
  }
}

TEST(MaxManager, CallbacksWithNothingUnderWayChangeNothing) {
  AdsWorld w;
  w.Play();
  // Starting the world and the play may already have resumed something, so the check below
  // compares with this count instead of zero.
  const int resumes = w.resumes;
  w.kit->Hidden(AdUnitKind::Interstitial);
  w.kit->Displayed(AdUnitKind::Interstitial);
  w.kit->DisplayFailed(AdUnitKind::Interstitial);
  w.kit->Hidden(AdUnitKind::Rewarded);
  w.kit->Reward();
  w.kit->DisplayFailed(AdUnitKind::Rewarded);
  w.kit->Loaded(AdUnitKind::Interstitial);  // no load is under way
  EXPECT_EQ(w.resumes, resumes);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_INTER_COUNT, 0), 0);
  EXPECT_EQ(w.Reports(AdReportKind::InterstitialDisplayed), 0);
  EXPECT_EQ(w.Reports(AdReportKind::RewardedCompleted), 0);
  // Still the load from the start: a stray close or failed display must not begin another.
  EXPECT_EQ(w.kit->loads[AdUnitKind::Interstitial], 1);
  EXPECT_FALSE(w.Shown(w.ads().smoothResume));
}

TEST(MaxManager, AnInterstitialDisplayedTwiceIsCountedOnceAndFinishesOnce) {
  AdsWorld w;
  w.Play();
  w.ads()._timeWatchAdsInter = 55;
  Outcome o;
  w.ads().ShowInterstitial("failCapping", o.Finish());
  w.Run(2.1);
  w.kit->Displayed(AdUnitKind::Interstitial);
  // The saved count and the report go with the first Displayed, the finish action with the first
  // Hidden; both repeats must find that work already done.
  w.kit->Displayed(AdUnitKind::Interstitial);
  w.kit->Hidden(AdUnitKind::Interstitial);
  w.kit->Hidden(AdUnitKind::Interstitial);
  EXPECT_EQ(o.finished, 1);
  EXPECT_EQ(engine::Prefs().GetInt(MyConst::KEY_INTER_COUNT, 0), 1);
  ASSERT_EQ(w.Reports(AdReportKind::InterstitialDisplayed), 1);
  EXPECT_EQ(w.max().interPlacement, "") << "cleared once it closed";
}

TEST(MaxManager, NothingLoadedTheRequestsEndAtOnceOrAfterTheWait) {
  AdsWorld w;
  w.Play();
  w.kit->ready[AdUnitKind::Interstitial] = w.kit->ready[AdUnitKind::Rewarded] = false;
  // No time passes between this failure and the count below, so the second load comes from the
  // request and not from the 2-second retry.
  w.kit->LoadFailed(AdUnitKind::Rewarded);
  Outcome rewarded;
  w.ads().ShowRewardedAd("HOUR", rewarded.Finish(), rewarded.Fail());
  EXPECT_EQ(rewarded.failed, 1) << "at once";
  EXPECT_TRUE(w.Shown(w.ads().adsToast));
  EXPECT_EQ(w.kit->loads[AdUnitKind::Rewarded], 2) << "and a new load";

  w.ads()._timeWatchAdsInter = 55;
  Outcome inter;
  w.ads().ShowInterstitial("foundCapping", inter.Finish());
  EXPECT_FALSE(w.Shown(w.ads().panelSmoothInter)) << "no cover for an advert that is not there";
  // Unlike the rewarded request, an interstitial with nothing loaded still waits before it
  // finishes, and it ends in its finish action because it was given no failure action.
  EXPECT_EQ(inter.finished, 0);
  // Discards the lines logged so far, so the message checked below must come from the wait's end.
  engine::Log::TakeCaptured();
  w.Run(2.1);
  EXPECT_EQ(inter.finished, 1);
  EXPECT_TRUE(w.Logged("Lỗi chưa load đc Inter"));
  EXPECT_TRUE(w.kit->shows.empty());
}

TEST(MaxManager, AFailedDisplayRunsTheRequestsActionOnceAndResumesCapping) {
  AdsWorld w;
  w.Play();
  w.ads()._timeWatchAdsInter = 55;
  Outcome inter, rewarded;
  w.ads().ShowInterstitial("foundCapping", inter.Finish());
  w.Run(2.1);
  // Capping is paused by hand, so finding it on again below shows that the failed display resumed
  // it.
  w.ads().PauseCapping();
  w.kit->DisplayFailed(AdUnitKind::Interstitial, "no surface");
  // The first failure used up the request, so this one must neither run the action nor send a
  // second report.
  w.kit->DisplayFailed(AdUnitKind::Interstitial, "no surface");
  EXPECT_EQ(inter.finished, 1);
  EXPECT_TRUE(w.ads().canCapping);
  EXPECT_EQ(w.Reports(AdReportKind::InterstitialFailed), 1);
  EXPECT_EQ(w.reports.back().errormsg, "Display Fail: no surface");

  AskRewarded(w, rewarded, "chest");
  w.kit->DisplayFailed(AdUnitKind::Rewarded, "no surface");
  // A close after a failed display must not run the failure action again.
  w.kit->Hidden(AdUnitKind::Rewarded);
  EXPECT_EQ(rewarded.failed, 1);
  EXPECT_EQ(rewarded.finished, 0);
  EXPECT_EQ(w.reports.back().errormsg, "Display Fail: no surface");
  EXPECT_EQ(w.reports.back().placement, "chest");
}

TEST(MaxManager, EveryPaidImpressionIsReportedAndOnlyARewardedOneAlsoSendsItsRevenue) {
  AdsWorld w;
  // Leaves only the three payments below in the list, so the indexes match their order.
  w.impressions.clear();
  w.kit->Paid(AdUnitKind::Banner, "");
  w.kit->Paid(AdUnitKind::Interstitial, "maxcap");
  w.kit->Paid(AdUnitKind::Rewarded, "Booster_Highlight");
  // An assertion that stops the test, since the lines below index into the list.
  ASSERT_EQ(w.impressions.size(), 3u);
  EXPECT_EQ(w.impressions[0].adFormat, "BANNER");
  EXPECT_EQ(w.impressions[1].adFormat, "INTER");
  for (const AdImpressionPaid& i : w.impressions) {
    EXPECT_EQ(i.adPlatform, "AppLovin");
    EXPECT_EQ(i.adSource, "house");
    EXPECT_EQ(i.currency, "USD");
    EXPECT_EQ(i.value, 0);
  }
  ASSERT_EQ(w.revenues.size(), 1u);
  const ImpressionData& d = w.revenues[0].data;
  EXPECT_EQ(d.CountryCode, "VN");
  EXPECT_EQ(d.NetworkName, "house");
  EXPECT_EQ(d.Placement, "Booster_Highlight");
  // The revenue record has its own name for the format, unlike the upper-case ones in the
  // impressions.
  EXPECT_EQ(d.AdFormat, "video_reward");
}

TEST(MaxManager, TheBannerFollowsItsRequestsButNeverInMarketingCapture) {
  {
    // The inner block ends this world before the next one is built, so the two never exist
    // together.
    AdsWorld w;
    // Hidden first, so that the show below has a change to make.
    w.max().HideBanner();
    EXPECT_FALSE(w.kit->bannerShown);
    w.max().ShowBanner();
    EXPECT_TRUE(w.kit->bannerShown);
  }
  AdsWorldOptions o;
  o.mkt = true;
  AdsWorld capture(o);
  capture.max().ShowBanner();
  EXPECT_FALSE(capture.kit->bannerShown);
  // The manager's own flag must agree with the kit: a refused request is not remembered as
  // showing.
  EXPECT_FALSE(capture.max().isBannerShowing);
}

TEST(MaxManager, TheConsentButtonFollowsTheKitsGeography) {
  AdsWorld w;
  EXPECT_FALSE(w.max().IsGDPR());
  // Changed after the first answer on the same world, so the geography has to be read at each call
  // and not kept from the start.
  w.kit->configuration.consentFlowUserGeography = engine::ConsentGeography::Gdpr;
  EXPECT_TRUE(w.max().IsGDPR());
}
