#pragma once
// The play scene's configuration: the catalogues, templates, pictures and scene objects the
// scene builder places on it, and the lookups over them. Templates, pictures and materials
// are held by name; scene objects by reference.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/SceneSingleton.h"
#include "records/Booster.h"
#include "records/BoosterInfo.h"
#include "records/Catalogues.h"
#include "records/ItemGroup.h"

class GameConfig : public engine::SceneSingleton<GameConfig> {
public:
  // Catalogues
  ItemGroupInfo allItemInfo;
  std::vector<ItemLevelInfo> allLevel;
  std::array<BoosterInfo, 3> boosterInfos{};  // HINT, COMPASS, HOUR
  // The requirements of the map in the scene, as the map object carries them; whoever
  // places the map sets this.
  ItemLevelInfo currentLevelInfo;

  // Booster pictures and the extra seconds one HOUR booster adds, by kind of play.
  std::string sprBoosterHint, sprBoosterCompass, sprBoosterTime;
  int32_t boosterTime = 100;  // TIME
  int32_t boosterTimeSpecial = 0;  // SPECIAL and DARK
  int32_t boosterTimeDaily = 0;    // DAILY

  // Found-item effect templates: no trail, the login-reward trail, the seasonal trails.
  std::string fxItemFound1, fxItemFound;
  std::string fxItemFoundChristmas, fxItemFoundNewYear, fxItemFoundOcean, fxItemFoundZoo, fxItemFoundNewYork;

  // Templates
  std::string itemHunt;  // a find-list entry
  std::string itemMap;   // the generic item visual placed at a point
  std::string Compass, itemSpawn, ToasText, itemReward;
  std::string popWinSpecial, popWinDailyEvent, popHomeSpecial, popTutSpecial;
  std::string itemShowFX, fxDarkFound, fxDark2light, uiWrong;

  // Pictures and materials
  std::string sprComingSoon, matHide, matShow;

  // Scene objects
  engine::Weak<engine::Node> fxBoosterTime, transBoosterTime, imgBoosterReward;
  engine::Weak<engine::Node> SpotLight, pairHighLight, hlPair1, hlPair2, scrollHighLight;
  engine::Weak<engine::Node> cameraFX, canvasFX, uiContainer, cloudDecors;
  std::uint32_t layerItem = 0;  // layer mask of the item colliders

  // One camera-limit rectangle per area index; the last covers the whole map.
  std::vector<engine::Rect> clamps;

  // The first catalogue entry of that kind, or the empty entry.
  const ItemGroupInfoStruct& GetItemInfo(ItemGroup kind) const { return allItemInfo.GetInfo(kind); }
  // The i-th requirement list; null (and logged) when there is none.
  const ItemLevelInfo* InfoLevelBy(int i) const;
  const ItemLevelInfo& InfoCurrentLevel() const { return currentLevelInfo; }
  const BoosterInfo& GetBoosterInfo(Booster booster) const;
  const std::string& GetBoosterSprite(Booster booster) const;
  // The found-item effect template for the trails the player owns.
  const std::string& GetFXItemFoundObj() const;

  // The trails owned are read here, when the play scene starts.
  void Awake() override;

private:
  bool isRewardTrail = false;
  bool isRewardChristTrail = false;
  bool isRewardNewYearTrail = false;
  bool isRewardOceanTrail = false;
  bool isRewardZooTrail = false;
  bool isRewardNewYorkTrail = false;
};
