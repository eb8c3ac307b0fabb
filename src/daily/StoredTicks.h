#pragma once
// Date-times the daily features store: decimal tick counts,
// "0" written when the key is missing. A text that is no count reads as 0.
#include <cstdint>
#include <string_view>

std::int64_t ReadStoredTicks(std::string_view key);
void WriteStoredTicks(std::string_view key, std::int64_t ticks);
