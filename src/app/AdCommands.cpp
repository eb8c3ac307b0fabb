/*
 * Gives scripts the `ads` command, which reads advert state and plays the part of both the asking
 * screen and the viewer. A record shared through the engine listens to the advert announcements
 * and stores them until `ads reports` takes them. Requests go through AdsManager, and their
 * outcome is printed from the stored action, which may run many frames after the command. Fill,
 * latency, faults and closing act on the house adverts and fail with another provider; the other
 * forms do not need it.
 */
#include "app/AdCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdsManager.h"
#include "ads/MaxManager.h"
#include "app/SimDriver.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/HouseAds.h"
#include "platform/JsonIO.h"

namespace {

// What the adapter reported since the run began: the placements shown, and every report
// for analytics and attribution as the driver prints it.
// It lives as long as the run's announcement lists, so it never leaves them.
struct AdRecord {
  // Grows for the whole run: a plain `ads` prints it without clearing it, while outcomes and
  // reports are emptied when read.
  std::vector<std::string> shown;
  std::vector<std::string> outcomes;  // of the driver's own requests: "rewarded:HINT", ...
  engine::Json reports = engine::Json::array();

  AdRecord() {
    // The subscription keeps this object's address, so the record must stay where it was built and
    // not be copied or moved.
    engine::Announcements<AdReported>().Subscribe([this](const AdReported& e) {
      if (e.kind == AdReportKind::InterstitialDisplayed || e.kind == AdReportKind::RewardedDisplayed)
        shown.push_back(e.placement);
      engine::Json j = {{"report", Name(e.kind)}};
      // Empty texts are left out, so a script sees a missing key, not an empty string.
      if (!e.placement.empty()) j["placement"] = e.placement;
      if (!e.errormsg.empty()) j["errormsg"] = e.errormsg;
      reports.push_back(std::move(j));
    });
    engine::Announcements<AdImpressionPaid>().Subscribe([this](const AdImpressionPaid& e) {
      reports.push_back({{"report", "ad_impression_qev"},
                         {"ad_platform", e.adPlatform},
                         {"ad_source", e.adSource},
                         {"ad_unit_name", e.adUnitName},
                         {"ad_format", e.adFormat},
                         {"value", e.value},
                         {"currency", e.currency}});
    });
    engine::Announcements<RewardedRevenuePaid>().Subscribe([this](const RewardedRevenuePaid& e) {
      reports.push_back({{"report", "ad_revenue_pain"},
                         {"ad_source", e.data.NetworkName},
                         {"ad_unit_name", e.data.AdUnitIdentifier},
                         {"value", e.data.Revenue},
                         {"placement", e.data.Placement},
                         {"country_code", e.data.CountryCode},
                         {"ad_format", e.data.AdFormat}});
    });
  }

  // A kind without a case of its own comes out as reward_complete, so a new kind needs its own
  // line here.
  static const char* Name(AdReportKind kind) {
    switch (kind) {
      case AdReportKind::InterstitialLoaded: return "inter_load";
      case AdReportKind::InterstitialFailed: return "inter_fail";
      case AdReportKind::InterstitialDisplayed: return "inter_show";
      case AdReportKind::RewardedRequested: return "reward_eligible";
      case AdReportKind::RewardedLoaded: return "reward_load";
      case AdReportKind::RewardedShowCalled: return "reward_click";
      case AdReportKind::RewardedDisplayed: return "reward_show";
      case AdReportKind::RewardedFailed: return "reward_fail";
      default: return "reward_complete";
    }
  }
};

// Rounds to hundredths after widening, which hides float noise: 1.8f widens to about 1.79999995,
// becomes 180 after scaling and rounding, and prints as 1.8.
double Seconds(float value) { return std::round(static_cast<double>(value) * 100) / 100; }

// The whole text must be a number: "0.5s" fails because parsing stops at the s, and "nan" fails
// because it is not equal to itself. `out` is written even on failure, so use it only after a true
// result.
bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && out == out;
}

// The house provider is asked first, as it knows what is on screen; with another provider the
// adapter's own flags answer, and rewarded wins if both are set.
const char* Showing(engine::HouseAds* house) {
  std::optional<engine::AdUnitKind> kind;
  if (house) {
    kind = house->showing();
  } else if (MaxManager::Exists()) {
    const MaxManager& max = *MaxManager::instance;
    if (max.isShowingInterstitial()) kind = engine::AdUnitKind::Interstitial;
    if (max.showingVideoAds) kind = engine::AdUnitKind::Rewarded;
  }
  if (!kind) return "none";
  return *kind == engine::AdUnitKind::Rewarded ? "rewarded" : "inter";
}

engine::Json State(AdRecord& record) {
  engine::Json j = engine::Json::object();
  const AdsManager* ads = AdsManager::Exists() ? AdsManager::instance.get() : nullptr;
  // Without an orchestrator each of these fields is null, so the keys stay the same. The arguments
  // are worked out before the lambda runs, which is why each call tests `ads` again.
  auto field = [&](const char* name, auto value) { j[name] = ads ? engine::Json(value) : engine::Json(nullptr); };
  field("timer", ads ? Seconds(ads->_timeWatchAdsInter) : 0.0);
  field("maxcapping", ads ? Seconds(ads->maxcapping) : 0.0);
  field("actCapping", ads ? Seconds(ads->timeWatchAdsInter) : 0.0);
  field("canCapping", ads && ads->canCapping);
  field("canAds", ads && ads->canAds);
  field("autoOff", ads && ads->isDisableAutoAds);
  j["showing"] = Showing(engine::HouseAdKit());
  j["banner"] = MaxManager::Exists() && MaxManager::instance->isBannerShowing;
  j["shown"] = record.shown;
  return j;
}

// Frames pass (the advert's own time) until `done`, for at most `seconds`.
bool RunUntil(SimDriver& d, double seconds, const std::function<bool()>& done) {
  // Counts 60 frames to the second plus two spare, so 0.5 s allows 32. The condition is tested
  // before each frame and once after the last, so one met by the final frame still counts.
  for (int frames = static_cast<int>(seconds * 60) + 2; frames > 0; --frames) {
    if (done()) return true;
    d.Frames(1);
  }
  return done();
}

}  // namespace

void RegisterAdCommands(SimDriver& driver) {
  AdRecord& record = driver.engine().Shared<AdRecord>();
  driver.Register("ads", 0, [&record](SimDriver& d, const SimDriver::Args& a) {
    if (a.empty()) return d.Print(engine::DumpJson(State(record)));
    engine::HouseAds* house = engine::HouseAdKit();
    const std::string& what = a[0];
    if (what == "reports") {
      // Hands over the list and leaves an empty one, so each report is printed once and a script
      // can check one step at a time.
      d.Print(engine::DumpJson(engine::Json{{"reports", std::exchange(record.reports, engine::Json::array())}}));
      return;
    }
    if (what == "outcomes") {
      d.Print(engine::DumpJson(engine::Json{{"outcomes", std::exchange(record.outcomes, {})}}));
      return;
    }
    if (what == "mkt") {
      if (!AdsManager::Exists() || a.size() < 2 || (a[1] != "on" && a[1] != "off"))
        return d.Fail("ads mkt needs on or off, and the orchestrator");
      AdsManager::instance->isMkt = a[1] == "on";
      return;
    }
    if (what == "request") {
      // As a screen asks: which of the request's actions ran is printed when it runs.
      if (a.size() < 3 || !AdsManager::Exists()) return d.Fail("ads request needs inter|force|rewarded PLACEMENT");
      // Takes the rest of the line, so a placement may hold spaces.
      const std::string placement = d.RawFrom(2);
      // Builds the action for one outcome. The placement is copied in because the action can run
      // after this command has returned; `outcome` stays a bare pointer, which holds as long as
      // callers pass string literals.
      auto say = [&d, &record, placement](const char* outcome) {
        return [&d, &record, placement, outcome] {
          record.outcomes.push_back(std::string(outcome) + ":" + placement);
          d.Print(engine::DumpJson(engine::Json{{outcome, placement}}));
        };
      };
      AdsManager& ads = *AdsManager::instance;
      if (a[1] == "inter") return ads.ShowInterstitial(placement, say("finished"));
      if (a[1] == "force") return ads.ForceShowInterstitial(placement, say("finished"));
      if (a[1] == "rewarded") return ads.ShowRewardedAd(placement, say("rewarded"), say("failed"));
      return d.Fail("ads request needs inter|force|rewarded PLACEMENT");
    }
    // The forms above return before this test, so they work with any provider; those below need
    // `house` to be non-null.
    if (!house) return d.Fail("the run's advert provider is not the house one");
    double v = 0;
    if (what == "fill") {
      if (a.size() < 2 || !ParseNumber(a[1], v) || v < 0 || v > 1) return d.Fail("ads fill needs a rate from 0 to 1");
      house->settings.fillRate = v;
    } else if (what == "latency") {
      if (a.size() < 2 || !ParseNumber(a[1], v) || v < 0) return d.Fail("ads latency needs a number of seconds");
      house->settings.loadLatencySeconds = v;
    } else if (what == "fail-next") {
      if (a.size() < 2 || (a[1] != "load" && a[1] != "display")) return d.Fail("ads fail-next needs load or display");
      house->FailNext(a[1] == "load" ? engine::HouseAds::Fault::Load : engine::HouseAds::Fault::Display);
    } else if (what == "close" || what == "finish") {
      if (!house->showing()) return d.Fail("no advert is showing");
      // A rewarded one is closed at once when told to close; let run, it pays first.
      const bool rewarded = house->showing() == engine::AdUnitKind::Rewarded;
      // The sum of both durations is an upper limit for either kind, so one figure serves both
      // waits.
      const double longest = house->settings.interstitialCloseSeconds + house->settings.rewardedSeconds;
      // This is where finish and close differ: finish first lets a rewarded advert's time run out,
      // close does not. For an interstitial the two do the same.
      if (what == "finish" && rewarded) RunUntil(d, longest, [house] { return house->rewardSecondsLeft() <= 0; });
      if (!RunUntil(d, longest, [house] { return house->closable(); })) return d.Fail("the advert cannot be closed");
      d.Frames(1);  // the reward, if earned, reaches the game before the close
      house->Close();
      d.Frames(2);
    } else {
      d.Fail("ads needs nothing, fill F, latency S, fail-next load|display, close, finish, mkt on|off, reports, "
             "outcomes or request inter|force|rewarded PLACEMENT");
    }
  });
}
