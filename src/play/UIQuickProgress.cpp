/*
 * Mirrors the play screen's progress bar and clock into a small display by copying their text and
 * fill on each update until the game is won. Showing and hiding work through the fade group's
 * alpha, so the copies stay current while the display is invisible. Start picks the mode, which
 * decides whether the time is shown and where it comes from.
 */
#include "play/UIQuickProgress.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/ui/UiTweens.h"
#include "play/CoreGameManager.h"
#include "play/PanelTime.h"
#include "state/GameManager.h"

void UIQuickProgress::Start() {
  rect_ = node().GetComponent<engine::RectTransform>();
  if (cg) cg->alpha = 0;
  crMode = GameManager::Exists() ? GameManager::instance->currentMode : GameMode::NONE;
  if (crMode == GameMode::CLASSIC || crMode == GameMode::PAIR) {
    if (txtTime) {
      txtTime->node().SetActive(false);
      // The label's box goes with it, unless that box is this very node, which would switch off
      // the whole display.
      if (engine::Node* box = txtTime->node().parent(); box && box != &node()) box->SetActive(false);
    }
    if (rect_ && rectTranHideTime) rect_->anchoredPosition = rectTranHideTime->anchoredPosition;
  }
}

void UIQuickProgress::Update() {
  if (IsWin()) return;
  if (panelProgress) {
    if (auto* text = panelProgress->GetComponentInChildren<engine::Text>(true); text && txtProgress)
      txtProgress->text = text->text;
    std::vector<engine::Image*> images;
    panelProgress->GetComponentsInChildren(images, true);
    // The first image of the Filled type is taken as the bar's fill; others are passed over.
    for (engine::Image* image : images)
      if (image->type == engine::ImageType::Filled) {
        if (imgProgress) imgProgress->SetFill(image->fillAmount);
        break;
      }
  }
  if (txtTime) txtTime->text = crMode == GameMode::EVENT_DAILY ? DailyPlayedTimeText() : FormatTime(TimerRemainingSeconds());
}

void UIQuickProgress::ShowUIQuickProgress() {
  stripShown_ = false;
  if (!cg) return;
  cg->alpha = kFadeFrom;
  engine::FadeTo(*cg, 1, kFadeTime).SetLink(*this).OnComplete([this] {
    cg->alpha = 1;
    // Covers a strip that came back during the fade, should the completion still run.
    if (stripShown_) cg->alpha = 0;
  });
}

// The fade is stopped too: left running it would bring the display back up for the rest of
// its 1.5 seconds over a strip that is shown again.
void UIQuickProgress::HideUIQuickProgress() {
  stripShown_ = true;
  if (!cg) return;
  engine::Tweens().Kill(*cg);
  cg->alpha = 0;
}

std::string UIQuickProgress::FormatTime(int seconds) {
  if (seconds < 0) seconds = 0;
  const int minutes = seconds / 60, rest = seconds % 60;
  // The leading zero depends on minutes below ten: 599 gives "09:59" and 600 gives "10:00".
  // Negative input has already become 0, shown as "00:00".
  return (seconds < 600 ? "0" : "") + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

bool UIQuickProgress::IsWin() const { return CoreGameManager::Exists() && CoreGameManager::instance->isWin; }
int UIQuickProgress::TimerRemainingSeconds() const { return PanelTime::Exists() ? PanelTime::instance->remainTime : 0; }
std::string UIQuickProgress::DailyPlayedTimeText() const { return txtDailyTimePlayed ? txtDailyTimePlayed->text : std::string(); }
