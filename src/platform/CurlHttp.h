#pragma once
// The web requests of the game in the window, over libcurl. Transfers run in one curl multi
// handle that is moved on from the frame loop (a routine awaiting a transfer asks once per
// frame), so a request never holds a frame up; only GetNow blocks, for at most its time-out.
// Certificates are always checked, redirects are not followed, and only http and https are
// spoken.
#include <memory>

#include "platform/Http.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpTransfer> Get(const HttpRequest& request) override;
  std::shared_ptr<HttpTransfer> Post(const HttpRequest& request) override;
  HttpResponse GetNow(const HttpRequest& request) override;

  // Moves every transfer on without waiting. Transfers call it themselves, once a frame.
  void Poll();
  // Waits up to `milliseconds` for any transfer's socket to have something to do (for callers
  // with no frame loop to wait in, such as tests); false when nothing is under way.
  bool WaitForActivity(int milliseconds);

  struct Multi;

private:
  std::shared_ptr<HttpTransfer> Start(const HttpRequest& request, bool post);
  std::shared_ptr<Multi> multi_;
};

}  // namespace engine
