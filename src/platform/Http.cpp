/*
 * Keeps one HTTP client in the current engine's shared storage and routes the free functions to
 * it. Lookups go through Service(), which fills an empty slot with a FakeNetwork, while
 * SetHttpClient writes the slot directly. Both set the plain fake pointer along with the owner, so
 * FakeNet() needs no cast.
 */
#include "platform/Http.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/FakeNetwork.h"

namespace engine {
namespace {

// The run's client, made on first use; a test or the driver never gets the real one by accident.
struct HttpService {
  std::unique_ptr<HttpClient> client;
  FakeNetwork* fake = nullptr;
};

HttpService& Service() {
  HttpService& service = Engine::Current().Shared<HttpService>();
  if (!service.client) {
    auto fake = std::make_unique<FakeNetwork>();
    // Taken before the move below, which leaves the local pointer null.
    service.fake = fake.get();
    service.client = std::move(fake);
  }
  return service;
}

class Finished final : public HttpTransfer {
public:
  explicit Finished(HttpResponse r) : response_(std::move(r)) {}
  bool done() override { return true; }
  const HttpResponse& response() const override { return response_; }

private:
  HttpResponse response_;
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The unsigned char casts matter: std::tolower is undefined for negative values other than EOF.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameLetters(key, name)) return value;
  return std::nullopt;
}

std::shared_ptr<HttpTransfer> HttpClient::Post(const HttpRequest&) {
  HttpResponse refused;
  refused.error = "the web client cannot post";
  return FinishedTransfer(std::move(refused));
}

HttpClient& Http() { return *Service().client; }

void SetHttpClient(std::unique_ptr<HttpClient> client) {
  HttpService& service = Engine::Current().Shared<HttpService>();
  // Cast before the move empties client. A null client is accepted: the next Service() call then
  // builds a fresh FakeNetwork.
  service.fake = dynamic_cast<FakeNetwork*>(client.get());
  service.client = std::move(client);
}

FakeNetwork* FakeNet() { return Service().fake; }

bool NetworkReachable() { return Service().client->Reachable(); }

WaitCondition Arrived(std::shared_ptr<HttpTransfer> transfer) {
  // A null transfer counts as arrived, so check the pointer before reading its response.
  return Until([transfer = std::move(transfer)] { return !transfer || transfer->done(); });
}

std::shared_ptr<HttpTransfer> FinishedTransfer(HttpResponse response) {
  return std::make_shared<Finished>(std::move(response));
}

}  // namespace engine
