// The trusted clock against real HTTP: GameManager on the libcurl client, asking two loopback
// servers that answer with every kind of fault. Each run ends in exactly one action, and a
// failure keeps the old anchor.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "TestEngine.h"
#include "platform/CurlHttp.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "state/GameManager.h"

namespace {

using testing_support::LoopbackServer;

// What the web site does with the request. Refused and Unresolved are never served by the handler;
// the test produces them by choosing another URL.
enum class Site { Good, Refused, Unresolved, Slow, Status500, NoDate, GarbageDate, OtherZone };
// The same for the world-time service, which is asked only when the site gave no usable date.
enum class World { Good, Refused, Unresolved, NotFoundWithBody, NoBody, Truncated, NoDatetime, TooDeep };
// Which source should have set the anchor, or that neither did.
enum class Outcome { ByDate, ByWorld, Failed };

// The two good answers lie a day apart, so the stored time alone shows which endpoint supplied it.
constexpr const char* kDate = "Sun, 20 Dec 2026 03:31:28 GMT";          // 10:31:28 at +07:00
constexpr const char* kWorld = "2026-12-21T08:00:00.500000+02:00";      // 13:00:00.5 at +07:00

// Expected value in the manager's own unit: ticks of 100 nanoseconds, ten to a microsecond. The
// half second in kWorld is 500,000 microseconds and so adds 5,000,000 ticks.
std::int64_t LocalTicks(int year, int month, int day, int h, int m, int s, int micros = 0) {
  const std::int64_t local = engine::Clock::ToLocalSeconds({year, month, day, h, m, s, 0, 0});
  return GameManager::kTicksAt1970 + local * GameManager::kTicksPerSecond + micros * 10LL;
}

std::string WorldBody(const std::string& datetime) { return "{\"abbreviation\":\"X\",\"datetime\":\"" + datetime + "\"}"; }

// The handler runs later, on the server's side, so it copies the enum but refers to the server,
// which must outlive it. Cases that break out of the switch go on to get the valid Date below;
// those that return have skipped or replaced it.
void ServeSite(LoopbackServer& s, Site site) {
  s.server().Get("/", [&s, site](const httplib::Request&, httplib::Response& r) {
    s.Count();
    r.set_content("<html>front</html>", "text/html");
    switch (site) {
      // Must stay longer than the one-second limit the test passes to GetTimeInternet, or this row
      // would succeed by date.
      case Site::Slow: std::this_thread::sleep_for(std::chrono::milliseconds(1400)); break;  // the server dawdles
      // The valid Date is still added afterwards, so only the status can be the reason for turning
      // to the service.
      case Site::Status500: r.status = 500; break;
      case Site::NoDate: return;
      case Site::GarbageDate: r.set_header("Date", "Sun, 99 Foo 2026 03:31:28 GMT"); return;
      case Site::OtherZone: r.set_header("Date", "Sun, 20 Dec 2026 10:31:28 +0700"); return;
      default: break;
    }
    r.set_header("Date", kDate);
  });
}

void ServeWorld(LoopbackServer& s, World world) {
  s.server().Get("/api/ip", [&s, world](const httplib::Request&, httplib::Response& r) {
    s.Count();
    switch (world) {
      case World::Good: r.set_content(WorldBody(kWorld), "application/json"); break;
      // Unlike the site, the service is judged by its body: this row expects the time to be taken
      // in spite of the 404.
      case World::NotFoundWithBody:
        r.status = 404;
        r.set_content(WorldBody(kWorld), "application/json");
        break;
      case World::NoBody: break;
      case World::Truncated: r.set_content("{\"datetime\":\"2026-12-21T08:0", "application/json"); break;
      // A proper time, but under another key, which must not be accepted in place of "datetime".
      case World::NoDatetime: r.set_content("{\"utc_datetime\":\"2026-12-21T06:00:00+00:00\"}", "application/json"); break;
      case World::TooDeep:
        // A hundred nested arrays stand before a valid datetime, so depth is the only ground for
        // rejecting the reply.
        r.set_content("{\"a\":" + std::string(100, '[') + std::string(100, ']') + ",\"datetime\":\"" + kWorld + "\"}",
                      "application/json");
        break;
      default: break;
    }
  });
}

struct Case {
  const char* name;
  Site site;
  World world;
  Outcome outcome;
};

TEST(NetworkTimeLoopback, EveryReplyIsATimeOrOneFailureAndAFailureKeepsTheAnchor) {
  // Rows about the service's own faults refuse the site first, because a good site answer would
  // mean the service is never asked.
  const Case cases[] = {
      {"a good Date header; the service is not asked", Site::Good, World::Good, Outcome::ByDate},
      {"connection refused", Site::Refused, World::Refused, Outcome::Failed},
      {"no such host", Site::Unresolved, World::Unresolved, Outcome::Failed},
      {"time-out past the limit", Site::Slow, World::Refused, Outcome::Failed},
      {"HTTP 500 with a valid Date", Site::Status500, World::Good, Outcome::ByWorld},
      {"no Date header", Site::NoDate, World::Good, Outcome::ByWorld},
      {"a garbage Date", Site::GarbageDate, World::Good, Outcome::ByWorld},
      {"a Date in another zone", Site::OtherZone, World::Good, Outcome::ByWorld},
      {"world-time 404 with a body", Site::Refused, World::NotFoundWithBody, Outcome::ByWorld},
      {"world-time with no body", Site::Refused, World::NoBody, Outcome::Failed},
      {"truncated JSON", Site::Refused, World::Truncated, Outcome::Failed},
      {"JSON without datetime", Site::Refused, World::NoDatetime, Outcome::Failed},
      {"JSON nested past the depth cap", Site::Refused, World::TooDeep, Outcome::Failed},
  };
  engine::Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A port that was just given back: nothing listens there, so a connection is refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort());
    // New servers for each row, so request counts start at zero. They are declared before the
    // engine and therefore destroyed after it.
    LoopbackServer site, world;
    ServeSite(site, c.site);
    ServeWorld(world, c.world);
    site.Start();
    world.Start();

    testing_support::EngineWithScene env;
    // Fixes the zone, so the expected local times do not depend on the machine running the test.
    ASSERT_TRUE(env.engine.clock().SetTimeZone("+07:00"));
    auto client = std::make_unique<engine::CurlHttpClient>();
    // Taken before the pointer is moved away: the engine owns the client from then on, while the
    // loop below still needs to wait on it.
    engine::CurlHttpClient& curl = *client;
    engine::SetHttpClient(std::move(client));
    auto& gm = env.root().AddComponent<GameManager>();
    // Keeps the connectivity probe on the closed local port too, away from any outside host.
    gm.urlProbe = refused + "/";
    gm.urlWebSite = c.site == Site::Refused      ? refused + "/"
                    : c.site == Site::Unresolved ? "http://" + std::string(70, 'x') + ".test/"
                                                 : site.origin() + "/";
    // A name with a label past 63 characters fails to resolve without a query leaving the machine.
    gm.urlWorldTime = c.world == World::Refused      ? refused + "/api/ip"
                      : c.world == World::Unresolved ? "http://" + std::string(70, 'y') + ".test/api/ip"
                                                     : world.origin() + "/api/ip";
    env.engine.Frame();

    // An old anchor, long past the local window.
    env.engine.clock().AdvanceRealTime(1000);
    const std::int64_t oldTime = LocalTicks(2020, 1, 1, 0, 0, 0);
    gm.datetimeInternet = oldTime;
    // Real time is past 1000 seconds, so this anchor is about 990 seconds old. A recent one would
    // be answered locally, without asking either server.
    gm.realtimeGetInternet = 10;

    int finished = 0, failed = 0;
    // A one-second limit (callers pass 3) keeps the slow row short.
    gm.StartRoutine(gm.GetTimeInternet(1, [&] { ++finished; }, [&] { ++failed; }));
    // Wall-clock guard: a routine that never ends makes the count below fail instead of hanging
    // the run.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Real sockets need real time, so each pass steps the routine by one frame and then waits
    // briefly for curl.
    while (finished + failed == 0 && std::chrono::steady_clock::now() < give_up) {
      env.engine.Frame();
      curl.WaitForActivity(20);
    }
    for (int i = 0; i < 3; ++i) env.engine.Frame();  // nothing more arrives

    // A sum of 0 means the guard ran out; 2 means that both actions ran or one ran twice.
    EXPECT_EQ(finished + failed, 1);
    switch (c.outcome) {
      case Outcome::ByDate:
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(gm.datetimeInternet, LocalTicks(2026, 12, 20, 10, 31, 28));
        // No request at all, not merely an unused answer.
        EXPECT_EQ(world.requests(), 0);
        break;
      case Outcome::ByWorld:
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(gm.datetimeInternet, LocalTicks(2026, 12, 21, 13, 0, 0, 500'000));
        break;
      case Outcome::Failed:
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(gm.datetimeInternet, oldTime);
        // The time and the real-time mark form a pair. Changing one without the other would shift
        // every time later computed from them.
        EXPECT_EQ(gm.realtimeGetInternet, 10);
        break;
    }
    if (c.outcome != Outcome::Failed) {
      // The old mark was 10 and the clock had been moved on by 1000, so a larger value can only
      // have been written during this run.
      EXPECT_GT(gm.realtimeGetInternet, 1000) << "anchored now";
    }
  }
  engine::Log::SetEcho(true);
}

}  // namespace
