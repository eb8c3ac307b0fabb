/*
 * Converts special map challenges to and from their names, using one table in value order for both
 * directions.
 */
#include "records/SpecialType.h"

#include "records/EnumNames.h"

namespace {
constexpr std::array<const char*, 4> kNames = {
    "NONE",
    "BALLOON",
    "THIEF",
    "BENDY",
};
}  // namespace

const char* ToString(SpecialType value) { return EnumName(value, kNames); }

std::optional<SpecialType> ParseSpecialType(std::string_view name) { return EnumByName<SpecialType>(name, kNames); }
