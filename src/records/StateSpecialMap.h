#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How a special map's card shows on the home screen.
enum class StateSpecialMap : int32_t {
  NONE = 0,
  NEW = 1,
  TRYAGAIN = 2,
  CONTINUE = 3,
  CLEARED = 4,
};

// The member name; "" for a value that is not a member.
const char* ToString(StateSpecialMap value);
std::optional<StateSpecialMap> ParseStateSpecialMap(std::string_view name);
