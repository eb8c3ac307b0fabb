#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Chest tier.
enum class ChestType : int32_t {
  WOOD = 0,
  CU = 1,
  SILVER = 2,
  GOLD = 3,
};

// The member name; "" for a value that is not a member.
const char* ToString(ChestType value);
std::optional<ChestType> ParseChestType(std::string_view name);
