/*
 * Fetches a JSON document, flattens it to a map of texts and hands those out by key. FetchAsync
 * either starts a web transfer, which Poll later collects, or reads a file on the spot and posts
 * the answer; both paths end in Complete, which parses the text, stores it and calls back. Values
 * pass through two maps: a fetch fills the fetched one, and GetValue sees them only after
 * Activate. One fetch runs at a time.
 */
#include "platform/RemoteConfigKit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Engine.h"
#include "platform/JsonIO.h"

namespace engine {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// What a value of a flat document reads as: its text, as the service keeps every value.
std::string TextOf(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  return DumpJson(v);
}

bool IsUrl(const std::string& s) { return s.starts_with("http://") || s.starts_with("https://"); }

}  // namespace

std::optional<bool> RemoteValue::AsBool() const {
  if (!defined) return false;
  const std::string t = Lower(text);
  // The text must match in full, so "2" or "yes please" gives nullopt, while a defined but empty
  // text counts as false.
  if (t == "true" || t == "1" || t == "t" || t == "yes" || t == "y" || t == "on") return true;
  if (t == "false" || t == "0" || t == "f" || t == "no" || t == "n" || t == "off" || t.empty()) return false;
  return std::nullopt;
}

std::optional<std::int64_t> RemoteValue::AsLong() const {
  if (!defined || text.empty()) return std::nullopt;
  std::int64_t n = 0;
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over: "+42" reads as
  // 42. It must also use up the whole text, which is why "4.5" and "42 " give nullopt.
  const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::optional<std::map<std::string, std::string>> RemoteConfigKit::ReadDocument(const std::string& text, std::string* error) {
  std::string parseError;
  const std::optional<Json> doc = ParseJson(text, &parseError);
  if (!doc) {
    if (error) *error = "the remote configuration is not JSON: " + parseError;
    return std::nullopt;
  }
  if (!doc->is_object()) {
    if (error) *error = "the remote configuration is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  const auto parameters = doc->find("parameters");
  // An object under "parameters" decides the form. If that key holds anything else, the document
  // is read as flat and the key is an ordinary value.
  if (parameters != doc->end() && parameters->is_object()) {
    // The template export: only a parameter's default value with a text counts; one that
    // defers to the app's in-app default is not defined here (and the game sets none).
    for (const auto& [key, p] : parameters->items()) {
      if (!p.is_object()) continue;
      const auto def = p.find("defaultValue");
      if (def == p.end() || !def->is_object()) continue;
      const auto value = def->find("value");
      if (value != def->end() && value->is_string()) values[key] = value->get<std::string>();
    }
    return values;
  }
  // A null leaves its key undefined. Other values become text, so 5 is kept as "5" and true as
  // "true".
  for (const auto& [key, v] : doc->items())
    if (!v.is_null()) values[key] = TextOf(v);
  return values;
}

bool RemoteConfigKit::FetchAsync(double cacheAgeSeconds, std::function<void(FetchStatus, const std::string&)> done,
                                 std::string* error) {
  // There is a single slot for the callback, so a second fetch is turned away before it touches
  // any state, and its callback is never called.
  if (fetching()) {
    if (error) *error = "a fetch is already under way";
    return false;
  }
  ++fetchCount_;
  lastCacheAge_ = cacheAgeSeconds;
  done_ = std::move(done);
  if (IsUrl(source)) {
    transfer_ = (client ? *client : Http()).Get({.url = source,
                            .timeoutSeconds = static_cast<double>(settings_.fetchTimeoutMs) / 1000,
                            .maxBody = kMaxDocumentBytes + 1});
    return true;
  }
  // A file, or nothing configured: the answer is known now and given at the next frame.
  filePending_ = true;
  std::string text, failure;
  if (source.empty()) {
    failure = "no remote configuration is configured";
  } else {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream read;
    if (in) read << in.rdbuf();
    text = read.str();
    if (!in || in.bad()) failure = "the remote configuration file cannot be read";
    if (text.size() > kMaxDocumentBytes) failure = "the remote configuration is too large";
  }
  Engine::Current().Post([this, text = std::move(text), failure = std::move(failure)] {
    // Cleared before Complete, so that the callback finds no fetch under way and may start the
    // next one.
    filePending_ = false;
    Complete(text, failure);
  });
  return true;
}

void RemoteConfigKit::Poll() {
  if (!transfer_ || !transfer_->done()) return;
  const HttpResponse r = transfer_->response();
  // The response has been copied out, and the transfer is dropped before Complete for the same
  // reason: fetching() is already false when the callback runs.
  transfer_.reset();
  std::string failure;
  if (!r.transportOk || r.status < 200 || r.status >= 300) failure = r.error.empty() ? "the fetch failed" : r.error;
  // Checked last, so an answer cut short is reported as too large whatever its status was.
  if (r.truncated) failure = "the remote configuration is too large";
  Complete(r.body, failure);
}

void RemoteConfigKit::Complete(const std::string& text, const std::string& transportError) {
  // The slot is emptied before the call. A callback that starts another fetch fills it anew,
  // without destroying the function that is still running.
  auto done = std::exchange(done_, nullptr);
  std::string error = transportError;
  if (error.empty()) {
    // Only a document that parses replaces the fetched values; after a failure the earlier ones
    // stay and can still be activated.
    if (auto values = ReadDocument(text, &error)) fetched_ = std::move(*values);
  }
  if (done) done(error.empty() ? FetchStatus::Success : FetchStatus::Failure, error);
}

// A copy, so activating twice changes nothing, and activating before a first successful fetch
// leaves every key undefined.
void RemoteConfigKit::Activate() { active_ = fetched_; }

RemoteValue RemoteConfigKit::GetValue(const std::string& key) const {
  const auto it = active_.find(key);
  if (it == active_.end()) return {};
  return {true, it->second};
}

RemoteConfigKit& RemoteConfig() { return Engine::Current().Shared<RemoteConfigKit>(); }

}  // namespace engine
