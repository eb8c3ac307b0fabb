#pragma once
// Orders records by a float key, smallest first, keeping the order of records with equal
// keys: what std::stable_sort with `<` on the key gives, in linear time (a radix sort on the
// key's bits), for searches that order every item of a large map.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

namespace sort_detail {
// The key's bits as an unsigned number in the key's order (0 and -0 as one).
inline std::uint32_t Ordered(float key) {
  if (key == 0) key = 0;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(key);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}
}  // namespace sort_detail

template <class T, class KeyOf>
void StableSortByKey(std::vector<T>& items, KeyOf keyOf) {
  // Below a few dozen records the comparison sort is quicker than three passes.
  if (items.size() < 64) {
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return keyOf(a) < keyOf(b); });
    return;
  }
  struct Slot {
    std::uint32_t key;
    std::uint32_t index;
  };
  std::vector<Slot> from(items.size()), to(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) from[i] = {sort_detail::Ordered(keyOf(items[i])), static_cast<std::uint32_t>(i)};
  // Four passes of a byte, lowest first; each pass is stable, so the whole is.
  for (int shift = 0; shift < 32; shift += 8) {
    std::array<std::uint32_t, 256> count{};
    for (const Slot& s : from) ++count[(s.key >> shift) & 255u];
    if (count[(from[0].key >> shift) & 255u] == from.size()) continue;  // every key has this digit
    std::uint32_t sum = 0;
    for (std::uint32_t& c : count) sum += std::exchange(c, sum);
    for (const Slot& s : from) to[count[(s.key >> shift) & 255u]++] = s;
    from.swap(to);
  }
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const Slot& s : from) sorted.push_back(std::move(items[s.index]));
  items = std::move(sorted);
}

}  // namespace engine
