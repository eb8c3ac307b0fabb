/*
 * Reads a number of seconds from the key-value store, checks its range and deletes an entry that
 * fails, so that the next read finds no key.
 */
#include "play/StoredSeconds.h"

#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

std::optional<int32_t> ReadStoredSeconds(std::string_view key, int32_t lowest) {
  engine::KeyValueStore& prefs = engine::Prefs();
  if (!prefs.HasKey(key)) return std::nullopt;
  // A text reads as the default, which no stored number of seconds can be.
  constexpr int32_t kText = std::numeric_limits<int32_t>::min();
  const int32_t value = prefs.GetInt(key, kText);
  // Both ends are allowed: 86400 is returned, while 86401 is dropped.
  if (value != kText && value >= lowest && value <= kMostStoredSeconds) return value;
  const std::string shown = value == kText ? "a text" : std::to_string(value);
  engine::Log::Warning("the stored " + std::string(key) + " (" + shown + ") is not a number of seconds; it is dropped");
  prefs.DeleteKey(key);
  return std::nullopt;
}
