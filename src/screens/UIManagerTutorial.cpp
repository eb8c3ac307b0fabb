// The tutorial steps on the in-game screen. The classic tutorial points out one item and
// waits until it is found; the compass and highlight tutorials arrive with those boosters.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/MapManager.h"
#include "play/PointConfig.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "services/FirebaseManager.h"
#include "state/MyConst.h"

namespace {

constexpr float kCutoutSeconds = 0.6f;
// The tip of the first step keeps this far (canvas units) from the spotlight's centre.
constexpr float kTipClearance = 260;
// And keeps clear of the top bar and the bottom strip (its centre, canvas units).
constexpr float kTipLowest = 620, kTipFromTop = 560;

void SetInteractable(const engine::Weak<engine::FadeGroup>& group, bool on) {
  if (group) group->interactable = on;
}

void SetInteractable(const engine::Weak<engine::Button>& button, bool on) {
  if (button) button->interactable = on;
}

void SetAlpha(const engine::Weak<engine::FadeGroup>& group, float alpha) {
  if (group) group->alpha = alpha;
}

void LockCamera(bool locked) {
  if (!CameraControl::Exists()) return;
  if (locked) {
    CameraControl::instance->LockCamera();
  } else {
    CameraControl::instance->UnlockCamera();
  }
}

// Where a screen pixel falls in `parent` as the anchored position of a child anchored at
// the parent's lower left corner.
bool ScreenToAnchored(const engine::Node& parent, engine::Vec2 screen, engine::Vec2& out) {
  engine::UiFrame frame;
  engine::Vec2 local;
  if (!engine::FrameOf(parent, frame) || !frame.ScreenToLocal(screen, local)) return false;
  out = local - engine::Vec2{frame.rect.x, frame.rect.y};
  return true;
}

// On whole pixels, so the edges of a spotlight's veil meet without a seam.
bool WorldToScreen(engine::Vec3 world, engine::Vec2& screen) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vec2 at = camera->WorldToScreenPoint(world).xy();
  screen = {std::round(at.x), std::round(at.y)};
  return true;
}

// The nearest unfound item, as the boosters see it. When the search has no candidate (the
// view is off the map, or every item is covered) the first unfound item of the map stands
// in, so the tutorial always has an item the player can find.
PointConfig* TutorialTarget() {
  if (!MapManager::Exists()) return nullptr;
  const MapManager& map = *MapManager::instance;
  for (const PointAndDist& candidate : map.GetNearestPointNotFound())
    if (candidate.point) return candidate.point;
  for (const auto& point : map.allPoints) {
    if (point && point->IsLive()) {
      engine::Log::Warning("UIManager: the nearest search has no item for the classic tutorial; it points at " +
                           point->itemInfo.id);
      return point.get();
    }
  }
  return nullptr;
}

// The first step's tip goes to whichever half of the screen the spotlight at `spot` (in the
// step's units from its lower left) leaves free.
void PlaceTip(engine::Node& step, engine::Vec2 spot) {
  engine::Node* tip = step.Find("tipStep1");
  auto* rect = tip ? tip->GetComponent<engine::RectTransform>() : nullptr;
  const auto* stepRect = step.GetComponent<engine::RectTransform>();
  if (!rect || !stepRect) return;
  const float height = stepRect->rect().height;
  const float offset = kTipClearance + rect->sizeDelta.y / 2;
  const float y = spot.y > height / 2 ? spot.y - offset : spot.y + offset;
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {0, std::clamp(y, kTipLowest, std::max(kTipLowest, height - kTipFromTop))};
}

FirebaseManager* Analytics() { return FirebaseManager::Exists() ? FirebaseManager::instance.get() : nullptr; }

// Interstitials back on, their timer from 0.
void RestartInterstitials() {
  if (!AdsManager::Exists()) return;
  AdsManager::instance->_timeWatchAdsInter = 0;
  AdsManager::instance->ActiveAds();
}

}  // namespace

// ---- Classic tutorial ----

void UIManager::ShowPanelTutClassic() { SetActive(panelTutClassic1, true); }

void UIManager::ActiveStep1ClassicTut() {
  SetInteractable(cvTop, false);
  SetInteractable(cvBot, false);
  SetActive(panelTutClassic1, false);  // the introduction closes with its button
  SetActive(panelTutClassic, true);
  SetActive(step1, true);
  SetActive(step2, false);
  SetActive(cutoutObj, true);

  pointTut = TutorialTarget();
  if (CoreGameManager::Exists()) CoreGameManager::instance->pointTut = pointTut;
  engine::Vec2 screen, at;
  if (pointTut && cutoutObj && cutoutObj->parent() && WorldToScreen(pointTut->node().position(), screen) &&
      ScreenToAnchored(*cutoutObj->parent(), screen, at)) {
    if (auto* rect = cutoutObj->GetComponent<engine::RectTransform>()) {
      engine::AnchorMove(*rect, at, kCutoutSeconds).SetLink(*this);
      if (step1) PlaceTip(*step1, at);
    }
  }
  LockCamera(true);
  if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_tut_start();
}

void UIManager::ActiveStep2ClassicTut() {
  SetActive(step1, false);
  SetActive(step2, true);
  LockCamera(false);
  if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_tut_1st_item();
}

void UIManager::FinishTutClassic() {
  SetInteractable(cvTop, true);
  SetInteractable(cvBot, true);
  engine::Prefs().SetString(MyConst::KEY_1st_CLASSIC, "done");
  if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_tut_button_continue();
  SetActive(panelTutClassic, false);  // the panel closes with its button
}

// ---- Booster tutorials ----

// The compass introduction and the highlight tutorial start with those boosters: their
// steps lock the screen until the compass countdown or the highlight ends, which only the
// boosters can report. Until then the introductions stay closed.
void UIManager::ShowPanelNewBooster() {}
void UIManager::ActiveTutBooster() {}
void UIManager::ActiveTutBooster_Highlight() {}

void UIManager::MoveTutArrow(engine::Vec3 world) {
  engine::Vec2 screen, at;
  if (!uiTutArrow || !uiTutArrow->parent() || !WorldToScreen(world, screen) ||
      !ScreenToAnchored(*uiTutArrow->parent(), screen, at))
    return;
  if (auto* rect = uiTutArrow->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
}

void UIManager::FinishTutBooster() {
  isActiveTutCompass = false;
  SetInteractable(cvTop, true);
  SetInteractable(btHint, true);
  SetInteractable(btHideBot, true);
  engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
  SetActive(uiTutArrow, false);
}

// Runs after every highlight, not only the tutorial's.
void UIManager::FinishTutBoosterHighlight() {
  if (CoreGameManager::Exists()) CoreGameManager::instance->isBoosterTut = false;
  SetInteractable(cvTop, true);
  SetInteractable(btHint, true);
  SetInteractable(btCompass, true);
  SetInteractable(btHideBot, true);
  LockCamera(false);
  ResumeCappingAds();
  RestartInterstitials();
}

// ---- The screen's two halves ----

void UIManager::HideCanvasGroup() {
  SetAlpha(cvTop, 0);
  SetAlpha(cvBot, 0);
}

void UIManager::ShowCanvanGroup() {
  SetAlpha(cvTop, 1);
  SetAlpha(cvBot, 1);
}
