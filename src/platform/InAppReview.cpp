/*
 * Holds the current engine's review client and implements the local one, which posts its callbacks
 * to the engine instead of running them inside the call.
 */
#include "platform/InAppReview.h"

#include <utility>

#include "platform/Engine.h"

namespace engine {
namespace {

struct ReviewService {
  std::unique_ptr<ReviewClient> client;
};

ReviewService& Service() {
  ReviewService& service = Engine::Current().Shared<ReviewService>();
  if (!service.client) service.client = std::make_unique<LocalReview>();
  return service;
}

}  // namespace

void LocalReview::RequestReviewFlow(std::function<void(bool ok, const ReviewInfo& info)> done) {
  ++requests;
  // Captured now, so changing failRequests before the posted callback runs cannot alter the
  // answer.
  const bool ok = !failRequests;
  Engine::Current().Post([done = std::move(done), ok] {
    if (done) done(ok, ReviewInfo{ok ? "local-review" : ""});
  });
}

void LocalReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool ok)> done) {
  // A failed request gives an empty token, so launching with it reports false and leaves launches
  // unchanged.
  const bool ok = !info.token.empty();
  if (ok) ++launches;
  Engine::Current().Post([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

ReviewClient& Review() { return *Service().client; }

void SetReviewClient(std::unique_ptr<ReviewClient> client) { Engine::Current().Shared<ReviewService>().client = std::move(client); }

LocalReview* LocalReviewClient() { return dynamic_cast<LocalReview*>(Service().client.get()); }

}  // namespace engine
