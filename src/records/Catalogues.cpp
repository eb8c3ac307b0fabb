/*
 * Looks up catalogue entries by kind, totals a map's requirements and forwards five catalogue
 * types to the shared JSON helpers. The lookups scan in order and stop at the first match, so a
 * later duplicate kind is never returned.
 */
#include "records/Catalogues.h"

#include "platform/JsonIO.h"

const ItemGroupInfoStruct& ItemGroupInfo::GetInfo(ItemGroup kind) const {
  // Static because a reference is returned; a local empty entry would be gone by then.
  static const ItemGroupInfoStruct kEmpty;
  for (const ItemGroupInfoStruct& entry : allGroupInfo) {
    if (entry.itemGroup == kind) return entry;
  }
  return kEmpty;
}

LevelInfo ItemLevelInfo::GetInfo(ItemGroup kind) const {
  for (const LevelInfo& entry : levelInfos) {
    if (entry.itemGroup == kind) return entry;
  }
  // Returned by value, so no shared empty entry is needed.
  return LevelInfo{};
}

int32_t ItemLevelInfo::FullProgress() const {
  int32_t sum = 0;
  for (const LevelInfo& entry : levelInfos) {
    // Counts 3, -1 and 4 give 7; an empty list gives 0.
    if (entry.num > 0) sum += entry.num;
  }
  return sum;
}

std::string ToJson(const ItemGroupInfo& catalogue) { return engine::ToJsonText(catalogue); }
bool FromJson(std::string_view text, ItemGroupInfo& out) { return engine::FromJsonText(text, out); }
std::string ToJson(const ItemLevelInfo& catalogue) { return engine::ToJsonText(catalogue); }
bool FromJson(std::string_view text, ItemLevelInfo& out) { return engine::FromJsonText(text, out); }
std::string ToJson(const DataLevel& catalogue) { return engine::ToJsonText(catalogue); }
bool FromJson(std::string_view text, DataLevel& out) { return engine::FromJsonText(text, out); }
std::string ToJson(const LevelMapDataScriptable& catalogue) { return engine::ToJsonText(catalogue); }
bool FromJson(std::string_view text, LevelMapDataScriptable& out) { return engine::FromJsonText(text, out); }
std::string ToJson(const DailyMapDataScriptable& catalogue) { return engine::ToJsonText(catalogue); }
bool FromJson(std::string_view text, DailyMapDataScriptable& out) { return engine::FromJsonText(text, out); }
