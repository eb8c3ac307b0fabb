#pragma once
// Forwards analytics and attribution events to collectors over HTTP, in the analytics
// service's measurement-protocol form ({"client_id":…,"events":[{"name":…,"params":{…}}]},
// up to a batch of events a post) and the attribution service's name/value form (one event
// a post: {"client_id":…,"eventName":…,"eventValue":{…}}).
//
// Reporting only queues; Pump, once a frame, starts at most one post and looks at its answer,
// so no frame ever waits on a collector. A post that gets no answer, a 5xx or a 429 is
// tried again after a back-off that doubles up to a ceiling; one refused with another 4xx is
// dropped (the collector will never take it). Past the queue's bound the oldest events go,
// and are counted. The collectors' addresses may carry credentials: they are never logged.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Http.h"
#include "platform/ReportedEvent.h"

namespace engine {

struct CollectorSettings {
  std::string analyticsUrl{};    // empty: analytics events are not forwarded
  std::string attributionUrl{};  // empty: attribution events are not forwarded
  std::string clientId{};        // the installation's id, sent with every post
  std::size_t maxQueued = 10'000;
  std::size_t batchSize = 25;
  double firstRetrySeconds = 1;
  double maxRetrySeconds = 60;
  double timeoutSeconds = 10;
};

class EventForwarder {
public:
  // Posts through `client`, or the run's client when null.
  explicit EventForwarder(CollectorSettings settings, HttpClient* client = nullptr);

  const CollectorSettings& settings() const { return settings_; }
  // Queues the event if its collector is configured; drops the oldest past the bound.
  void Enqueue(const ReportedEvent& event);
  // Moves the forwarding on at real time `now` (seconds); never blocks.
  void Pump(double now);

  std::size_t queued() const { return queue_.size() + inFlight_.size(); }
  std::uint64_t sent() const { return sent_; }
  std::uint64_t dropped() const { return dropped_; }    // past the queue's bound
  std::uint64_t refused() const { return refused_; }    // refused by a collector for good
  std::uint64_t posts() const { return posts_; }        // posts started, retries included
  bool busy() const { return static_cast<bool>(transfer_); }
  // A change worth a log line (the collector stopped or started answering, refused a post,
  // events were dropped), each said once until it changes back.
  std::optional<std::string> TakeNotice();

private:
  void StartPost(double now);
  void Finish(const HttpResponse& response, double now);
  std::string Body() const;
  void Note(std::string text);

  CollectorSettings settings_;
  HttpClient* client_ = nullptr;
  std::deque<ReportedEvent> queue_;
  std::vector<ReportedEvent> inFlight_;
  std::shared_ptr<HttpTransfer> transfer_;
  double retryAt_ = 0;
  int failures_ = 0;
  std::uint64_t sent_ = 0, dropped_ = 0, refused_ = 0, posts_ = 0;
  bool saidDown_ = false, saidRefused_ = false, saidDropped_ = false;
  std::vector<std::string> notices_;
};

}  // namespace engine
