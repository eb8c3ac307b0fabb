#pragma once

#include <cstdint>
#include <vector>

// What a seasonal-event reward gives.
enum class EventRewardType : int32_t {
  HINT = 0,
  COMPASS = 1,
  HOUR = 2,
  TRAIL = 3,
};

// The member name; "" for a value that is not a member.
inline const char* ToString(EventRewardType value) {
  constexpr const char* kNames[] = {"HINT", "COMPASS", "HOUR", "TRAIL"};
  const auto i = static_cast<int32_t>(value);
  return i >= 0 && i < 4 ? kNames[i] : "";
}

// One reward bought with special items.
struct EventRewardData {
  int32_t rewardID = 0;  // 0-3; also the index of its advert checkpoint list
  EventRewardType rewardType = EventRewardType::HINT;
  int32_t quantityNeeded = 0;  // special items it costs
  int32_t maxClaimSlot = 0;    // how many times it can be claimed
};

template <class V>
void Fields(V&& v, EventRewardData& r) {
  v("rewardID", r.rewardID);
  v("rewardType", r.rewardType);
  v("quantityNeeded", r.quantityNeeded);
  v("maxClaimSlot", r.maxClaimSlot);
}

// The event's reward catalogue, in the order the reward list shows it.
struct EventRewardDataScriptable {
  std::vector<EventRewardData> allRewards;
};
