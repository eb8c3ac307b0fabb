/*
 * Maps boosters to names and back through one table, kept in enum value order: COMPASS, 2, is
 * third.
 */
#include "records/Booster.h"

#include "records/EnumNames.h"

namespace {
constexpr std::array<const char*, 4> kNames = {
    "NONE",
    "HINT",
    "COMPASS",
    "HOUR",
};
}  // namespace

const char* ToString(Booster value) { return EnumName(value, kNames); }

std::optional<Booster> ParseBooster(std::string_view name) { return EnumByName<Booster>(name, kNames); }
