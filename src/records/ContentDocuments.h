#pragma once
// The content documents other than maps: one JSON file each under content/. Field names are
// the names of the scene objects' fields they stand for, so the scene builder copies them
// across one to one.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "records/BoosterInfo.h"
#include "records/BoosterReward.h"
#include "records/Catalogues.h"
#include "records/ChestInfo.h"
#include "records/EventDropConfig.h"
#include "records/EventQuestData.h"
#include "records/EventRewardData.h"
#include "records/GeometryFields.h"
#include "records/ItemGroup.h"
#include "records/RectReference.h"

// kinds.json: one entry per kind, written by `spyglass content kinds` from the picture table.
struct KindEntry {
  ItemGroup itemGroup = ItemGroup::NONE;
  std::string member;      // the member name, for people reading the file
  std::string itemName;
  std::string itemSprite;  // "emoji:…" or a composed picture under pictures/kinds/
  std::string itemUI;
  std::string anim;
  std::string fxFound;
  // The mean colour of the picture's visible pixels, for the contrast measure of the
  // validator; alpha 0: not known.
  engine::Color averageColor{0, 0, 0, 0};
};

template <class V>
void Fields(V&& v, KindEntry& r) {
  v("itemGroup", r.itemGroup);
  v("member", r.member);
  v("itemName", r.itemName);
  v("itemSprite", r.itemSprite);
  v("itemUI", r.itemUI);
  v("anim", r.anim);
  v("fxFound", r.fxFound);
  v("averageColor", r.averageColor);
}

struct KindsDocument {
  std::vector<KindEntry> kinds;  // in value order
};

template <class V>
void Fields(V&& v, KindsDocument& r) {
  v("kinds", r.kinds);
}

// levels.json: the level catalogues, named as the game manager holds them. The *WLevel lists
// hold one catalogue per level number (element 0 = level 1); entry i is map i at that level.
struct LevelCatalogues {
  LevelMapDataScriptable classicLevelData, pairLevelData, timeLevelData;
  std::vector<LevelMapDataScriptable> classicLevelDataWLevel, pairLevelDataWLevel, timeLevelDataWLevel;
  LevelMapDataScriptable specialLevelData, hardLevelData;  // SPECIAL and DARK
};

template <class V>
void Fields(V&& v, LevelCatalogues& r) {
  v("classicLevelData", r.classicLevelData);
  v("pairLevelData", r.pairLevelData);
  v("timeLevelData", r.timeLevelData);
  v("classicLevelDataWLevel", r.classicLevelDataWLevel);
  v("pairLevelDataWLevel", r.pairLevelDataWLevel);
  v("timeLevelDataWLevel", r.timeLevelDataWLevel);
  v("specialLevelData", r.specialLevelData);
  v("hardLevelData", r.hardLevelData);
}

// calendar.json: the daily-challenge catalogue (index = month - 1, then day - 1) and the won
// days each position of a month's reward track needs (position 0 is the start).
struct CalendarDocument {
  std::vector<int32_t> listAmountWinToClaimReward;
  std::vector<MonthData> monthDatas;
};

template <class V>
void Fields(V&& v, CalendarDocument& r) {
  v("listAmountWinToClaimReward", r.listAmountWinToClaimReward);
  v("monthDatas", r.monthDatas);
}

// daily_event.json: the five map pools of rising difficulty, the chest targets and rewards.
struct DailyEventDocument {
  int32_t silverChestTargeTime = 0;  // seconds
  int32_t goldChestTargetTime = 0;
  LevelMapDataScriptable dailyLv1Maps, dailyLv2Maps, dailyLv3Maps, dailyLv4Maps, dailyLv5Maps;
  std::vector<BoosterReward> bronzeChestRewards, silverChestRewards, goldChestRewards;
};

template <class V>
void Fields(V&& v, DailyEventDocument& r) {
  v("silverChestTargeTime", r.silverChestTargeTime);
  v("goldChestTargetTime", r.goldChestTargetTime);
  v("dailyLv1Maps", r.dailyLv1Maps);
  v("dailyLv2Maps", r.dailyLv2Maps);
  v("dailyLv3Maps", r.dailyLv3Maps);
  v("dailyLv4Maps", r.dailyLv4Maps);
  v("dailyLv5Maps", r.dailyLv5Maps);
  v("bronzeChestRewards", r.bronzeChestRewards);
  v("silverChestRewards", r.silverChestRewards);
  v("goldChestRewards", r.goldChestRewards);
}

// seasonal_event.json: the one seasonal event of this build. Dates are local time in the form
// "MM/dd/yyyy HH:mm:ss"; the bonus map name is also the event's identity.
struct SeasonalEventDocument {
  std::string startEventTimeStr, endQuestTimeStr, endRewardTimeStr;
  std::string levelConditionStr;
  int32_t levelToUnlock = 0;
  EventDropConfig eventDropConfig;
  std::string bonusSpecItemMapStr;
  std::string ingameSpecItemSprite;
  std::vector<EventQuestData> allQuests;
  std::vector<EventRewardData> allRewards;
  std::vector<int32_t> hintClaimAdsCheckPoints, compassClaimAdsCheckPoints, hourClaimAdsCheckPoints;
};

template <class V>
void Fields(V&& v, SeasonalEventDocument& r) {
  v("startEventTimeStr", r.startEventTimeStr);
  v("endQuestTimeStr", r.endQuestTimeStr);
  v("endRewardTimeStr", r.endRewardTimeStr);
  v("levelConditionStr", r.levelConditionStr);
  v("levelToUnlock", r.levelToUnlock);
  v("eventDropConfig", r.eventDropConfig);
  v("bonusSpecItemMapStr", r.bonusSpecItemMapStr);
  v("ingameSpecItemSprite", r.ingameSpecItemSprite);
  v("allQuests", r.allQuests);
  v("allRewards", r.allRewards);
  v("hintClaimAdsCheckPoints", r.hintClaimAdsCheckPoints);
  v("compassClaimAdsCheckPoints", r.compassClaimAdsCheckPoints);
  v("hourClaimAdsCheckPoints", r.hourClaimAdsCheckPoints);
}

// chests.json: the chest cycle, in order.
struct ChestRewardInfos {
  std::vector<ChestInfo> chestInfos;
};

template <class V>
void Fields(V&& v, ChestRewardInfos& r) {
  v("chestInfos", r.chestInfos);
}

// login_rewards.json: what each of the seven login days pays.
struct LoginRewardDay {
  std::vector<BoosterReward> boosterRewards;
};

template <class V>
void Fields(V&& v, LoginRewardDay& r) {
  v("boosterRewards", r.boosterRewards);
}

struct LoginRewardsDocument {
  std::vector<LoginRewardDay> days;  // day 1 first; exactly seven
};

template <class V>
void Fields(V&& v, LoginRewardsDocument& r) {
  v("days", r.days);
}

// scene_settings.json: values set on the scene objects of the play scene (and the game
// manager) that are the same for every map. Defaults are the objects' own.
struct SceneSettings {
  // Level controller: capping steps, read from the last element towards the first.
  std::vector<int32_t> limitFound, limitWrong;
  float compassTime = 10, disShake = 0.65f, shakeStreng = 0.05f;
  int32_t shakeVi = 10, shakeRandom = 68;
  // Area thresholds for a map whose own document has none.
  std::vector<int32_t> lvsProgress;
  // Level progress store.
  int32_t delayCappingUnlock = 170, numActiveBoosterTut = 5, numActiveBoosterTut_Highlight = 35;
  // Seconds one extra-time booster adds: TIME, SPECIAL and DARK, DAILY.
  int32_t boosterTime = 100, boosterTimeSpecial = 0, boosterTimeDaily = 0;
  // Time limits in seconds: TIME, SPECIAL and DARK, DAILY.
  int32_t gameTime = 0, specialTime = 0, dailyTime = 0;
  // Highlight booster.
  float highlightTime = 3;
  int32_t amountHighlight = 5, secondCooldownHighlight = 300, zoomOutHighlight = 20;
  std::string effectHighlight;
  // Booster display entries (HINT, COMPASS, HOUR), booster and chest pictures.
  std::array<BoosterInfo, 3> boosterInfos{};
  std::string sprBoosterHint, sprBoosterCompass, sprBoosterTime;
  std::array<std::string, 4> chestSprites{};  // in ChestType order
  // Screen shapes: the game manager's layout shift (units, down when positive) and the
  // rectangles the in-game screen takes on tablets and older phones.
  float delta = 0;
  RectReference cutOutRecOnIpad;
  RectReference rectBotIpad, rectSpecialIpad, rectBotOldIphone, rectSpecialOldIphone, rectBotTabs7;
};

template <class V>
void Fields(V&& v, SceneSettings& r) {
  v("limitFound", r.limitFound);
  v("limitWrong", r.limitWrong);
  v("compassTime", r.compassTime);
  v("disShake", r.disShake);
  v("shakeStreng", r.shakeStreng);
  v("shakeVi", r.shakeVi);
  v("shakeRandom", r.shakeRandom);
  v("lvsProgress", r.lvsProgress);
  v("delayCappingUnlock", r.delayCappingUnlock);
  v("numActiveBoosterTut", r.numActiveBoosterTut);
  v("numActiveBoosterTut_Highlight", r.numActiveBoosterTut_Highlight);
  v("boosterTime", r.boosterTime);
  v("boosterTimeSpecial", r.boosterTimeSpecial);
  v("boosterTimeDaily", r.boosterTimeDaily);
  v("gameTime", r.gameTime);
  v("specialTime", r.specialTime);
  v("dailyTime", r.dailyTime);
  v("highlightTime", r.highlightTime);
  v("amountHighlight", r.amountHighlight);
  v("secondCooldownHighlight", r.secondCooldownHighlight);
  v("zoomOutHighlight", r.zoomOutHighlight);
  v("effectHighlight", r.effectHighlight);
  v("boosterInfos", r.boosterInfos);
  v("sprBoosterHint", r.sprBoosterHint);
  v("sprBoosterCompass", r.sprBoosterCompass);
  v("sprBoosterTime", r.sprBoosterTime);
  v("chestSprites", r.chestSprites);
  v("delta", r.delta);
  v("cutOutRecOnIpad", r.cutOutRecOnIpad);
  v("rectBotIpad", r.rectBotIpad);
  v("rectSpecialIpad", r.rectSpecialIpad);
  v("rectBotOldIphone", r.rectBotOldIphone);
  v("rectSpecialOldIphone", r.rectSpecialOldIphone);
  v("rectBotTabs7", r.rectBotTabs7);
}
