/*
 * Sends real requests through CurlHttpClient to a server on the same machine, then checks the fake
 * network's answers without any server. Get returns a transfer that Await drives until it is done,
 * while GetNow blocks until it has an answer or reaches its limit. The server's three routes cover
 * a plain page, a redirect and a slow reply. Timing checks rely on the slow route's 600
 * milliseconds, so that delay and the bounds in the tests must change together.
 */
#include "platform/CurlHttp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "TestEngine.h"
#include "platform/FakeNetwork.h"

namespace {

using testing_support::LoopbackServer;
using Clock = std::chrono::steady_clock;

engine::HttpResponse Await(engine::CurlHttpClient& client, engine::HttpTransfer& transfer) {
  // Ends the wait after ten seconds, so a stuck transfer fails the caller's checks rather than
  // hanging the run. The response is returned as it stands then, finished or not.
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (!transfer.done() && Clock::now() < giveUp) client.WaitForActivity(20);
  return transfer.response();
}

struct Served {
  LoopbackServer server;
  // Routes are added before Start, so no request can arrive ahead of its handler.
  Served() {
    server.server().Get("/page", [](const httplib::Request&, httplib::Response& r) {
      r.set_header("X-Mixed-Case", "yes");
      r.set_content(std::string(1000, 'a'), "text/plain");
    });
    server.server().Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/page"); });
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the server dawdles
      r.set_content("late", "text/plain");
    });
    server.Start();
  }
  std::string url(const char* path) const { return server.origin() + path; }
};

TEST(CurlHttp, ABodyIsKeptUpToItsCapAndHeadersAreFoundWhateverTheirCase) {
  Served s;
  engine::CurlHttpClient client;
  struct Case {
    std::size_t maxBody;
    std::size_t kept;
    bool truncated;
  };
  // The page is 1000 bytes long. A cap of 0 keeps nothing, rather than meaning no limit, and a cut
  // body still counts as a success with status 200.
  for (const Case& c : {Case{64 * 1024, 1000, false}, Case{80, 80, true}, Case{0, 0, true}}) {
    auto transfer = client.Get({.url = s.url("/page"), .timeoutSeconds = 3, .maxBody = c.maxBody});
    const engine::HttpResponse r = Await(client, *transfer);
    EXPECT_TRUE(r.transportOk);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.body.size(), c.kept);
    EXPECT_EQ(r.truncated, c.truncated);
    // The server sends X-Mixed-Case; neither spelling asked for here matches it exactly.
    EXPECT_EQ(r.Header("x-mixed-case"), "yes");
    EXPECT_EQ(r.Header("X-MIXED-CASE"), "yes");
  }
  // The blocking call keeps to the same cap.
  const engine::HttpResponse now = client.GetNow({.url = s.url("/page"), .timeoutSeconds = 3, .maxBody = 80});
  EXPECT_EQ(now.body, std::string(80, 'a'));
}

TEST(CurlHttp, RedirectsAreNotFollowedAndTLSIsCheckedAndOtherSchemesRefused) {
  Served s;
  engine::CurlHttpClient client;
  auto moved = client.Get({.url = s.url("/moved")});
  const engine::HttpResponse r = Await(client, *moved);
  // Following the redirect would have given 200 from the page it points to.
  EXPECT_EQ(r.status, 302);
  EXPECT_TRUE(r.error.empty()) << "a redirect is an answer, not an error";
  // A plain server spoken to over TLS: no handshake, no answer.
  auto tls = client.Get({.url = "https://127.0.0.1:" + std::to_string(s.server.port()) + "/page", .timeoutSeconds = 2});
  EXPECT_FALSE(Await(client, *tls).transportOk);
  // Curl itself can read local files, so the client has to turn this scheme down.
  EXPECT_FALSE(client.GetNow({.url = "file:///etc/hostname"}).transportOk);
}

TEST(CurlHttp, ATransferUnderWayNeverHoldsTheCallerAndTheBlockingOneStopsAtItsLimit) {
  Served s;
  testing_support::EngineWithScene env;
  engine::CurlHttpClient client;
  auto transfer = client.Get({.url = s.url("/slow"), .timeoutSeconds = 3});
  const auto start = Clock::now();
  for (int i = 0; i < 10; ++i) {
    env.engine.Frame();
    // The reply takes 600 milliseconds and the loop must end within 300, so an unfinished transfer
    // is certain here and not a matter of luck.
    EXPECT_FALSE(transfer->done());
  }
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(300));
  // The frames left the transfer intact, and it still delivers its body once waited for.
  EXPECT_EQ(Await(client, *transfer).body, "late");

  const auto blocked = Clock::now();
  const engine::HttpResponse late = client.GetNow({.url = s.url("/slow"), .timeoutSeconds = 0.2});
  EXPECT_FALSE(late.transportOk);
  EXPECT_FALSE(late.error.empty());
  // The limit is 200 milliseconds. Returning before 500 shows that the call gave up by itself and
  // did not sit out the server's reply.
  EXPECT_LT(Clock::now() - blocked, std::chrono::milliseconds(500));
}

TEST(FakeNetwork, ItTellsTheEndpointsApartAndAnswersEachInItsOwnForm) {
  testing_support::EngineWithScene env;
  // The date is set before the fake network is made, and the answers below are expected to show
  // this moment.
  env.engine.clock().SetDeviceTime("2026-12-20T03:31:28Z");
  engine::FakeNetwork net;
  using E = engine::FakeNetwork::Endpoint;
  // This and the next address differ only in their scheme, so the scheme alone separates the probe
  // from the web site.
  EXPECT_EQ(engine::FakeNetwork::EndpointOf("http://www.site.example/"), E::Probe);
  EXPECT_EQ(engine::FakeNetwork::EndpointOf("https://www.site.example/"), E::WebSite);
  EXPECT_EQ(engine::FakeNetwork::EndpointOf("https://time.example/api/ip"), E::WorldTime);

  EXPECT_EQ(net.GetNow({.url = "https://www.site.example/"}).Header("date"), "Sun, 20 Dec 2026 03:31:28 GMT");
  // The Date header is in GMT whatever the zone, but the world time answer is local: 03:31 becomes
  // 10:31 with its offset written out.
  env.engine.clock().SetTimeZone("+07:00");
  const engine::HttpResponse world = net.GetNow({.url = "https://time.example/api/ip"});
  EXPECT_NE(world.body.find("\"datetime\":\"2026-12-20T10:31:28.000000+07:00\""), std::string::npos) << world.body;
  env.engine.clock().AdvanceDeviceClock(86'400);  // the device's clock, not the network's
  // The device is now a day ahead and the answer has not moved, so a changed device date can be
  // told from the network's.
  EXPECT_EQ(net.GetNow({.url = "https://www.site.example/"}).Header("date"), "Sun, 20 Dec 2026 03:31:28 GMT");
  const engine::HttpResponse probe = net.GetNow({.url = "http://www.site.example/", .maxBody = 80});
  EXPECT_NE(probe.body.find("schema.org/WebPage"), std::string::npos);
}

}  // namespace
