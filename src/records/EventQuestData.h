#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/GameMode.h"

// What a seasonal-event quest asks for.
enum class EventQuestType : int32_t {
  LOGIN = 0,
  LV_QUANTITY = 1,
  SPECIFIC_LV = 2,
  HIDDEN_QUANTITY = 3,
};

// The member name; "" for a value that is not a member.
inline const char* ToString(EventQuestType value) {
  constexpr const char* kNames[] = {"LOGIN", "LV_QUANTITY", "SPECIFIC_LV", "HIDDEN_QUANTITY"};
  const auto i = static_cast<int32_t>(value);
  return i >= 0 && i < 4 ? kNames[i] : "";
}

// One quest of the seasonal event.
struct EventQuestData {
  EventQuestType questType = EventQuestType::LOGIN;
  std::string questText;     // shown on the card
  int32_t questQuantity = 0;  // the target count (LOGIN: the login day); also keys the claim
  GameMode gameMode = GameMode::NONE;
  // SPECIFIC_LV: the level's name; LV_QUANTITY on SPECIAL or DARK: "BALLOON" or "THIEF".
  std::string lvName;
  int32_t rewardQuantity = 0;  // special items paid on claim
};

template <class V>
void Fields(V&& v, EventQuestData& r) {
  v("questType", r.questType);
  v("questText", r.questText);
  v("questQuantity", r.questQuantity);
  v("gameMode", r.gameMode);
  v("lvName", r.lvName);
  v("rewardQuantity", r.rewardQuantity);
}

// The event's quest catalogue, in the order the quest list shows it.
struct EventQuestDataScriptable {
  std::vector<EventQuestData> allQuests;
};
