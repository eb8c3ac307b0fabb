/*
 * Ends a daily event run by recording its total time, merging it into the saved best and lighting
 * the stars it earned against the two chest targets. Leaving sets which home panel opens next,
 * then loads the home scene.
 */
#include "daily/PopupWinDailyEvent.h"

#include "ads/AdsManager.h"
#include "daily/DailyEventManager.h"
#include "daily/EventManager.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/TimeSupport.h"

void PopupWinDailyEvent::Show() {
  PopupBase::Show();
  GameManager* gm = Game();
  if (!gm) return;
  SetText(txtTimePlayed, TimeSupport::FormatTimeMMSS(gm->timeTotalPlayed));
  gm->timeFinishDailyEvent = gm->timeTotalPlayed;
  if (DataManager2::Exists()) {
    GameSave& save = DataManager2::instance->gameSave;
    save.dailyEventCompleteTime = MergeDailyEventTime(save.dailyEventCompleteTime, gm->timeFinishDailyEvent);
    // The day's best is kept at once: a kill before the next pause must not lose the run.
    DataManager2::instance->SaveData();
  }
  const EventManager* rules = EventManager::Exists() ? EventManager::instance.get() : nullptr;
  // Without the event rules there are no targets to compare with, so no star lights. A result of 2
  // lights the stars at index 0 and 1.
  const int32_t shown = rules ? gm->CurrentStartProgress(rules->silverChestTargeTime, rules->goldChestTargetTime) : 0;
  for (std::size_t i = 0; i < stars.size(); ++i)
    SetActive(stars[i], static_cast<int32_t>(i) < shown);
}

void PopupWinDailyEvent::GoHome() {
  GameManager* gm = Game();
  if (gm) gm->UIHomeIndex = 1;
  auto home = [] {
    if (UIManager::Exists()) UIManager::instance->LoadHomeScene();
  };
  if (gm && gm->currentMode == GameMode::EVENT_DAILY) {
    // The scene change is handed over as the advert's callback instead of being run here.
    ads::ForceShowInterstitial(kPlacementFinish, home);
  } else {
    home();
  }
}
