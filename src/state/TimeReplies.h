#pragma once
// What the two time endpoints answer, read strictly: the web site's Date header and the
// world-time service's "datetime". Anything else, of any size or shape, is no time at all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// "Sun, 20 Dec 2026 03:31:28 GMT" (DATE_FORMAT, always GMT) as UTC seconds since 1970.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);
// ISO 8601 with its UTC offset or "Z", seconds optionally with a fraction
// ("2026-12-20T10:31:28.123456+07:00"), as UTC microseconds since 1970.
std::optional<std::int64_t> ParseIsoDateTime(std::string_view text);
// The string field "datetime" of a world-time reply, read through the depth-capped reader;
// none when the body is not such a JSON object.
std::optional<std::string> WorldTimeField(std::string_view body);
