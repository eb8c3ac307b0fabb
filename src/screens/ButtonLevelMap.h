#pragma once
// A level card of the home screen: a map's thumbnail, name and level label, the look of
// its mode, the lock of a classic map not reached yet, and the state banner of a special
// or dark map. Pressing it sets up the level and lets the game scene in.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/LevelMapData.h"
#include "records/StateSpecialMap.h"

class ButtonLevelMap : public engine::Component {
public:
  engine::Weak<engine::Button> thisBut;
  LevelMapData lvMap;
  int32_t level = 0;          // the entry's index in its catalogue
  int32_t lvMapComplete = 1;  // the level number the card starts
  bool isLock = false;

  engine::Weak<engine::Image> lvImage;
  engine::Weak<engine::Text> txtlvName, txtlvIndex;
  engine::Weak<engine::Image> imgBg1, imgBg2;
  engine::Picture spriteClassic, spritePair, spriteTime, spriteSpecial, spriteHard, spriteNone;
  engine::Weak<engine::Node> imgIMGLock, imgICONLock, imgMaskLock, bannerLevel;
  engine::Weak<engine::Node> bannerState, imgStateClear;
  engine::Weak<engine::Text> txtState;
  StateSpecialMap stateSpecial = StateSpecialMap::NONE;

  // Daily calendar day cards; driven by the calendar.
  int32_t year = 0, month = 0, day = 0;
  engine::Weak<engine::Node> obj_BtnDailyAds, obj_BtnDailyPlay, obj_BtnDailyDone, obj_DailyCooldown;
  engine::Weak<engine::Text> txtTimeDailyCooldown;
  bool isDailyLock = true;
  engine::Weak<engine::Node> bgDaily, imgBG;

  void Start() override;

  void Setup(const LevelMapData& _lvMap, int32_t lv, bool islock);
  void OnClick();
  // A day card of the calendar: its daily background; the calendar fills the rest.
  void SetupDaily();
  // Plays the card's day: DAILY, the card's entry and level label, then the game scene.
  void OnClickDaily();

  // The thumbnail should be drawn grey: a dark map not cleared yet.
  bool wantsDarkThumbnail() const { return darkThumbnail_; }
  void UseDarkThumbnail(bool on) { darkThumbnail_ = on; }
  // Puts the map's own picture in place of the catalogue's (a locked card keeps it hidden).
  void SetThumbnail(const engine::Picture& picture);

private:
  void SetupSpecial(bool isDark);
  void SetBackgrounds(const engine::Picture& picture);
  bool darkThumbnail_ = false;
  bool bound_ = false;
};

// The name a card shows: every "Time" and "Pair" taken out.
std::string CardName(const std::string& lvName);
