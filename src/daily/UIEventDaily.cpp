/*
 * Runs the clock of a daily run during a level. Start draws the text, markers and stars once, then
 * starts a routine that every second adds one to the game manager's timeTotalPlayed if isPlaying
 * is set, and redraws stars and text. The total lives in the game manager, not here; the
 * announcements heard between OnEnable and OnDisable just switch isPlaying.
 */
#include "daily/UIEventDaily.h"

#include "daily/EventManager.h"
#include "platform/Engine.h"
#include "platform/Template.h"
#include "platform/ui/Image.h"
#include "play/LevelEvents.h"
#include "play/UIQuickProgress.h"
#include "screens/InGameEvents.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/TimeSupport.h"

void UIEventDaily::OnEnable() {
  listening_.To<LevelWon>([this](const LevelWon&) { Pause(); });
  listening_.To<DailyRunPaused>([this](const DailyRunPaused& e) {
    if (e.paused) {
      Pause();
    } else {
      Resume();
    }
  });
}

void UIEventDaily::OnDisable() { listening_.Clear(); }

void UIEventDaily::Start() {
  SetActive(objTimePlayed, true);
  UpdateText();
  BuildMarkers();
  UpdateStars();
  isPlaying = true;
  // The bottom panel's compact clock reads the same text.
  if (UIManager::Exists())
    if (UIQuickProgress* quick = UIManager::instance->refs.uiQuickProgress.get()) quick->txtDailyTimePlayed = txtTimePlayed;
  StartRoutine(Tick());
}

engine::Routine UIEventDaily::Tick() {
  // The map's scene settles first; those seconds are not the player's.
  co_await engine::Seconds(kStartDelay);
  // The loop keeps running while paused and merely stops adding, so Resume has nothing to restart.
  // It ends for good once the game manager is gone.
  while (true) {
    co_await engine::Seconds(1);
    GameManager* gm = Game();
    if (!gm) co_return;
    if (isPlaying) ++gm->timeTotalPlayed;
    UpdateStars();
    UpdateText();
  }
}

void UIEventDaily::UpdateText() {
  const GameManager* gm = Game();
  SetText(txtTimePlayed, TimeSupport::FormatTimeMMSS(gm ? gm->timeTotalPlayed : 0));
}

void UIEventDaily::UpdateStars() {
  const GameManager* gm = Game();
  const EventManager* rules = EventManager::Exists() ? EventManager::instance.get() : nullptr;
  // Without both the game manager and the target times no star is lit. The result is a count: 2
  // lights stars 0 and 1.
  const int32_t shown = gm && rules ? gm->CurrentStartProgress(rules->silverChestTargeTime, rules->goldChestTargetTime) : 0;
  for (std::size_t i = 0; i < stars.size(); ++i) SetActive(stars[i], static_cast<int32_t>(i) < shown);
}

void UIEventDaily::BuildMarkers() {
  const GameManager* gm = Game();
  const engine::Template* marker =
      imgLocationProgress.empty() ? nullptr : engine::Engine::Current().templates().Find(imgLocationProgress);
  if (!gm || !marker || !objFullProgress) return;
  const int32_t n = static_cast<int32_t>(gm->eventDailyMapsDatas.size());
  const float width = objFullProgress->sizeDelta.x;
  for (int32_t i = 0; i < n; ++i) {
    engine::Node& copy = engine::Instantiate(*marker, &objFullProgress->node());
    copy.name = "imgLocationProgress" + std::to_string(i);
    auto* rect = copy.GetComponent<engine::RectTransform>();
    // The markers span the whole bar: a width of 400 with five maps gives 0, 100, 200, 300 and
    // 400. The last takes the width itself, free of rounding, and a single map sits at 0, which
    // avoids a division by zero.
    const float x = n < 2 ? 0 : i == n - 1 ? width : width / static_cast<float>(n - 1) * static_cast<float>(i);
    if (rect) {
      rect->anchorMin = rect->anchorMax = {0, 0.5f};
      rect->anchoredPosition = {x, kMarkerY};
    }
    if (i <= gm->currentEventDailyMapIndex) {
      if (auto* image = copy.GetComponent<engine::Image>()) image->picture = sprUnlockProgress;
      copy.localScale = {kReachedScale, kReachedScale, 1};
    }
  }
}
