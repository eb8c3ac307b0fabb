// The trusted clock on the fake network: when it asks, what it keeps, and how the probe answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestEngine.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/Log.h"
#include "state/GameManager.h"

namespace {

using Endpoint = engine::FakeNetwork::Endpoint;

// Local calendar time as the manager's tick count, in whole seconds.
std::int64_t LocalTicks(int year, int month, int day, int h, int m, int s) {
  return GameManager::kTicksAt1970 +
         engine::Clock::ToLocalSeconds({year, month, day, h, m, s, 0, 0}) * GameManager::kTicksPerSecond;
}

// Starts with the device clock and the network agreeing on one instant, 10:31:28 at +07:00. Each
// test then moves them apart or breaks an endpoint, and counts which of the two actions ran.
struct TimeRig {
  testing_support::EngineWithScene env;
  GameManager* gm = nullptr;
  engine::FakeNetwork& net() { return *engine::FakeNet(); }
  int finished = 0, failed = 0;

  TimeRig() {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    env.engine.clock().SetTimeZone("+07:00");
    env.engine.clock().SetDeviceTime("2026-12-20T10:31:28");
    // Read from the device clock after zone and time are set, so that both begin at the same
    // moment.
    net().SetTime(env.engine.clock().UtcMicroseconds());
    gm = &env.root().AddComponent<GameManager>();
    gm->urlWebSite = "https://site.example/";
    gm->urlProbe = "http://site.example/";
    gm->urlWorldTime = "https://time.example/api/ip";
    env.engine.Frame();
    // Throws away lines logged during start-up, so later counts cover only what the test itself
    // caused.
    engine::Log::TakeCaptured();
  }
  ~TimeRig() {
    engine::Log::StopCapture();
    engine::Log::SetEcho(true);
  }
  // The actions count into this rig, so it has to outlive the routine.
  void Fetch() { gm->StartRoutine(gm->GetTimeInternet(3, [this] { ++finished; }, [this] { ++failed; })); }
  // Taking the captured lines also empties the capture. Each call sees only what was logged since
  // the one before, so a second query about the same stretch finds nothing.
  int Logged(engine::LogLevel level, const std::string& start) {
    int n = 0;
    for (const auto& l : engine::Log::TakeCaptured()) n += l.level == level && l.text.starts_with(start);
    return n;
  }
};

TEST(NetworkTime, TheFirstFetchAsksTheSiteAndASecondWithin180SecondsAsksNothing) {
  TimeRig rig;
  // The network keeps its 2026 time, so the result below shows which of the two was used.
  rig.env.engine.clock().SetDeviceTime("2030-01-01T00:00:00");  // a wrong device clock changes nothing
  rig.Fetch();
  rig.env.engine.RunFor(0.1);
  EXPECT_EQ(rig.finished, 1);
  EXPECT_EQ(rig.net().requestCount(Endpoint::WebSite), 1);
  EXPECT_EQ(rig.net().requestCount(Endpoint::WorldTime), 0) << "the site answered: the service is never asked";
  // The tolerance of 2,000,000 ticks is 0.2 seconds, enough for the 0.1 seconds run above.
  EXPECT_NEAR(static_cast<double>(rig.gm->datetimeInternet - LocalTicks(2026, 12, 20, 10, 31, 28)), 0, 2e6);
  EXPECT_EQ(rig.Logged(engine::LogLevel::Warning, "GetGoogleTime: 12/20/2026"), 1);

  // Together with the first 0.1 seconds the anchor is about 170 seconds old, still inside the
  // 180-second window.
  rig.env.engine.RunFor(170);
  rig.Fetch();  // runs its first step here
  // No frame runs between the call and this check, so a local answer has to come in the routine's
  // first step.
  EXPECT_EQ(rig.finished, 2) << "answered before the call returns";
  EXPECT_EQ(rig.net().requestCount(Endpoint::WebSite), 1);
  EXPECT_EQ(rig.Logged(engine::LogLevel::Warning, "GetTimeInternet_Local: 12/20/2026"), 1);
}

TEST(NetworkTime, AFailedSiteFallsBackToTheServiceAndBothFailingRunOnlyTheFailure) {
  TimeRig rig;
  rig.net().SetFailing(Endpoint::WebSite, true);
  rig.Fetch();
  rig.env.engine.RunFor(0.1);
  EXPECT_EQ(rig.finished, 1);
  EXPECT_EQ(rig.failed, 0);
  EXPECT_EQ(rig.Logged(engine::LogLevel::Error, "Lỗi: GetGoogleTime_1 "), 1);

  // Puts the anchor outside the 180-second window; otherwise the next fetch would be answered
  // locally and never meet the failing endpoints.
  rig.env.engine.clock().AdvanceRealTime(200);
  const std::int64_t kept = rig.gm->datetimeInternet;
  const double anchor = rig.gm->realtimeGetInternet;
  rig.net().SetFailing(Endpoint::WorldTime, true);
  rig.Fetch();
  rig.env.engine.RunFor(0.1);
  EXPECT_EQ(rig.finished, 1);
  EXPECT_EQ(rig.failed, 1);
  // A failed fetch must leave the last good time in use, so both the time and its mark are
  // compared.
  EXPECT_EQ(rig.gm->datetimeInternet, kept);
  EXPECT_EQ(rig.gm->realtimeGetInternet, anchor);
}

TEST(NetworkTime, ASlowNetworkKeepsFramesGoingAndPastTheLimitFails) {
  TimeRig rig;
  // Below the 3-second limit: nothing has come at 1.5 seconds, and the answer is in by 2.5.
  rig.net().latencySeconds = 2;
  rig.Fetch();
  rig.env.engine.RunFor(1.5);
  EXPECT_EQ(rig.finished + rig.failed, 0) << "still waiting, frame after frame";
  rig.env.engine.RunFor(1);
  EXPECT_EQ(rig.finished, 1);

  rig.env.engine.clock().AdvanceRealTime(200);
  rig.net().latencySeconds = 4;  // past the 3-second limit, at both endpoints
  rig.Fetch();
  // The endpoints are tried one after the other, each up to 3 seconds, so the failure is due after
  // about 6.
  rig.env.engine.RunFor(7);
  EXPECT_EQ(rig.failed, 1);
}

TEST(NetworkTime, WithoutAnAnchorTheLocalTimeIsTheDeviceClockAndNothingIsAnchored) {
  TimeRig rig;
  rig.env.engine.clock().SetDeviceTime("2027-03-01T08:00:00");
  EXPECT_EQ(rig.gm->GetTimeLocal(), LocalTicks(2027, 3, 1, 8, 0, 0));
  // A mark of zero or less means that no internet time was ever fetched. Falling back to the
  // device clock must not create one.
  EXPECT_LE(rig.gm->realtimeGetInternet, 0);
  EXPECT_EQ(rig.Logged(engine::LogLevel::Error, "Lỗi GetTimeLocal: Chưa từng lấy thời gian từ Internet"), 1);
}

TEST(NetworkTime, TheTrustedClockRunsOnRealTimeWhateverTheDeviceClockSays) {
  TimeRig rig;
  rig.Fetch();
  rig.env.engine.RunFor(0.1);
  const std::int64_t start = rig.gm->GetTimeLocal();
  // Three days, 259,200 seconds, on the device clock only; real time does not move.
  rig.env.engine.clock().AdvanceDeviceClock(3 * 86'400);
  rig.env.engine.RunFor(10);
  // Ten seconds are 100,000,000 ticks, and the allowance of 100,000 is a hundredth of a second.
  EXPECT_NEAR(static_cast<double>(rig.gm->GetTimeLocal() - start), 10 * 1e7, 1e5);
  rig.gm->isOnTime = false;
  // The device clock leads by the three days plus the ten seconds run, so the difference is
  // strictly greater.
  EXPECT_GT(rig.gm->CurrentTime() - start, 3 * 86'400 * GameManager::kTicksPerSecond) << "off: the device clock";
}

// A client that serves one fixed probe page.
class OnePage final : public engine::HttpClient {
public:
  explicit OnePage(engine::HttpResponse page) : page_(std::move(page)) {}
  // Finished at once with the whole page; only GetNow applies the body limit.
  std::shared_ptr<engine::HttpTransfer> Get(const engine::HttpRequest&) override { return engine::FinishedTransfer(page_); }
  engine::HttpResponse GetNow(const engine::HttpRequest& request) override {
    engine::HttpResponse r = page_;
    // Cuts a copy to the caller's limit and leaves the stored page whole. This cut is what hides a
    // marker that comes too late in the page; a shorter body passes unchanged.
    r.body = r.body.substr(0, request.maxBody);
    return r;
  }

private:
  engine::HttpResponse page_;
};

TEST(NetworkTime, TheProbeSaysNoOnlyOnAnEmptyPageAndAPageWithoutTheMarkerKeepsTheLastAnswer) {
  TimeRig rig;
  // The first argument says whether the transport worked at all; an error status is a separate
  // case in which it did.
  auto page = [](bool answered, long status, std::string body) {
    engine::HttpResponse r;
    r.transportOk = answered;
    r.status = status;
    r.body = std::move(body);
    return r;
  };
  struct Case {
    engine::HttpResponse page;
    bool before, after;
  };
  // The marker schema.org/WebPage ends at character 69 here, inside the 80 that the probe reads.
  const std::string marked = "<!doctype html><html itemscope=\"\" itemtype=\"http://schema.org/WebPage\" lang=\"en\">";
  // The portal page appears with both earlier answers and must keep each. No reply and a 503 both
  // turn true into false, even though the 503 page carries the marker. In the last row 92
  // characters precede the marker.
  const Case cases[] = {
      {page(true, 200, marked), false, true},
      {page(true, 200, "<html>a captive portal</html>"), true, true},
      {page(true, 200, "<html>a captive portal</html>"), false, false},
      {page(false, 0, ""), true, false},
      {page(true, 503, marked), true, false},
      {page(true, 200, "<html><body>" + std::string(80, ' ') + "schema.org/WebPage"), true, true},  // past 80: not seen
  };
  for (const Case& c : cases) {
    engine::SetHttpClient(std::make_unique<OnePage>(c.page));
    rig.gm->isInternet = c.before;
    EXPECT_EQ(rig.gm->IsInternet(), c.after) << c.page.body;
    EXPECT_EQ(rig.gm->isInternet, c.after);
  }
  engine::SetHttpClient(std::make_unique<OnePage>(page(true, 200, "short")));
  const std::string first = rig.gm->GetHtmlFromUri("http://site.example/");
  // The result has a fixed length of 80: five letters, then 75 NUL characters.
  EXPECT_EQ(first.size(), 80u);
  // The explicit length keeps the NUL in the expected text; without it the string would end after
  // "short".
  EXPECT_EQ(first.substr(0, 6), std::string("short\0", 6));
}

TEST(NetworkTime, TheProbeOnTheFakeNetworkFollowsItsConnectivityAndNeverWaitsPastItsLimit) {
  TimeRig rig;
  EXPECT_TRUE(rig.gm->CheckInternet());
  rig.net().online = false;
  EXPECT_FALSE(rig.gm->IsInternet());
  // Back online first, so that the next refusal comes from the delay and not from a missing
  // connection.
  rig.net().online = true;
  rig.net().latencySeconds = 60;
  const double before = rig.env.engine.clock().realtimeSinceStartup();
  EXPECT_FALSE(rig.gm->IsInternet());
  // Measured on the engine's clock: the probe gives up exactly at its limit instead of waiting out
  // the 60 seconds.
  EXPECT_NEAR(rig.env.engine.clock().realtimeSinceStartup() - before, GameManager::kProbeTimeoutSeconds, 1e-6);
}

}  // namespace
