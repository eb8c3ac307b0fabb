/*
 * Turns an enumerator into its text and back through one table in which the index is the
 * enumerator's value.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// Name tables for enumerations whose members run 0, 1, 2, ... in declaration order.

template <class E, std::size_t N>
const char* EnumName(E value, const std::array<const char*, N>& names) {
  const auto index = static_cast<std::underlying_type_t<E>>(value);
  // N itself is refused: with 8 names, 7 is the last index and 8 gives "".
  if (index < 0 || static_cast<std::size_t>(index) >= N) return "";
  return names[static_cast<std::size_t>(index)];
}

template <class E, std::size_t N>
std::optional<E> EnumByName(std::string_view name, const std::array<const char*, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    // The match is exact, case included, and the loop index becomes the enumerator's value.
    if (name == names[i]) return static_cast<E>(i);
  }
  return std::nullopt;
}
