#pragma once
// Small shared services: clock readings, key-value store shortcuts, the list shuffle and
// two scene-tree shortcuts. Main thread only.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

class GameHelper {
public:
  // Whole seconds from 1970-01-01 00:00 to the device's local clock reading. 32-bit, so
  // the count ends in January 2038 like every stored time built on it.
  static int32_t CurrentTimeInSecond();
  // CurrentTimeInSecond() / 86400.
  static int32_t GetDayNow();

  // a + b held at the ends of the 32-bit range instead of wrapping: every stored counter grows
  // through this, so one that an edited store puts near a limit stays there.
  static int32_t SaturatingAdd(int32_t a, int32_t b);
  // Stores (stored integer, 0 when absent) + vl, saturating.
  static void PlayerPrefChange_Int(std::string_view key, int32_t vl);
  // The stored integer (v when absent) brought into [lo, hi]; the store itself is left as it is.
  static int32_t PlayerPref_intIn(std::string_view key, int32_t v, int32_t lo, int32_t hi);
  // Stores v first when the key is absent; returns the stored integer.
  static int32_t PlayerPref_int(std::string_view key, int32_t v);
  static int32_t PlayerPref_int_one(std::string_view key) { return PlayerPref_int(key, 1); }
  // Stores "0" first when the key is absent; returns the stored text.
  static std::string PlayerPref_string_num(std::string_view key);
  static void PlayerPref_SetInt(std::string_view key, int32_t v);
  static void PlayerPref_SetString(std::string_view key, std::string_view v);

  // The one random source. Seeded from the clock on first use, unless SeedRandom came first.
  static std::mt19937& rng();
  static void SeedRandom(std::uint32_t seed);

  // Fisher-Yates from the back; a list of 0 or 1 element draws nothing.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(rng());
      --n;
      using std::swap;
      swap(list[n], list[k]);
    }
  }

  // Destroys every child, last to first (removal happens at the end of the frame).
  static void RemoveAllChild(engine::Node& node);
  static void SetLocalPosZ(engine::Node& node, float z);
};
