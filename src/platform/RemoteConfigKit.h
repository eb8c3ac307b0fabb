#pragma once
// The remote-configuration service's kit as the game sees it: settings, a fetch with a cache
// age, activation, and values read as booleans or integers. This one is local: the document
// comes from a URL (http or https, through the run's web client) or a file, in the service's
// template export form ({"parameters":{"key":{"defaultValue":{"value":"…"}}}}) or as a flat
// object ({"key":value}). Nothing fetched is kept on the device; the next launch fetches again.
//
// A fetch's completion runs on the main thread: a file's at the next frame, a URL's on the
// first Poll after its answer (the owner polls once a frame).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Http.h"

namespace engine {

struct RemoteConfigSettings {
  std::uint64_t minimumFetchIntervalMs = 12 * 3600 * 1000;
  std::uint64_t fetchTimeoutMs = 30 * 1000;
};

enum class FetchStatus { Success, Failure, Cancelled };

// One value: whether the configuration defines it, and its text.
struct RemoteValue {
  bool defined = false;
  std::string text;
  // Undefined is false; "true"/"1"/"yes"/"on" and their opposites (any case) read as they say;
  // anything else cannot be read as a boolean.
  std::optional<bool> AsBool() const;
  // A whole decimal number in range; undefined, empty or anything else cannot be read.
  std::optional<std::int64_t> AsLong() const;
};

class RemoteConfigKit {
public:
  // A URL or a file; empty: none configured, and a fetch fails.
  std::string source;
  // Fetches a URL through this client; null: the run's.
  HttpClient* client = nullptr;
  // Documents larger than this are refused.
  static constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

  const RemoteConfigSettings& ConfigSettings() const { return settings_; }
  void SetConfigSettings(const RemoteConfigSettings& settings) { settings_ = settings; }

  // Starts a fetch. A cached document younger than `cacheAgeSeconds` would be reused, and
  // there never is one. False (with `*error`) when the fetch cannot start.
  bool FetchAsync(double cacheAgeSeconds, std::function<void(FetchStatus, const std::string& error)> done,
                  std::string* error);
  // Moves a fetch from a URL on.
  void Poll();
  // The fetched values become the active ones at once.
  void Activate();
  RemoteValue GetValue(const std::string& key) const;
  bool fetching() const { return static_cast<bool>(transfer_) || filePending_; }
  int fetchCount() const { return fetchCount_; }
  double lastCacheAge() const { return lastCacheAge_; }

  // Reads a document in either form; nothing on malformed or unexpected input (`*error` says why).
  static std::optional<std::map<std::string, std::string>> ReadDocument(const std::string& text, std::string* error);

private:
  void Complete(const std::string& text, const std::string& transportError);

  RemoteConfigSettings settings_;
  std::shared_ptr<HttpTransfer> transfer_;
  bool filePending_ = false;
  std::function<void(FetchStatus, const std::string&)> done_;
  std::map<std::string, std::string> fetched_, active_;
  int fetchCount_ = 0;
  double lastCacheAge_ = -1;
};

// The run's kit.
RemoteConfigKit& RemoteConfig();

}  // namespace engine
