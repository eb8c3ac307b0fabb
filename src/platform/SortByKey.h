#pragma once
// Orders records by a float key, smallest first, keeping the order of records with equal
// keys: what std::stable_sort with `<` on the key gives, in about linear time for the
// searches that order every item of a large map. The records are dealt into as many buckets
// as there are records by where their key lies between the smallest and the largest, each
// bucket keeping the order records came in, and each bucket is then put in order on its own
// (by insertion while small, by std::stable_sort when many keys crowd into one).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T, class KeyOf>
void StableSortByKey(std::vector<T>& items, KeyOf keyOf) {
  auto less = [&](const T& a, const T& b) { return keyOf(a) < keyOf(b); };
  const std::size_t n = items.size();
  if (n < 64) {
    std::stable_sort(items.begin(), items.end(), less);
    return;
  }
  float lo = keyOf(items[0]), hi = lo;
  for (const T& item : items) {
    const float k = keyOf(item);
    if (!std::isfinite(k)) {  // no range to deal over
      std::stable_sort(items.begin(), items.end(), less);
      return;
    }
    lo = std::min(lo, k), hi = std::max(hi, k);
  }
  if (!(hi > lo)) return;  // every key equal: already in order
  // A key's bucket, worked out once: monotonic in the key, so equal keys share one.
  const double scale = static_cast<double>(n - 1) / (static_cast<double>(hi) - lo);
  const auto last = static_cast<std::int64_t>(n - 1);
  std::vector<std::uint32_t> bucket(n), start(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<std::int64_t>((static_cast<double>(keyOf(items[i])) - lo) * scale);
    bucket[i] = static_cast<std::uint32_t>(std::min(b, last));
    ++start[bucket[i] + 1];
  }
  for (std::size_t b = 0; b < n; ++b) start[b + 1] += start[b];
  std::vector<T> dealt(n);
  {
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < n; ++i) dealt[next[bucket[i]]++] = std::move(items[i]);
  }
  // A bucket holds keys of one stretch of the range, so buckets in turn are in order.
  for (std::size_t b = 0; b < n; ++b) {
    const auto first = dealt.begin() + start[b], last = dealt.begin() + start[b + 1];
    if (last - first <= 1) continue;
    if (last - first > 16) {
      std::stable_sort(first, last, less);
      continue;
    }
    for (auto i = first + 1; i != last; ++i)
      for (auto j = i; j != first && less(*j, *(j - 1)); --j) std::swap(*j, *(j - 1));
  }
  items = std::move(dealt);
}

}  // namespace engine
