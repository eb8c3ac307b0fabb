/*
 * Presents a won map and takes the player home by way of an interstitial. Show turns automatic
 * adverts off and fills the picture and title, marking the calendar day for a daily map; GoHome's
 * callback turns the adverts on again and loads the home scene. The current mode decides the
 * title, the advert call and the home panel's index.
 */
#include "screens/PopupWinSpecial.h"

#include <optional>

#include "ads/AdsManager.h"
#include "platform/Log.h"
#include "screens/UIManager.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"

void PopupWinSpecial::Show() {
  PopupBase::Show();
  // No automatic interstitial interrupts the win.
  if (AdsManager::Exists()) AdsManager::instance->DisableAutoAds();
  if (!GameManager::Exists()) return;
  GameManager& gm = *GameManager::instance;
  const std::optional<LevelMapData> entry = gm.CurrentLevel();
  if (entry && imgWinPop) imgWinPop->SetPicture(entry->lvSprite);
  if (!txtTittle) return;
  if (gm.currentMode == GameMode::DAILY) {
    txtTittle->text = gm.nameDailyDay;
    MarkDailyDayWon();
    return;
  }
  // Without an entry, or for a map with no challenge, the title keeps its text.
  switch (entry ? entry->specialType : SpecialType::NONE) {
    case SpecialType::BENDY: txtTittle->text = bendyWin; break;
    case SpecialType::THIEF: txtTittle->text = thiefWin; break;
    case SpecialType::BALLOON: txtTittle->text = balloonWin; break;
    default: break;
  }
}

// The level controller has marked the day already; the calendar must see it whichever
// way the popup was reached.
void PopupWinSpecial::MarkDailyDayWon() {
  if (!DataManager2::Exists()) return;
  const GameManager& gm = *GameManager::instance;
  auto& months = DataManager2::instance->gameSave.listData_Month;
  // The day counts from 1 and the list from 0, so day 1 is index 0; day 0 becomes -1 and is turned
  // away below.
  const int32_t month = gm.lvDaily_IDGameSave, day = gm.lvDaily_Day - 1;
  if (month < 0 || static_cast<std::size_t>(month) >= months.size()) return;
  auto& days = months[static_cast<std::size_t>(month)].listData_Day;
  if (day < 0 || static_cast<std::size_t>(day) >= days.size()) return;
  auto& entry = days[static_cast<std::size_t>(day)];
  // A day already marked needs no second save.
  if (entry.isWin) return;
  entry.isWin = true;
  DataManager2::instance->SaveData();
}

void PopupWinSpecial::GoHome() {
  const bool daily = GameManager::Exists() && GameManager::instance->currentMode == GameMode::DAILY;
  // The popup may be gone when the advert ends; the way home must still run, so only the advert
  // switch depends on `self`.
  const engine::Weak<PopupWinSpecial> self(this);
  const auto home = [self, daily] {
    if (self && AdsManager::Exists()) AdsManager::instance->EnableAutoAds();
    if (GameManager::Exists()) GameManager::instance->UIHomeIndex = daily ? 4 : 3;
    if (UIManager::Exists()) UIManager::instance->LoadHomeScene();
  };
  if (daily) {
    ads::ShowInterstitial("dailywin", home);
  } else {
    ads::ForceShowInterstitial("specialWin", home);
  }
}
