#pragma once
// The store's in-app review: ask for a review flow, then launch it with what the request
// gave back. Whether the store then shows its form is the store's affair. The run's client
// is a local one that answers on the next frame and counts the calls; a phone build installs
// the store's own with SetReviewClient.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct ReviewInfo {
  std::string token;  // what the store hands back for the launch
};

class ReviewClient {
public:
  virtual ~ReviewClient() = default;
  virtual void RequestReviewFlow(std::function<void(bool ok, const ReviewInfo& info)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool ok)> done) = 0;
};

class LocalReview final : public ReviewClient {
public:
  bool failRequests = false;
  int requests = 0, launches = 0;

  void RequestReviewFlow(std::function<void(bool ok, const ReviewInfo& info)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool ok)> done) override;
};

// The running engine's client: a LocalReview until another is installed.
ReviewClient& Review();
void SetReviewClient(std::unique_ptr<ReviewClient> client);
// The run's client when it is the local one, else null.
LocalReview* LocalReviewClient();

}  // namespace engine
