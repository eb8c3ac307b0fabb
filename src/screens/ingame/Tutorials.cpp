#include "screens/ingame/Tutorials.h"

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
#include "screens/ingame/Boosters.h"
#include "services/FirebaseManager.h"
#include "state/DataManager.h"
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

// The buttons a booster tutorial blocks, on the screen's other parts, pressable again: the
// hint (and the compass) and the bottom panel's toggle.
void UnblockButtons(bool compassToo) {
  UIManager* ui = Ui();
  if (!ui) return;
  if (Boosters* boosters = ui->boosters()) {
    SetInteractable(boosters->refs.btHint, true);
    if (compassToo) SetInteractable(boosters->refs.btCompass, true);
  }
  SetInteractable(ui->refs.btHideBot, true);
}

// Interstitials back on, their timer from 0.
void RestartInterstitials() {
  if (!AdsManager::Exists()) return;
  AdsManager::instance->_timeWatchAdsInter = 0;
  AdsManager::instance->ActiveAds();
}

}  // namespace

// ---- Classic tutorial ----

void Tutorials::ShowPanelTutClassic() { SetActive(refs.panelTutClassic1, true); }

void Tutorials::ActiveStep1ClassicTut() {
  SetInteractable(refs.cvTop, false);
  SetInteractable(refs.cvBot, false);
  SetActive(refs.panelTutClassic1, false);  // the introduction closes with its button
  SetActive(refs.panelTutClassic, true);
  SetActive(refs.step1, true);
  SetActive(refs.step2, false);
  SetActive(refs.cutoutObj, true);

  pointTut = TutorialTarget();
  if (CoreGameManager::Exists()) CoreGameManager::instance->pointTut = pointTut;
  engine::Vec2 screen, at;
  if (pointTut && refs.cutoutObj && refs.cutoutObj->parent() && WorldToScreen(pointTut->node().position(), screen) &&
      ScreenToAnchored(*refs.cutoutObj->parent(), screen, at)) {
    if (auto* rect = refs.cutoutObj->GetComponent<engine::RectTransform>()) {
      engine::AnchorMove(*rect, at, kCutoutSeconds).SetLink(*this);
      if (refs.step1) PlaceTip(*refs.step1, at);
    }
  }
  LockCamera(true);
  if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_tut_start();
}

void Tutorials::ActiveStep2ClassicTut() {
  SetActive(refs.step1, false);
  SetActive(refs.step2, true);
  LockCamera(false);
  if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_tut_1st_item();
}

void Tutorials::FinishTutClassic() {
  SetInteractable(refs.cvTop, true);
  SetInteractable(refs.cvBot, true);
  engine::Prefs().SetString(MyConst::KEY_1st_CLASSIC, "done");
  if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_tut_button_continue();
  SetActive(refs.panelTutClassic, false);  // the panel closes with its button
}

// ---- Booster tutorials ----

// The compass introduction and the highlight tutorial start with those boosters: their
// steps lock the screen until the compass countdown or the highlight ends, which only the
// boosters can report. Until then the introductions stay closed.
void Tutorials::ShowPanelNewBooster() {}
void Tutorials::ActiveTutBooster() {}
void Tutorials::ActiveTutBooster_Highlight() {}

// While the compass tutorial runs (or is still due, or in a test game) pressing the compass
// ends its pointing step: the spotlight gives way to the arrow and the map takes taps again.
void Tutorials::OnCompassPressed(bool testGame) {
  if (engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS) && !isActiveTutCompass && !testGame) return;
  SetActive(refs.cutoutNewBooster, false);
  SetActive(refs.uiTutArrow, true);
  if (CameraControl::Exists()) CameraControl::instance->UnlockCamera();
  if (CoreGameManager* core = Core()) core->isBoosterTut = false;
}

bool Tutorials::HighlightIntroductionOpen() const {
  return refs.panelNewBooster_Highlight && refs.panelNewBooster_Highlight->activeSelf();
}

void Tutorials::OpenHighlightIntroduction() {
  SetActive(refs.cutoutNewBooster_Highlight, false);
  SetActive(refs.panelNewBooster_Highlight, true);
}

void Tutorials::CloseHighlightIntroduction() { SetActive(refs.panelNewBooster_Highlight, false); }

void Tutorials::MoveTutArrow(engine::Vec3 world) {
  engine::Vec2 screen, at;
  if (!refs.uiTutArrow || !refs.uiTutArrow->parent() || !WorldToScreen(world, screen) ||
      !ScreenToAnchored(*refs.uiTutArrow->parent(), screen, at))
    return;
  if (auto* rect = refs.uiTutArrow->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
}

void Tutorials::FinishTutBooster() {
  isActiveTutCompass = false;
  SetInteractable(refs.cvTop, true);
  UnblockButtons(false);
  engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
  SetActive(refs.uiTutArrow, false);
}

// Leaving the level in the middle of the compass tutorial counts it as done, so the next
// level never starts with the tutorial's blocks in place.
void Tutorials::SettleCompassTutorial(bool destroying) {
  engine::KeyValueStore& prefs = engine::Prefs();
  if (isActiveTutCompass) {
    prefs.SetString(MyConst::KEY_1st_COMPASS, "done");
    if (destroying) FinishTutBooster();
  }
  if (!DataManager::Exists()) return;
  const DataManager& data = *DataManager::instance;
  if (data.CurrentProgress() >= data.numActiveBoosterTut && !prefs.HasKey(MyConst::KEY_1st_COMPASS)) {
    prefs.SetString(MyConst::KEY_1st_COMPASS, "done");
    FinishTutBooster();
  }
}

// Runs after every highlight, not only the tutorial's.
void Tutorials::FinishTutBoosterHighlight() {
  if (CoreGameManager::Exists()) CoreGameManager::instance->isBoosterTut = false;
  SetInteractable(refs.cvTop, true);
  UnblockButtons(true);
  LockCamera(false);
  UIManager::ResumeCappingAds();
  RestartInterstitials();
}

// ---- The screen's two halves ----

void Tutorials::HideCanvasGroup() {
  SetAlpha(refs.cvTop, 0);
  SetAlpha(refs.cvBot, 0);
}

void Tutorials::ShowCanvanGroup() {
  SetAlpha(refs.cvTop, 1);
  SetAlpha(refs.cvBot, 1);
}
