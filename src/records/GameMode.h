#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The play mode of a level. Its member name is part of every stored key of a map.
enum class GameMode : int32_t {
  NONE = 0,
  CLASSIC = 1,
  PAIR = 2,
  TIME = 3,
  SPECIAL = 4,
  DARK = 5,
  DAILY = 6,
  EVENT_DAILY = 7,
};

// The member name; "" for a value that is not a member.
const char* ToString(GameMode value);
std::optional<GameMode> ParseGameMode(std::string_view name);
