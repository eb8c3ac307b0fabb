#pragma once

// The authored catalogues: content documents, read-only at run time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/ItemGroupInfoStruct.h"
#include "records/ItemInfo.h"
#include "records/LevelInfo.h"
#include "records/LevelMapData.h"
#include "records/MonthData.h"

// The one catalogue of all kinds.
struct ItemGroupInfo {
  std::vector<ItemGroupInfoStruct> allGroupInfo;

  // The first entry of that kind, or an empty entry (NONE, no pictures, name or templates).
  const ItemGroupInfoStruct& GetInfo(ItemGroup kind) const;
};

// The requirements of one map.
struct ItemLevelInfo {
  std::vector<LevelInfo> levelInfos;

  // The first entry of that kind, or an entry with num 0.
  LevelInfo GetInfo(ItemGroup kind) const;
  // The sum of the positive requirement counts.
  int32_t FullProgress() const;
};

// A map's default point table: what it starts with when it has no saved progress.
struct DataLevel {
  std::vector<ItemInfo> itemsInfo;
};

// An ordered level catalogue.
struct LevelMapDataScriptable {
  std::vector<LevelMapData> allMap;
};

// The daily-challenge catalogue, index = month - 1.
struct DailyMapDataScriptable {
  std::vector<MonthData> monthDatas;
};

template <class V>
void Fields(V&& v, ItemGroupInfo& r) {
  v("allGroupInfo", r.allGroupInfo);
}

template <class V>
void Fields(V&& v, ItemLevelInfo& r) {
  v("levelInfos", r.levelInfos);
}

template <class V>
void Fields(V&& v, DataLevel& r) {
  v("itemsInfo", r.itemsInfo);
}

template <class V>
void Fields(V&& v, LevelMapDataScriptable& r) {
  v("allMap", r.allMap);
}

template <class V>
void Fields(V&& v, DailyMapDataScriptable& r) {
  v("monthDatas", r.monthDatas);
}

// JSON forms. FromJson is false for malformed or too-deep text and then leaves `out` as it was.
std::string ToJson(const ItemGroupInfo& catalogue);
bool FromJson(std::string_view text, ItemGroupInfo& out);
std::string ToJson(const ItemLevelInfo& catalogue);
bool FromJson(std::string_view text, ItemLevelInfo& out);
std::string ToJson(const DataLevel& catalogue);
bool FromJson(std::string_view text, DataLevel& out);
std::string ToJson(const LevelMapDataScriptable& catalogue);
bool FromJson(std::string_view text, LevelMapDataScriptable& out);
std::string ToJson(const DailyMapDataScriptable& catalogue);
bool FromJson(std::string_view text, DailyMapDataScriptable& out);
