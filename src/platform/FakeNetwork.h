#pragma once
// The outside world as the headless driver and the tests see it: one well-known web site
// (its pages over plain HTTP, its root over HTTPS with the time in its Date header), one
// world-time service and one IP-geolocation service, answered in-process on the virtual clock. The network keeps a time of
// its own, set apart from the device's clock, so a script can turn the device clock while
// the network goes on telling the truth.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Http.h"

namespace engine {

class FakeNetwork final : public HttpClient {
public:
  enum class Endpoint { WebSite, WorldTime, Probe, Geolocation };
  // A path ending in "/json" is the geolocation service; otherwise plain HTTP is the probe,
  // a path ending in "/api/ip" the world-time service, anything else over HTTPS the web site.
  static Endpoint EndpointOf(std::string_view url);

  // Its time starts at the device clock's reading now.
  FakeNetwork();

  bool online = true;          // false: nothing answers
  double latencySeconds = 0;   // real seconds an answer takes (past the time-out: none comes)
  void SetFailing(Endpoint endpoint, bool failing);
  bool failing(Endpoint endpoint) const;
  void SetTime(std::int64_t utcMicroseconds);
  // What the network says the time is at that real-time reading.
  std::int64_t TimeAt(double realtime) const;

  // Where the geolocation service places the device: its "regionName" (none: the member is
  // left out) and "country", and how much later than the rest of the network it answers.
  struct Place {
    std::optional<std::string> regionName = "Bavaria";
    std::string country = "Germany";
  };
  Place place;
  double geolocationExtraSeconds = 0;

  std::shared_ptr<HttpTransfer> Get(const HttpRequest& request) override;
  std::shared_ptr<HttpTransfer> Post(const HttpRequest& request) override;
  // Lets the answer's real time pass on the clock, as a blocking request would.
  HttpResponse GetNow(const HttpRequest& request) override;
  // The device has a connection while the network is on.
  bool Reachable() const override { return online; }

  // How many requests each endpoint has been sent.
  int requestCount(Endpoint endpoint) const { return counts_[static_cast<int>(endpoint)]; }

private:
  HttpResponse Answer(const HttpRequest& request, double answeredAt);
  double Latency(const HttpRequest& request) const;
  double Delay(const HttpRequest& request) const;

  std::int64_t anchorUtcMicros_ = 0;
  double anchorRealtime_ = 0;
  bool failing_[4] = {false, false, false, false};
  int counts_[4] = {0, 0, 0, 0};
};

}  // namespace engine
