#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Booster kind; HOUR adds time in timed play.
enum class Booster : int32_t {
  NONE = 0,
  HINT = 1,
  COMPASS = 2,
  HOUR = 3,
};

// The member name; "" for a value that is not a member.
const char* ToString(Booster value);
std::optional<Booster> ParseBooster(std::string_view name);
