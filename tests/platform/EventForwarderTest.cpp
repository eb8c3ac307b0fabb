// The collector forwarder against a loopback collector the test starts: batches in the
// measurement-protocol form, attribution posts one by one, a 5xx tried again after its
// back-off, a collector that is down for a while losing nothing within the queue's bound,
// and the oldest events dropped and counted past it.
#include "platform/EventForwarder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/CurlHttp.h"
#include "platform/JsonIO.h"

using testing_support::LoopbackServer;

namespace {

// The handlers run on the server's threads while the test runs on its own. The mutex therefore
// guards the two lists, and the switches a test flips in mid-run are atomic.
struct Collector {
  LoopbackServer server;
  std::mutex mutex;
  std::vector<engine::Json> analytics, attribution;
  std::atomic<int> failNext{0};  // answer this many posts with 500 first
  std::atomic<bool> down{false};  // 503 to everything

  Collector() {
    // Makes a handler tied to one of the two lists, so that both routes share the same counting
    // and failing.
    auto take = [this](std::vector<engine::Json>& into) {
      return [this, &into](const httplib::Request& q, httplib::Response& r) {
        // Counted before the answer is chosen, so requests() includes the posts that are turned
        // away.
        server.Count();
        // fetch_sub gives the value before the subtraction: with failNext at 2 the posts see 2, 1
        // and 0, so two fail and the third is taken. While down is set the right side isn't
        // evaluated and the count stays as it was.
        if (down || failNext.fetch_sub(1) > 0) {
          r.status = down ? 503 : 500;
          return;
        }
        std::lock_guard lock(mutex);
        into.push_back(*engine::ParseJson(q.body));
        r.status = 204;
      };
    };
    server.server().Post("/mp/collect", take(analytics));
    server.server().Post("/attribution", take(attribution));
    // Neither counts nor keeps the post, so a test on this route has to go by the forwarder's own
    // counters.
    server.server().Post("/bad", [](const httplib::Request&, httplib::Response& r) { r.status = 400; });
    server.Start();
  }
  // An analytics post counts for as many events as it carries, an attribution post for one. The
  // lock lets a test poll this while posts still arrive.
  std::size_t Received() {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (const auto& post : analytics) n += post["events"].size();
    return n + attribution.size();
  }
};

engine::ReportedEvent Analytics(int n) {
  return {.sink = engine::EventSinkKind::Analytics, .name = "e" + std::to_string(n), .params = {{"n", std::int64_t{n}}}};
}

// Pumps on a clock of the test's own until `done` or the clock passes `seconds`.
struct Pump {
  // Declared before the forwarder, which is given its address: members are built in this order and
  // destroyed in reverse, so the client outlives its user.
  engine::CurlHttpClient client;
  engine::EventForwarder forwarder;
  double now = 0;
  explicit Pump(engine::CollectorSettings s) : forwarder(std::move(s), &client) {}
  template <class F>
  void Until(F done, double seconds) {
    const double end = now + seconds;
    // A limit in real time beside the one on the test's clock, which stands still as long as the
    // client keeps reporting activity.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && now < end && std::chrono::steady_clock::now() < giveUp) {
      forwarder.Pump(now);
      // Only a wait without activity moves the clock by 0.1, so a one second back-off costs about
      // ten quiet turns and not a second of sleep.
      if (!client.WaitForActivity(5)) now += 0.1;  // nothing on the wire: let time pass
    }
  }
};

}  // namespace

// Thirty analytics events make a batch of 25 and one of 5. The attribution event goes to its own
// address in a post of its own, which brings the events sent to 31.
TEST(EventForwarder, AnalyticsGoInBatchesAndAttributionOneAPostInOrder) {
  Collector c;
  Pump p({.analyticsUrl = c.server.origin() + "/mp/collect", .attributionUrl = c.server.origin() + "/attribution",
          .clientId = "abc123"});
  for (int i = 0; i < 30; ++i) p.forwarder.Enqueue(Analytics(i));
  p.forwarder.Enqueue({.sink = engine::EventSinkKind::Attribution, .name = "af_map_playmode",
                       .params = {{"af_map", std::string("Village")}, {"af_mode", std::string("CLASSIC")}}});
  // An empty queue alone isn't enough, as the last post may still be under way; once nothing is
  // busy either, the lists can be read without the lock.
  p.Until([&] { return p.forwarder.queued() == 0 && !p.forwarder.busy(); }, 30);
  ASSERT_EQ(c.analytics.size(), 2u);
  EXPECT_EQ(c.analytics[0]["client_id"], "abc123");
  EXPECT_EQ(c.analytics[0]["events"].size(), 25u);
  EXPECT_EQ(c.analytics[1]["events"].size(), 5u);
  EXPECT_EQ(c.analytics[0]["events"][0], (engine::Json{{"name", "e0"}, {"params", {{"n", 0}}}}));
  EXPECT_EQ(c.analytics[1]["events"][4]["name"], "e29");
  ASSERT_EQ(c.attribution.size(), 1u);
  EXPECT_EQ(c.attribution[0], (engine::Json{{"client_id", "abc123"},
                                            {"eventName", "af_map_playmode"},
                                            {"eventValue", {{"af_map", "Village"}, {"af_mode", "CLASSIC"}}}}));
  EXPECT_EQ(p.forwarder.sent(), 31u);
}

TEST(EventForwarder, AServerErrorIsTriedAgainAfterItsBackOff) {
  Collector c;
  // The first two posts get a 500 and the third is accepted, which gives the three requests
  // expected below.
  c.failNext = 2;
  Pump p({.analyticsUrl = c.server.origin() + "/mp/collect", .firstRetrySeconds = 1, .maxRetrySeconds = 60});
  p.forwarder.Enqueue(Analytics(1));
  p.Until([&] { return c.server.requests() == 1 && !p.forwarder.busy(); }, 5);
  p.forwarder.Pump(p.now);
  const double firstFailure = p.now;
  p.Until([&] { return c.server.requests() == 2; }, 10);
  // Just under the second that was set, because the test's clock moves in steps of 0.1.
  EXPECT_GE(p.now - firstFailure, 0.9) << "one second of back-off";
  p.Until([&] { return c.Received() == 1 && !p.forwarder.busy(); }, 10);
  EXPECT_EQ(c.server.requests(), 3) << "then two seconds, then it goes";
  EXPECT_EQ(p.forwarder.sent(), 1u);
  std::vector<std::string> notices;
  while (auto n = p.forwarder.TakeNotice()) notices.push_back(*n);
  // The second failure adds no notice; only the change to failing and the change back are told.
  ASSERT_EQ(notices.size(), 2u) << "said once when it fails, once when it answers again";
  EXPECT_EQ(notices[0].find("127.0.0.1"), std::string::npos) << "the address is never told";
}

// The 400 events stay below the bound of 500, so none may be dropped however long the collector is
// away.
TEST(EventForwarder, ACollectorDownForAWhileLosesNothingWithinTheBound) {
  Collector c;
  c.down = true;
  Pump p({.analyticsUrl = c.server.origin() + "/mp/collect", .maxQueued = 500, .firstRetrySeconds = 0.5,
          .maxRetrySeconds = 4});
  for (int i = 0; i < 400; ++i) {
    p.forwarder.Enqueue(Analytics(i));
    // At every fortieth event, ten times in all, a second of the test's clock passes. The
    // condition is never met, so the whole second is used and retries fall among the new events.
    if (i % 40 == 0) p.Until([] { return false; }, 1);
  }
  EXPECT_GT(c.server.requests(), 3) << "it kept trying";
  c.down = false;
  p.Until([&] { return c.Received() == 400; }, 120);
  EXPECT_EQ(c.Received(), 400u);
  EXPECT_EQ(p.forwarder.dropped(), 0u);
  // The first batch was tried again and again while later events queued up behind it; it must
  // still be the first to arrive.
  EXPECT_EQ(c.analytics.front()["events"][0]["name"], "e0") << "in the order reported";
}

// The forwarder is never pumped, so nothing leaves the queue: of 130 events 100 stay and 30 are
// dropped.
TEST(EventForwarder, PastTheBoundTheOldestGoAndAreCounted) {
  Pump p({.analyticsUrl = "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/mp/collect",
          .maxQueued = 100});
  for (int i = 0; i < 130; ++i) p.forwarder.Enqueue(Analytics(i));
  EXPECT_EQ(p.forwarder.queued(), 100u);
  EXPECT_EQ(p.forwarder.dropped(), 30u);
  auto notice = p.forwarder.TakeNotice();
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("dropped"), std::string::npos);
}

// A 400 is final, unlike a 5xx. Both events travel in one post, so two are refused after a single
// attempt and the queue is free again.
TEST(EventForwarder, APostTheCollectorRefusesForGoodIsDroppedNotRetried) {
  Collector c;
  Pump p({.analyticsUrl = c.server.origin() + "/bad"});
  p.forwarder.Enqueue(Analytics(1));
  p.forwarder.Enqueue(Analytics(2));
  p.Until([&] { return p.forwarder.queued() == 0 && !p.forwarder.busy(); }, 10);
  EXPECT_EQ(p.forwarder.refused(), 2u);
  EXPECT_EQ(p.forwarder.posts(), 1u);
}

// Only the analytics address is set. An attribution event has nowhere to go and must not wait in
// the queue, where it would never be sent.
TEST(EventForwarder, AnUnconfiguredCollectorTakesNothing) {
  engine::EventForwarder f({.analyticsUrl = "http://127.0.0.1:9/x"});
  f.Enqueue({.sink = engine::EventSinkKind::Attribution, .name = "af_login_day0", .params = {}});
  EXPECT_EQ(f.queued(), 0u);
}
