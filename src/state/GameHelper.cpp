/*
 * Wraps the engine's clock, key-value store and scene tree, and owns the random source that the
 * header's Shuffle draws from. That source stays empty until the first draw or an explicit seed,
 * and later draws continue its sequence. Counters change by read, saturating add and write.
 */
#include "state/GameHelper.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <optional>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Node.h"

namespace {

std::optional<std::mt19937> source;

std::mt19937 SeededFromClock() {
  // Without an engine there is no clock to read; the device's entropy serves instead.
  const std::uint64_t t = engine::Engine::HasCurrent()
                              ? static_cast<std::uint64_t>(engine::Time().UtcMicroseconds())
                              : (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  // Both halves of the 64-bit reading go in, so two readings with equal low halves still give
  // different seed input.
  std::seed_seq seed{static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(t >> 32)};
  return std::mt19937(seed);
}

}  // namespace

int32_t GameHelper::CurrentTimeInSecond() { return static_cast<int32_t>(engine::Time().LocalSeconds()); }

// Local seconds make the number change at local midnight: 86399 gives 0, 86400 gives 1.
int32_t GameHelper::GetDayNow() { return CurrentTimeInSecond() / 86400; }

int32_t GameHelper::SaturatingAdd(int32_t a, int32_t b) {
  // Widened first, so INT32_MAX + 1 is 2147483648 here and comes back as 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

void GameHelper::PlayerPrefChange_Int(std::string_view key, int32_t vl) {
  engine::Prefs().SetInt(key, SaturatingAdd(engine::Prefs().GetInt(key, 0), vl));
}

int32_t GameHelper::PlayerPref_intIn(std::string_view key, int32_t v, int32_t lo, int32_t hi) {
  // std::clamp is undefined when lo exceeds hi.
  assert(lo <= hi && "an empty range");
  return std::clamp(engine::Prefs().GetInt(key, v), lo, hi);
}

int32_t GameHelper::PlayerPref_int(std::string_view key, int32_t v) {
  // The default is written too, so a later HasKey finds the key.
  if (!engine::Prefs().HasKey(key)) engine::Prefs().SetInt(key, v);
  return engine::Prefs().GetInt(key, v);
}

std::string GameHelper::PlayerPref_string_num(std::string_view key) {
  if (!engine::Prefs().HasKey(key)) engine::Prefs().SetString(key, "0");
  return engine::Prefs().GetString(key, "0");
}

void GameHelper::PlayerPref_SetInt(std::string_view key, int32_t v) { engine::Prefs().SetInt(key, v); }

void GameHelper::PlayerPref_SetString(std::string_view key, std::string_view v) { engine::Prefs().SetString(key, v); }

std::mt19937& GameHelper::rng() {
  if (!source) source = SeededFromClock();
  return *source;
}

void GameHelper::SeedRandom(std::uint32_t seed) { source = std::mt19937(seed); }

void GameHelper::RemoveAllChild(engine::Node& node) {
  // Counting down keeps i - 1 a valid index even if a child leaves the list at once.
  for (std::size_t i = node.childCount(); i > 0; --i) engine::Destroy(node.child(i - 1));
}

void GameHelper::SetLocalPosZ(engine::Node& node, float z) { node.localPosition.z = z; }
