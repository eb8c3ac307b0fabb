#pragma once
// The seasonal event's stored keys and label texts. A "+" key is the text followed by the
// parts its comment names, numbers in decimal and modes by their member names.
namespace EventConst {

inline constexpr const char* KEY_NUM_DAY_LOGIN = "EventNumDaysLogin";
inline constexpr const char* KEY_EVENT_NEXT_DAY = "EventNextDay";
inline constexpr const char* KEY_QUEST_END_TEXT = "Quests ends in: ";
inline constexpr const char* KEY_REWARD_END_TEXT = "Rewards end in: ";
inline constexpr const char* KEY_IS_QUEST_END = "IsQuestEnd";
inline constexpr const char* KEY_IS_REWARD_END = "IsRewardEnd";
inline constexpr const char* KEY_CAN_SPEC_ITEM_POP = "CanSpecItemPop";
inline constexpr const char* KEY_IS_REWARD_CHRIST_TRAIL = "IsRewardChristTrail";
inline constexpr const char* KEY_IS_REWARD_NEW_YEAR_TRAIL = "IsRewardNewYearTrail";
inline constexpr const char* KEY_IS_REWARD_OCEAN_TRAIL = "IsRewardOceanTrail";
inline constexpr const char* KEY_IS_REWARD_ZOO_TRAIL = "IsRewardZooTrail";
inline constexpr const char* KEY_IS_REWARD_NEW_YORK_TRAIL = "IsRewardNewYorkTrail";
inline constexpr const char* KEY_NUM_SPEC_ITEMS = "NumOfSpecialItems";
inline constexpr const char* KEY_EVENT_LOGIN_CLAIM = "EventQuestLoginClaim";                       // + questQuantity
inline constexpr const char* KEY_EVENT_QUEST_LV_QUANTITY = "EventQuestLevelQuantity";              // + mode (+ challenge)
inline constexpr const char* KEY_EVENT_QUEST_LV_QUANTITY_CLAIM = "EventQuestLevelQuantityClaim";   // + q + mode (+ lvName)
inline constexpr const char* KEY_EVENT_QUEST_SPECIFIC_LV = "EventQuestSpecificLevel";              // + mode + lvName
inline constexpr const char* KEY_EVENT_QUEST_SPECIFIC_LV_CLAIM = "EventQuestSpecificLevelClaim";   // + mode + lvName
inline constexpr const char* KEY_EVENT_QUEST_HIDDEN_QUANTITY = "EventQuestHiddenQuantity";
inline constexpr const char* KEY_EVENT_QUEST_HIDDEN_QUANTITY_CLAIM = "EventQuestHiddenQuantityClaim";  // + q
inline constexpr const char* KEY_IS_ON_EVENT = "IsOnEvent";  // reserved, never read
inline constexpr const char* KEY_REWARD_TIME_CLAIM = "EventRewardTimeClaim";  // + rewardID: claims left

}  // namespace EventConst
