// The house adverts as a kit: loads take their latency and fill at their rate, faults on
// request, callbacks on the next frame, the interstitial's late close button, the rewarded
// countdown, the game standing still under an advert, and the banner's impressions.
#include "platform/HouseAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/Http.h"
#include "platform/Node.h"

using engine::AdUnitKind;
using engine::HouseAds;

namespace {

// Starts an engine with a scene and the advert kit, and writes down each callback as the kind and
// what happened. Tests compare that list, which checks the order of callbacks as well as their
// presence.
struct House {
  testing_support::EngineWithScene env;
  HouseAds& ads = *engine::HouseAdKit();
  std::vector<std::string> heard;

  House() {
    // The kind's short name is copied into each callback, so one set of handlers serves all three
    // and the entries still tell them apart.
    for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::Rewarded, AdUnitKind::Banner}) {
      const std::string k = kind == AdUnitKind::Interstitial ? "inter" : kind == AdUnitKind::Rewarded ? "reward" : "banner";
      ads.SetCallbacks(kind, {.loaded = [this, k](const std::string&) { heard.push_back(k + " loaded"); },
                              .loadFailed = [this, k](const std::string&, const std::string& e) { heard.push_back(k + " " + e); },
                              .displayFailed = [this, k](const std::string&, const std::string& e) { heard.push_back(k + " " + e); },
                              .displayed = [this, k](const std::string&) { heard.push_back(k + " displayed"); },
                              .clicked = [this, k](const std::string&) { heard.push_back(k + " clicked"); },
                              .hidden = [this, k](const std::string&) { heard.push_back(k + " hidden"); },
                              .revenuePaid = [this, k](const std::string&, const engine::AdRevenue& r) {
                                heard.push_back(k + " paid " + r.networkName + " " + r.adFormat + " " + std::to_string(r.revenue));
                              },
                              .rewardReceived = [this, k](const std::string&) { heard.push_back(k + " reward"); }});
    }
    bool up = false;
    ads.Initialize([&up] { up = true; });
    // The ready callback comes while the engine runs, not inside Initialize, so a few frames pass
    // before it is checked.
    Run(0.05);
    EXPECT_TRUE(up);
  }
  void Run(double seconds) { env.engine.RunFor(seconds); }
  // Hands over what was heard and leaves the list empty, so each check sees only what came since
  // the last one.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
  // Runs just past the latency so that the advert is loaded before it is shown, then a little
  // longer for the callbacks of the showing to arrive.
  void LoadAndShow(AdUnitKind kind, const std::string& placement) {
    ads.Load(kind, "unit");
    Run(ads.settings.loadLatencySeconds + 0.05);
    ads.Show(kind, "unit", placement);
    Run(0.05);
  }
};

}  // namespace

// Fill rates of 1 and 0 leave nothing to chance. With a latency of one second nothing may be heard
// at 0.9, and the outcome, good or bad, is there by 1.1.
TEST(HouseAds, ALoadTakesItsLatencyAndFillsAtItsRate) {
  struct Case {
    double fill;
    bool network;
    const char* heard;
  };
  for (const Case c : {Case{1, true, "inter loaded"}, Case{0, true, "inter house: no fill"},
                       Case{1, false, "inter house: no network"}}) {
    House h;
    h.ads.settings.fillRate = c.fill;
    h.ads.settings.loadLatencySeconds = 1;
    engine::FakeNet()->online = c.network;
    h.ads.Load(AdUnitKind::Interstitial, "unit");
    h.Run(0.9);
    EXPECT_TRUE(h.Take().empty()) << c.heard;
    h.Run(0.2);
    EXPECT_EQ(h.Take(), (std::vector<std::string>{c.heard}));
    // Ready only when the advert filled and the network was up, which is the first case alone.
    EXPECT_EQ(h.ads.IsReady(AdUnitKind::Interstitial, "unit"), c.fill == 1 && c.network);
  }
}

// A fault asked for is used up by the next call: the load after the refused one succeeds, and the
// display fault then hits an advert that is really loaded.
TEST(HouseAds, TheNextLoadOrShowFailsWhenToldAndCallbacksNeverComeInsideTheCall) {
  House h;
  h.ads.FailNext(HouseAds::Fault::Load);
  h.ads.Load(AdUnitKind::Rewarded, "unit");
  h.Run(0.6);
  EXPECT_EQ(h.Take(), (std::vector<std::string>{"reward house: the load was refused"}));

  h.ads.Load(AdUnitKind::Rewarded, "unit");
  h.Run(0.6);
  h.Take();
  h.ads.FailNext(HouseAds::Fault::Display);
  h.ads.Show(AdUnitKind::Rewarded, "unit", "HINT");
  EXPECT_TRUE(h.heard.empty()) << "not inside the call";
  h.Run(0.05);
  EXPECT_EQ(h.Take(), (std::vector<std::string>{"reward house: the advert could not be shown"}));
  EXPECT_FALSE(h.ads.showing());

  // No interstitial was ever loaded here, so this failure comes without any fault being asked for.
  h.ads.Show(AdUnitKind::Interstitial, "unit", "maxcap");
  h.Run(0.05);
  EXPECT_EQ(h.Take(), (std::vector<std::string>{"inter house: no advert is loaded"}));
}

// The advert's own timer must go on while the game's clock is held at scale 0; otherwise the close
// button would never come up.
TEST(HouseAds, AnInterstitialCanBeClosedOnlyOnceItsButtonIsUpAndTheGameStandsStillMeanwhile) {
  House h;
  h.LoadAndShow(AdUnitKind::Interstitial, "maxcap");
  EXPECT_EQ(h.Take(), (std::vector<std::string>{"inter loaded", "inter displayed", "inter paid house INTER 0.000000"}));
  EXPECT_EQ(h.ads.showing(), AdUnitKind::Interstitial);
  EXPECT_EQ(h.ads.showingPlacement(), "maxcap");
  EXPECT_EQ(h.env.engine.clock().timeScale, 0);
  const double gameTime = h.env.engine.clock().time();
  // A close that comes too early is refused and leaves the advert standing, so the list later
  // holds only one "hidden".
  EXPECT_FALSE(h.ads.Close()) << "its close button is not up yet";
  h.Run(h.ads.settings.interstitialCloseSeconds);
  EXPECT_EQ(h.env.engine.clock().time(), gameTime) << "no game time passes under it";
  EXPECT_TRUE(h.ads.closable());
  EXPECT_TRUE(h.ads.Close());
  // The time scale is back as soon as Close returns, while the "hidden" callback waits for a later
  // frame.
  EXPECT_EQ(h.env.engine.clock().timeScale, 1);
  h.Run(0.05);
  EXPECT_EQ(h.Take(), (std::vector<std::string>{"inter hidden"}));
  // With nothing showing there is nothing to close, and the call says so.
  EXPECT_FALSE(h.ads.Close());
}

// With a countdown of 15 seconds, closing after 10 gives only "hidden", and after 15.1 the reward
// as well. The reward has to come before "hidden", so a game that goes on at "hidden" already
// knows of it.
TEST(HouseAds, ARewardedAdvertPaysWhenItsCountdownRunsOutAndCanBeClosedBefore) {
  for (bool early : {true, false}) {
    House h;
    h.ads.settings.rewardedSeconds = 15;
    h.LoadAndShow(AdUnitKind::Rewarded, "Booster_Highlight");
    // Drops the entries of loading and showing, so that only the reward and the closing are
    // compared.
    h.Take();
    EXPECT_TRUE(h.ads.closable()) << "from the start";
    h.Run(early ? 10 : 15.1);
    EXPECT_EQ(h.ads.rewardSecondsLeft() > 0, early);
    h.ads.Close();
    h.Run(0.05);
    const std::vector<std::string> heard = h.Take();
    const std::vector<std::string> expected =
        early ? std::vector<std::string>{"reward hidden"} : std::vector<std::string>{"reward reward", "reward hidden"};
    EXPECT_EQ(heard, expected);
  }
}

// Over 31 seconds with a rotation of 30 the banner pays twice, once when shown and once at the new
// promotion. Hidden for as long again it pays nothing, so the rotation must not earn impressions
// out of sight.
TEST(HouseAds, TheBannerPaysAnImpressionWhenShownAndAtEachNewPromotion) {
  House h;
  h.ads.settings.bannerRotationSeconds = 30;
  h.ads.CreateBanner("unit");
  h.ads.ShowBanner("unit");
  EXPECT_TRUE(h.ads.bannerShown());
  h.Run(31);
  EXPECT_EQ(h.Take(), (std::vector<std::string>(2, "banner paid house BANNER 0.000000")));
  h.ads.HideBanner("unit");
  h.Run(31);
  EXPECT_TRUE(h.Take().empty());
}

// A promotion is chosen when the advert shows, not when it loaded: the game may have made the
// map's picture in between (the level cards draw their thumbnails after the first load).
TEST(HouseAds, TheCardPromotesWhatTheGameOffersWhenItShows) {
  House h;
  std::string offered = "at load";
  // The provider reads the variable when it is called, so the title shows at which moment the kit
  // asked.
  h.ads.SetPromotions([&offered] { return engine::HousePromotion{offered, "", {}}; });
  h.ads.Load(AdUnitKind::Interstitial, "unit");
  h.Run(h.ads.settings.loadLatencySeconds + 0.05);
  offered = "at show";
  h.ads.Show(AdUnitKind::Interstitial, "unit", "here");
  // No frame runs after Show: the promotion is chosen inside the call, even though the callbacks
  // come later.
  ASSERT_NE(h.ads.promotionShowing(), nullptr);
  EXPECT_EQ(h.ads.promotionShowing()->title, "at show");
}
