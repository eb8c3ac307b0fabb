/*
 * Events pass through two holding places: Enqueue adds to queue_, StartPost shifts the front of it
 * into inFlight_, and Finish either empties inFlight_ or returns it to the front of queue_. Pump
 * drives this: an unfinished transfer ends the call, a finished one is settled first, and a new
 * post starts when events wait and retryAt_ has passed. Time comes in through Pump's argument, so
 * no clock is read here.
 */
#include "platform/EventForwarder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/JsonIO.h"

namespace engine {

EventForwarder::EventForwarder(CollectorSettings settings, HttpClient* client)
    : settings_(std::move(settings)), client_(client) {
  // With a size of zero, StartPost would move nothing and Body would read the front of an empty
  // inFlight_.
  settings_.batchSize = std::max<std::size_t>(1, settings_.batchSize);
  settings_.maxQueued = std::max<std::size_t>(1, settings_.maxQueued);
}

void EventForwarder::Note(std::string text) { notices_.push_back(std::move(text)); }

std::optional<std::string> EventForwarder::TakeNotice() {
  if (notices_.empty()) return std::nullopt;
  std::string first = std::move(notices_.front());
  notices_.erase(notices_.begin());
  return first;
}

void EventForwarder::Enqueue(const ReportedEvent& event) {
  const std::string& url = event.sink == EventSinkKind::Analytics ? settings_.analyticsUrl : settings_.attributionUrl;
  if (url.empty()) return;
  // The oldest waiting event goes; those in flight are already on their way.
  if (queued() >= settings_.maxQueued) {
    if (!queue_.empty()) queue_.pop_front();
    ++dropped_;
    if (!saidDropped_) {
      saidDropped_ = true;
      Note("analytics: the collector queue is full; the oldest events are dropped");
    }
  }
  queue_.push_back(event);
}

std::string EventForwarder::Body() const {
  std::string out;
  const ReportedEvent& first = inFlight_.front();
  out += "{\"client_id\":";
  json_detail::AppendString(out, settings_.clientId);
  if (first.sink == EventSinkKind::Attribution) {
    out += ",\"eventName\":";
    json_detail::AppendString(out, first.name);
    out += ",\"eventValue\":{";
    AppendParams(out, first.params);
    out += "}}";
    return out;
  }
  out += ",\"events\":[";
  for (std::size_t i = 0; i < inFlight_.size(); ++i) {
    if (i) out += ',';
    out += "{\"name\":";
    json_detail::AppendString(out, inFlight_[i].name);
    out += ",\"params\":{";
    AppendParams(out, inFlight_[i].params);
    out += "}}";
  }
  out += "]}";
  return out;
}

void EventForwarder::StartPost(double now) {
  (void)now;
  // A batch is the analytics events at the front, up to its size; an attribution event goes alone.
  const bool analytics = queue_.front().sink == EventSinkKind::Analytics;
  // Order is kept across kinds: with the default batch size, two analytics events, one attribution
  // event and one more analytics event make three posts of 2, 1 and 1. The caller must ensure that
  // queue_ holds something and inFlight_ is empty.
  while (!queue_.empty() && inFlight_.size() < (analytics ? settings_.batchSize : 1) &&
         (queue_.front().sink == EventSinkKind::Analytics) == analytics) {
    inFlight_.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  HttpRequest request{.url = analytics ? settings_.analyticsUrl : settings_.attributionUrl,
                      .timeoutSeconds = settings_.timeoutSeconds,
                      .maxBody = 4096,
                      .body = Body(),
                      .contentType = "application/json"};
  ++posts_;
  transfer_ = (client_ ? *client_ : Http()).Post(request);
}

void EventForwarder::Finish(const HttpResponse& r, double now) {
  const bool delivered = r.transportOk && r.status >= 200 && r.status < 300;
  // A 204 is delivered, a 503 or 408 is tried again, and a 404 is refused.
  const bool again = !r.transportOk || r.status >= 500 || r.status == 429 || r.status == 408;
  if (delivered || !again) {
    if (delivered) {
      sent_ += inFlight_.size();
    } else {
      refused_ += inFlight_.size();
      if (!saidRefused_) {
        saidRefused_ = true;
        Note("analytics: the collector refused a post with HTTP " + std::to_string(r.status) + "; it is dropped");
      }
    }
    // A refusal also ends an outage: the collector did answer, so the back-off restarts from its
    // first step and the queue-full notice may be given again.
    inFlight_.clear();
    if (saidDown_) Note("analytics: the collector answers again");
    saidDown_ = false;
    saidDropped_ = false;
    failures_ = 0;
    retryAt_ = now;
    return;
  }
  // Back to the front, in order, for the next try.
  for (auto it = inFlight_.rbegin(); it != inFlight_.rend(); ++it) queue_.push_front(std::move(*it));
  // The moved-from events must go, or queued() would count them twice and the next post would send
  // them.
  inFlight_.clear();
  ++failures_;
  // With the defaults the waits run 1, 2, 4, 8, 16, 32 and then 60 seconds, as the seventh
  // failure's 64 is capped.
  const double wait = std::min(settings_.maxRetrySeconds, settings_.firstRetrySeconds * std::pow(2.0, failures_ - 1));
  retryAt_ = now + wait;
  if (!saidDown_) {
    saidDown_ = true;
    // The reason, never the address.
    Note("analytics: the collector did not take a post (" + (r.transportOk ? "HTTP " + std::to_string(r.status) : std::string("no answer")) +
         "); events wait and are tried again");
  }
}

void EventForwarder::Pump(double now) {
  if (transfer_) {
    if (!transfer_->done()) return;
    const HttpResponse response = transfer_->response();
    transfer_.reset();
    Finish(response, now);
  }
  // A settled post sets retryAt_ to now, so the next batch can start in this same call.
  if (queue_.empty() || now < retryAt_) return;
  StartPost(now);
  // A transfer over on the spot (a refused request) is looked at on the next pump.
}

}  // namespace engine
