#pragma once
// The region request: an empty form POSTed to the geolocation service's "/json", whose reply
// describes where the caller's address is. Only "regionName" decides anything (California
// or not); "country" goes to the log.
#include <string>

#include "platform/Http.h"
#include "platform/Routine.h"

struct Country {
  std::string status, country, countryCode, region, regionName, city, zip, lat, lon, timezone, isp, org;
};

template <class V>
void Fields(V&& v, Country& r) {
  v("status", r.status);
  v("country", r.country);
  v("countryCode", r.countryCode);
  v("region", r.region);
  v("regionName", r.regionName);
  v("city", r.city);
  v("zip", r.zip);
  v("lat", r.lat);
  v("lon", r.lon);
  v("timezone", r.timezone);
  v("isp", r.isp);
  v("org", r.org);
}

namespace region_detection {

// The request waits this long for its answer; the consent panel is chosen after 3 seconds
// whatever it knows then, and a later answer only updates what is known.
constexpr double kRequestTimeoutSeconds = 10;
constexpr std::size_t kMaxReplyBytes = 16 * 1024;

std::shared_ptr<engine::HttpTransfer> Send(const std::string& url);

// What a finished request says. An error, an error status or a reply that is not a JSON
// object of the right shape gives `ok` false and the reason in `error`.
struct Outcome {
  bool ok = false;
  std::string error;
  Country country;
  bool isCalifornia = false;
};
Outcome Read(const engine::HttpResponse& response);

}  // namespace region_detection
