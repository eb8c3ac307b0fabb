/*
 * Sends the region request and turns its finished response into an Outcome. Read checks transport
 * and status first, then size, then the JSON, so each failure returns early with `ok` and
 * `isCalifornia` still false.
 */
#include "services/RegionDetection.h"

#include "platform/JsonIO.h"

namespace region_detection {

std::shared_ptr<engine::HttpTransfer> Send(const std::string& url) {
  return engine::Http().Post({.url = url, .timeoutSeconds = kRequestTimeoutSeconds, .maxBody = kMaxReplyBytes});
}

Outcome Read(const engine::HttpResponse& r) {
  Outcome out;
  if (!r.transportOk || r.status < 200 || r.status >= 300) {
    out.error = r.error.empty() ? "the region request failed" : r.error;
    return out;
  }
  if (r.truncated) {
    out.error = "the region reply is too large";
    return out;
  }
  std::string error;
  if (!engine::FromJsonText(r.body, out.country, &error)) {
    out.error = "the region reply cannot be read: " + error;
    return out;
  }
  out.ok = true;
  // A case-sensitive search within the name, so longer names containing "California" match too.
  out.isCalifornia = out.country.regionName.find("California") != std::string::npos;
  return out;
}

}  // namespace region_detection
