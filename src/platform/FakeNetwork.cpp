/*
 * Answers HTTP requests inside the process, with replies and delays worked out from the engine's
 * clock. A request's URL picks the endpoint, which decides the latency, the failure switch and the
 * form of the reply. Get builds the whole answer at once and wraps it in a Transfer that reports
 * done when its time comes, while GetNow moves the clock on by the delay. The server's time runs
 * from an anchor of its own, so it can differ from the device's.
 */
#include "platform/FakeNetwork.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/JsonIO.h"

namespace engine {
namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The web site's front page begins as a well-known search engine's does.
constexpr std::string_view kFrontPage =
    "<!doctype html><html itemscope=\"\" itemtype=\"http://schema.org/WebPage\" lang=\"en\"><head><title>Front page</title>"
    "</head><body>Welcome.</body></html>";

// "Sun, 20 Dec 2026 03:31:28 GMT"
std::string HttpDate(std::int64_t utcSeconds) {
  const LocalDateTime t = Clock::FromLocalSeconds(utcSeconds);
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[t.dayOfWeek], t.day, kMonths[t.month - 1],
                t.year, t.hour, t.minute, t.second);
  return text;
}

// "2026-12-20T10:31:28.123456+07:00": the local time of the asker's zone, with its offset.
std::string WorldDateTime(std::int64_t utcMicros, std::int64_t offsetSeconds) {
  // Floor division keeps the fraction between 0 and 999999 before 1970 too: -1 microsecond gives
  // second -1 and fraction 999999.
  const std::int64_t utc = Clock::FloorDiv(utcMicros, 1'000'000);
  const LocalDateTime t = Clock::FromLocalSeconds(utc + offsetSeconds);
  // The sign is printed apart from the size: -12600 seconds becomes 210 minutes and prints as
  // -03:30.
  const std::int64_t offsetMinutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld%c%02lld:%02lld", t.year, t.month, t.day, t.hour,
                t.minute, t.second, static_cast<long long>(utcMicros - utc * 1'000'000), offsetSeconds < 0 ? '-' : '+',
                static_cast<long long>(offsetMinutes / 60), static_cast<long long>(offsetMinutes % 60));
  return text;
}

class Transfer final : public HttpTransfer {
public:
  Transfer(HttpResponse r, double due) : response_(std::move(r)), due_(due) {}
  bool done() override { return Time().realtimeSinceStartup() >= due_; }
  const HttpResponse& response() const override { return response_; }

private:
  HttpResponse response_;
  double due_;
};

}  // namespace

FakeNetwork::Endpoint FakeNetwork::EndpointOf(std::string_view url) {
  // The query is cut off so it cannot hide the path's ending. The /json test precedes the scheme
  // test, so a geolocation request over plain http is not taken for a probe, while /api/ip over
  // plain http is.
  const std::string_view path = url.substr(0, url.find_first_of("?#"));
  if (path.ends_with("/json")) return Endpoint::Geolocation;
  if (url.starts_with("http://")) return Endpoint::Probe;
  return path.ends_with("/api/ip") ? Endpoint::WorldTime : Endpoint::WebSite;
}

FakeNetwork::FakeNetwork() {
  assert(Engine::HasCurrent() && "the fake network runs on an engine's clock");
  SetTime(Time().UtcMicroseconds());
}

void FakeNetwork::SetFailing(Endpoint endpoint, bool failing) { failing_[static_cast<int>(endpoint)] = failing; }
bool FakeNetwork::failing(Endpoint endpoint) const { return failing_[static_cast<int>(endpoint)]; }

void FakeNetwork::SetTime(std::int64_t utcMicroseconds) {
  // Both anchors are set together, since TimeAt adds the real time passed since: 2.5 seconds later
  // it gives 2,500,000 microseconds more.
  anchorUtcMicros_ = utcMicroseconds;
  anchorRealtime_ = Time().realtimeSinceStartup();
}

std::int64_t FakeNetwork::TimeAt(double realtime) const {
  return anchorUtcMicros_ + static_cast<std::int64_t>((realtime - anchorRealtime_) * 1e6);
}

double FakeNetwork::Latency(const HttpRequest& request) const {
  return latencySeconds + (EndpointOf(request.url) == Endpoint::Geolocation ? geolocationExtraSeconds : 0);
}

double FakeNetwork::Delay(const HttpRequest& request) const {
  // A request slower than its timeout ends at the timeout: 3 seconds of latency against a limit of
  // 2 waits 2, and Answer, comparing the same latency, reports the timeout. A negative limit waits
  // 0.
  return std::min(Latency(request), std::max(0.0, request.timeoutSeconds));
}

HttpResponse FakeNetwork::Answer(const HttpRequest& request, double answeredAt) {
  const Endpoint endpoint = EndpointOf(request.url);
  // Counted before the checks, so failed requests count too. Being offline outranks a failing
  // endpoint, which outranks a timeout.
  ++counts_[static_cast<int>(endpoint)];
  HttpResponse r;
  if (!online) {
    r.error = "Could not resolve host";
    return r;
  }
  if (failing(endpoint)) {
    r.error = "Could not connect to server";
    return r;
  }
  if (Latency(request) > request.timeoutSeconds) {
    r.error = "Timeout was reached";
    return r;
  }
  r.transportOk = true;
  r.status = 200;
  // The server's time when the reply arrives, not when it was asked for; the Date header and the
  // time service's body both derive from it.
  const std::int64_t now = TimeAt(answeredAt);
  std::string body;
  if (endpoint == Endpoint::Geolocation) {
    Json reply = {{"status", "success"}, {"country", place.country}};
    if (place.regionName) reply["regionName"] = *place.regionName;
    reply["city"] = "";
    reply["query"] = "203.0.113.7";
    body = DumpJson(reply);
    r.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  } else if (endpoint == Endpoint::WorldTime) {
    const std::int64_t utc = Clock::FloorDiv(now, 1'000'000);
    body = "{\"abbreviation\":\"LOCAL\",\"datetime\":\"" + WorldDateTime(now, Time().UtcOffsetSeconds(utc)) +
           "\",\"unixtime\":" + std::to_string(utc) + "}";
    r.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  } else {
    body = kFrontPage;
    r.headers.emplace_back("Content-Type", "text/html; charset=ISO-8859-1");
  }
  r.headers.emplace_back("Date", HttpDate(Clock::FloorDiv(now, 1'000'000)));
  r.truncated = body.size() > request.maxBody;
  r.body = body.substr(0, request.maxBody);
  return r;
}

std::shared_ptr<HttpTransfer> FakeNetwork::Get(const HttpRequest& request) {
  // One due time serves both the reply's clock and the transfer, so they agree; failures wait for
  // it too.
  const double due = Time().realtimeSinceStartup() + Delay(request);
  return std::make_shared<Transfer>(Answer(request, due), due);
}

// The services here answer a POST as they answer a GET.
std::shared_ptr<HttpTransfer> FakeNetwork::Post(const HttpRequest& request) { return Get(request); }

HttpResponse FakeNetwork::GetNow(const HttpRequest& request) {
  const double delay = Delay(request);
  // Answered before the clock moves, so the delay is added once to the starting time; advancing
  // first would count it twice.
  HttpResponse r = Answer(request, Time().realtimeSinceStartup() + delay);
  Time().AdvanceRealTime(delay);
  return r;
}

}  // namespace engine
