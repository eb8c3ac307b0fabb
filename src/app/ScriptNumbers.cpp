/*
 * Turns script and command-line text into numbers by checking the whole spelling first and
 * converting afterwards. Both parsers return false for a malformed or out-of-range number and
 * write `out` just before returning true, so a caller's value survives a failure.
 */
#include "app/ScriptNumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ParseWhole(std::string_view text, long long lo, long long hi, long long& out) {
  std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // Covers the empty text as well as a lone sign, so `text[0]` below is there to read.
  if (i == text.size()) return false;
  for (std::size_t k = i; k < text.size(); ++k)
    if (!Digit(text[k])) return false;
  // from_chars takes no plus sign; it reports a number past long long as out of range.
  const std::string_view digits = text[0] == '+' ? text.substr(1) : text;
  long long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

bool ParseDecimal(std::string_view text, double lo, double hi, double& out) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && Digit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on either side of the point count, so `5.` and `.5` pass while `.` alone does not.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (digits() == 0) return false;
  }
  if (i != text.size()) return false;
  const std::string copy(text);
  const double value = std::strtod(copy.c_str(), nullptr);
  // `1e999` is well formed but converts to infinity, so it is refused here.
  if (!std::isfinite(value) || value < lo || value > hi) return false;
  out = value;
  return true;
}
