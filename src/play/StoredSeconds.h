#pragma once
// Seconds the game keeps in the store across levels and restarts: a map's remaining time and
// the highlight's cooldown. A stored value the game cannot have written (a text, below
// `lowest`, more than a day) is taken as absent: it is logged once and deleted, so every
// reader of the key sees it absent alike.
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int32_t kMostStoredSeconds = 24 * 60 * 60;

// The stored value, or empty when the key is absent or held nothing usable.
std::optional<int32_t> ReadStoredSeconds(std::string_view key, int32_t lowest);
