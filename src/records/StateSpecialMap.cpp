/*
 * Converts special map card states to and from their names, using one table in value order for
 * both directions.
 */
#include "records/StateSpecialMap.h"

#include "records/EnumNames.h"

namespace {
constexpr std::array<const char*, 5> kNames = {
    "NONE",
    "NEW",
    "TRYAGAIN",
    "CONTINUE",
    "CLEARED",
};
}  // namespace

const char* ToString(StateSpecialMap value) { return EnumName(value, kNames); }

std::optional<StateSpecialMap> ParseStateSpecialMap(std::string_view name) { return EnumByName<StateSpecialMap>(name, kNames); }
