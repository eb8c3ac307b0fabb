/*
 * Maps chest tiers to names and back through one table, kept in enum value order: GOLD, 3, is
 * last.
 */
#include "records/ChestType.h"

#include "records/EnumNames.h"

namespace {
constexpr std::array<const char*, 4> kNames = {
    "WOOD",
    "CU",
    "SILVER",
    "GOLD",
};
}  // namespace

const char* ToString(ChestType value) { return EnumName(value, kNames); }

std::optional<ChestType> ParseChestType(std::string_view name) { return EnumByName<ChestType>(name, kNames); }
