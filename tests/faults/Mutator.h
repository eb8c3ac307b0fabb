#pragma once
// A plain mutation driver for the readers of outside data: each input is a seed changed a
// few times over (bits flipped, bytes and ranges inserted, dropped, repeated or swapped
// with another seed's, tokens that readers trip on put in), from a fixed seed so a failing
// input comes back on the next run.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

class Mutator {
public:
  Mutator(std::vector<std::string> seeds, std::uint64_t seed) : seeds_(std::move(seeds)), random_(seed) {}

  std::string Next() {
    std::string text = seeds_[Below(seeds_.size())];
    const std::size_t changes = 1 + Below(4);
    for (std::size_t i = 0; i < changes; ++i) Change(text);
    return text;
  }

private:
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_() % n); }

  void Change(std::string& text) {
    static const char* const kTokens[] = {
        "null", "true", "false", "[]", "{}", "\"\"", "[", "{", "]", "}", ",", ":", "\"", "\\u0000", "\\ud800",
        "-1", "0", "1e999", "-1e999", "2147483647", "2147483648", "-2147483649", "4294967296",
        "9223372036854775808", "1.5", "NaN", "inf", "0x10", "  ", "\n", "#", "\xff", "\xc3\x28",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "{\"a\":{\"a\":{\"a\":{\"a\":", "2026-02-31", "24:00:00", "+99:99"};
    const std::size_t at = Below(text.size() + 1);
    switch (Below(8)) {
      case 0:
        if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
        break;
      case 1: text.insert(at, 1, static_cast<char>(Below(256))); break;
      case 2: text.erase(at, Below(16) + 1); break;
      case 3: {
        const std::size_t length = std::min<std::size_t>(Below(64) + 1, text.size() - at);
        text.insert(at, text.substr(at, length));
        break;
      }
      case 4: {
        const std::string& other = seeds_[Below(seeds_.size())];
        const std::size_t from = Below(other.size() + 1);
        text = text.substr(0, at) + other.substr(from, Below(256));
        break;
      }
      case 5: text.resize(at); break;
      default: {
        const std::string token = kTokens[Below(std::size(kTokens))];
        // A token replaces what stood there as often as it goes in beside it.
        if (Below(2) == 0) text.erase(at, Below(token.size() + 1));
        text.insert(std::min(at, text.size()), token);
        break;
      }
    }
    if (text.size() > kLongest) text.resize(kLongest);
  }

  static constexpr std::size_t kLongest = 1 << 16;
  std::vector<std::string> seeds_;
  std::mt19937_64 random_;
};

}  // namespace testing_support
