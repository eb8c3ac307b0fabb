/*
 * Runs HTTP requests over libcurl, either alongside the frame loop through a shared multi handle
 * or blocking on a lone easy handle. Both ways use Configure, which points curl's callbacks at an
 * Exchange, and Conclude, which turns curl's verdict into the response. Poll moves the running
 * transfers on and finds the owner of a finished handle in a map of plain pointers. A transfer
 * must therefore leave that map before it goes, which Poll or its destructor sees to.
 */
#include "platform/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Headers past this are a misbehaving server, not an answer.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// What one easy handle fills while it runs.
struct Exchange {
  HttpResponse response;
  std::size_t maxBody = 0;
  std::size_t headerBytes = 0;
  bool stoppedOnPurpose = false;  // we ended the transfer: the body had what we wanted
  bool headersTooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* requestHeaders = nullptr;  // a POST's content type; freed with the exchange

  Exchange() = default;
  // A copy would free the header list twice, and curl holds this object's address while the
  // transfer runs.
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;
  ~Exchange() {
    if (requestHeaders) curl_slist_free_all(requestHeaders);
  }
};

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return std::string(s);
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  // Counted over the whole transfer and not reset by a new status line, so interim responses share
  // the one limit.
  x.headerBytes += n;
  if (x.headerBytes > kMaxHeaderBytes) {
    x.headersTooLarge = true;
    // Taking fewer bytes than were offered makes curl fail the transfer; the flag lets Conclude
    // name the reason.
    return 0;
  }
  const std::string_view line(data, n);
  // A new status line starts the headers of another response (after a 1xx).
  if (line.starts_with("HTTP/")) {
    x.response.headers.clear();
    return n;
  }
  const auto colon = line.find(':');
  // Lines without a name before a colon, such as the blank one that ends the headers, are skipped.
  if (colon != std::string_view::npos && colon > 0)
    x.response.headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  // The inner min keeps the unsigned subtraction from wrapping. With maxBody 100 and 90 bytes
  // held, room is 10: a block of 30 adds 10 and stops the transfer, while a block of exactly 10
  // fits and is not marked truncated.
  const std::size_t room = x.maxBody - std::min(x.maxBody, x.response.body.size());
  x.response.body.append(data, std::min(n, room));
  if (n <= room) return n;
  // The rest is not wanted: stop reading here.
  x.response.truncated = true;
  x.stoppedOnPurpose = true;
  return 0;
}

void Configure(CURL* easy, const HttpRequest& request, Exchange& x, bool post = false) {
  x.maxBody = request.maxBody;
  if (post) {
    // Copied: the request may go before the transfer does.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    // The size has to be set before this call, because curl copies that many bytes here; without
    // it the body would end at its first zero byte.
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    x.requestHeaders = curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str());
    // No "Expect: 100-continue" round trip before a larger body.
    x.requestHeaders = curl_slist_append(x.requestHeaders, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, x.requestHeaders);
  }
  // Curl takes a time-out of 0 as no such limit, so 0.0004 s, which truncates to 0 ms, is raised
  // to 1 ms.
  const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Spyglass");
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &x);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &x);
  // Curl writes to this buffer during the transfer, so the Exchange must stay at its address until
  // the handle is finished with.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, x.errorText);
}

// Fills in the outcome once curl has finished with the handle.
void Conclude(CURL* easy, CURLcode result, Exchange& x) {
  HttpResponse& r = x.response;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  // OnBody's deliberate stop reaches us as a write error, yet the answer is usable.
  const bool answered = result == CURLE_OK || (result == CURLE_WRITE_ERROR && x.stoppedOnPurpose);
  // Status 0 means no response arrived. A 404 still counts as a working transport, with "HTTP 404"
  // as its error.
  if (answered && status > 0) {
    r.transportOk = true;
    if (status >= 400) r.error = "HTTP " + std::to_string(status);
    return;
  }
  r.transportOk = false;
  if (x.headersTooLarge) {
    r.error = "the response headers are too large";
  } else {
    r.error = x.errorText[0] ? x.errorText : curl_easy_strerror(result);
  }
}

struct CurlLibrary {
  CurlLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlLibrary() { curl_global_cleanup(); }
};

}  // namespace

// The multi handle outlives the client while a transfer still holds it.
struct CurlTransfer;

struct CurlHttpClient::Multi {
  // Declared ahead of handle because members are built in order: curl is initialised before
  // curl_multi_init, and the destructor body closes the handle before the library is released.
  CurlLibrary library;
  CURLM* handle = nullptr;
  std::unordered_map<CURL*, CurlTransfer*> running;
  std::int64_t polledFrame = -1;

  Multi() : handle(curl_multi_init()) {}
  ~Multi() {
    if (handle) curl_multi_cleanup(handle);
  }
  void Poll();
  void PollOncePerFrame() {
    if (Engine::HasCurrent()) {
      const std::int64_t frame = Time().frameCount();
      // Several transfers asked in the same frame share one poll; with no engine running, each
      // call polls.
      if (frame == polledFrame) return;
      polledFrame = frame;
    }
    Poll();
  }
};

struct CurlTransfer final : HttpTransfer {
  std::shared_ptr<CurlHttpClient::Multi> multi;
  CURL* easy = nullptr;
  Exchange exchange;
  bool finished = false;

  ~CurlTransfer() override {
    if (!easy) return;
    // A transfer dropped midway has to leave the multi handle before its easy handle is cleaned
    // up, and its pointer must leave the map or Poll would follow it. For a finished one Poll has
    // done both.
    if (!finished) {
      curl_multi_remove_handle(multi->handle, easy);
      multi->running.erase(easy);
    }
    curl_easy_cleanup(easy);
  }
  bool done() override {
    if (!finished) multi->PollOncePerFrame();
    return finished;
  }
  const HttpResponse& response() const override { return exchange.response; }
};

void CurlHttpClient::Multi::Poll() {
  int stillRunning = 0;
  curl_multi_perform(handle, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(handle, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Both values are read out before the handle is removed, since removal invalidates the
    // message.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    curl_multi_remove_handle(handle, easy);
    const auto it = running.find(easy);
    if (it == running.end()) continue;
    CurlTransfer* transfer = it->second;
    running.erase(it);
    Conclude(easy, result, transfer->exchange);
    transfer->finished = true;
  }
}

CurlHttpClient::CurlHttpClient() : multi_(std::make_shared<Multi>()) {}

CurlHttpClient::~CurlHttpClient() = default;

std::shared_ptr<HttpTransfer> CurlHttpClient::Get(const HttpRequest& request) { return Start(request, false); }

std::shared_ptr<HttpTransfer> CurlHttpClient::Post(const HttpRequest& request) { return Start(request, true); }

std::shared_ptr<HttpTransfer> CurlHttpClient::Start(const HttpRequest& request, bool post) {
  auto transfer = std::make_shared<CurlTransfer>();
  transfer->multi = multi_;
  transfer->easy = curl_easy_init();
  if (!transfer->easy || !multi_->handle) {
    HttpResponse refused;
    refused.error = "the web client cannot start a request";
    return FinishedTransfer(std::move(refused));
  }
  Configure(transfer->easy, request, transfer->exchange, post);
  if (curl_multi_add_handle(multi_->handle, transfer->easy) != CURLM_OK) {
    HttpResponse refused;
    refused.error = "the web client cannot start a request";
    return FinishedTransfer(std::move(refused));
  }
  // Registered before the first Poll, which looks the handle up here to mark a transfer finished.
  multi_->running[transfer->easy] = transfer.get();
  // Started at once: a fast answer may be in by the next frame.
  multi_->Poll();
  return transfer;
}

HttpResponse CurlHttpClient::GetNow(const HttpRequest& request) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    HttpResponse refused;
    refused.error = "the web client cannot start a request";
    return refused;
  }
  Exchange exchange;
  Configure(easy, request, exchange);
  const CURLcode result = curl_easy_perform(easy);
  // Has to come before the cleanup, because it reads the status from the handle.
  Conclude(easy, result, exchange);
  curl_easy_cleanup(easy);
  return exchange.response;
}

void CurlHttpClient::Poll() { multi_->Poll(); }

// True says that something was under way when called, not that data arrived: the wait may simply
// have run out, or the Poll may have finished the last transfer.
bool CurlHttpClient::WaitForActivity(int milliseconds) {
  if (multi_->running.empty()) return false;
  int ready = 0;
  curl_multi_poll(multi_->handle, nullptr, 0, milliseconds, &ready);
  multi_->Poll();
  return true;
}

}  // namespace engine
