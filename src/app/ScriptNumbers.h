#pragma once
// Numbers in driver scripts and command lines, read strictly and within a range: a count or
// a time that cannot be meant (infinite, past the range of what it drives, wrapped) is an
// error, never something the game quietly does instead.
#include <string_view>

// A whole number written plainly (an optional sign, then digits only) within [lo, hi].
bool ParseWhole(std::string_view text, long long lo, long long hi, long long& out);

// A decimal number (digits with an optional sign, point and exponent; no "inf", "nan" or
// hexadecimal forms) within [lo, hi].
bool ParseDecimal(std::string_view text, double lo, double hi, double& out);
