/*
 * Keeps 64-bit tick counts in the key-value store as decimal text.
 */
#include "daily/StoredTicks.h"

#include <charconv>
#include <string>

#include "platform/KeyValueStore.h"
#include "state/GameHelper.h"

std::int64_t ReadStoredTicks(std::string_view key) {
  const std::string text = GameHelper::PlayerPref_string_num(key);
  std::int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text must be a number: "12x" stops early and an overflowing count sets the error,
  // and both give 0.
  return error == std::errc() && end == text.data() + text.size() ? ticks : 0;
}

void WriteStoredTicks(std::string_view key, std::int64_t ticks) { GameHelper::PlayerPref_SetString(key, std::to_string(ticks)); }
