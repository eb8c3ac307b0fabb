#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The challenge of a special map.
enum class SpecialType : int32_t {
  NONE = 0,
  BALLOON = 1,
  THIEF = 2,
  BENDY = 3,
};

// The member name; "" for a value that is not a member.
const char* ToString(SpecialType value);
std::optional<SpecialType> ParseSpecialType(std::string_view name);
