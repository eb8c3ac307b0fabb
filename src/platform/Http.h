#pragma once
// Web requests: a GET that completes while frames go on, and one that answers at once for
// the connectivity probe. The run has one client: libcurl in the window (CurlHttp.h), a fake
// network on the virtual clock everywhere else (FakeNetwork.h), so no test or script ever
// reaches outside unless it installs the real client itself.
//
//   auto transfer = engine::Http().Get({.url = "https://example.org/", .timeoutSeconds = 3});
//   auto arrived = engine::Arrived(transfer);
//   co_await arrived;
//   const engine::HttpResponse& r = transfer->response();
//
// A POST goes the same way through Post, with the request's body and content type.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Routine.h"

namespace engine {

struct HttpRequest {
  std::string url;
  double timeoutSeconds = 3;  // the whole transfer, connection included
  // At most this much of the body is kept; the rest is not read. 0 reads no body at all.
  std::size_t maxBody = 64 * 1024;
  // Sent by Post only (an empty body is an empty form).
  std::string body{};
  std::string contentType = "application/x-www-form-urlencoded";
};

struct HttpResponse {
  // False when no HTTP answer came: refused, unresolved, timed out, a bad certificate.
  bool transportOk = false;
  long status = 0;
  // Why it failed, for the log; empty when an answer came with a 2xx status.
  std::string error;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::string body;
  bool truncated = false;  // the body went on past maxBody

  // The first header of that name, matched without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

// One request under way. Its response is final once done() is true.
class HttpTransfer {
public:
  virtual ~HttpTransfer() = default;
  // Also moves the transfer on; a routine that awaits it asks once per frame.
  virtual bool done() = 0;
  virtual const HttpResponse& response() const = 0;
};

class HttpClient {
public:
  virtual ~HttpClient() = default;
  // Starts a GET; it never blocks.
  virtual std::shared_ptr<HttpTransfer> Get(const HttpRequest& request) = 0;
  // Starts a POST of the request's body; it never blocks. A client that cannot post
  // refuses on the spot.
  virtual std::shared_ptr<HttpTransfer> Post(const HttpRequest& request);
  // A GET that returns only when answered or timed out: it blocks the caller that long.
  virtual HttpResponse GetNow(const HttpRequest& request) = 0;
  // Whether the device reports any network connection (not that a site answers).
  virtual bool Reachable() const { return true; }
};

class FakeNetwork;

// The running engine's client: a FakeNetwork until one is installed.
HttpClient& Http();
void SetHttpClient(std::unique_ptr<HttpClient> client);
// The run's client when it is the fake network, else null.
FakeNetwork* FakeNet();
// The device's network connection as the run's client reports it.
bool NetworkReachable();

// Resumes the awaiting routine on the first frame the transfer is done.
WaitCondition Arrived(std::shared_ptr<HttpTransfer> transfer);

// A transfer that is over before it starts (a request refused on the spot).
std::shared_ptr<HttpTransfer> FinishedTransfer(HttpResponse response);

}  // namespace engine
