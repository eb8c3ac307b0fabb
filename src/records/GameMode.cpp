/*
 * Holds the one name table that both GameMode conversions share.
 */
#include "records/GameMode.h"

#include "records/EnumNames.h"

namespace {
// The order must follow the enumerators: "TIME" sits at index 3 because GameMode::TIME is 3.
constexpr std::array<const char*, 8> kNames = {
    "NONE",
    "CLASSIC",
    "PAIR",
    "TIME",
    "SPECIAL",
    "DARK",
    "DAILY",
    "EVENT_DAILY",
};
}  // namespace

const char* ToString(GameMode value) { return EnumName(value, kNames); }

std::optional<GameMode> ParseGameMode(std::string_view name) { return EnumByName<GameMode>(name, kNames); }
