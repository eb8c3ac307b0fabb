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
#include "platform/Tween.h"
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
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

constexpr float kCutoutSeconds = 0.6f;
constexpr float kIntroShrinkSeconds = 0.5f;
constexpr float kCompassSpotSeconds = 0.3f, kHighlightSpotSeconds = 0.1f, kSpotGrowSeconds = 0.15f;
constexpr int32_t kGiftedCompasses = 2;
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

// A button spotlight flies to the middle of `target` and grows in.
void MoveSpotTo(engine::Component& owner, const engine::Weak<engine::Node>& spot, const engine::Node* target,
                float seconds) {
  if (!spot || !target) return;
  spot->localScale = {0, 0, 1};
  engine::Tweens().Scale(*spot, {1, 1, 1}, kSpotGrowSeconds).SetLink(owner);
  const auto* rect = target->GetComponent<engine::RectTransform>();
  auto* spotRect = spot->GetComponent<engine::RectTransform>();
  engine::Vec2 at;
  if (rect && spotRect && spot->parent() && ScreenToAnchored(*spot->parent(), rect->screenRect().center(), at))
    engine::AnchorMove(*spotRect, at, seconds).SetLink(owner);
}

Boosters* BoostersPart() {
  UIManager* ui = Ui();
  return ui ? ui->boosters() : nullptr;
}

// The buttons a booster tutorial keeps for itself are not pressable meanwhile.
void BlockButtons(bool compassToo) {
  UIManager* ui = Ui();
  if (!ui) return;
  if (Boosters* boosters = ui->boosters()) {
    SetInteractable(boosters->refs.btHint, false);
    if (compassToo) SetInteractable(boosters->refs.btCompass, false);
  }
  SetInteractable(ui->refs.btHideBot, false);
}

bool IsTestGame() { return GameManager::Exists() && GameManager::instance->isTest; }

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

// The progress store has already remembered it, so it never opens again.
void Tutorials::ShowPanelNewBooster() { SetActive(refs.panelNewBooster, true); }

void Tutorials::ActiveTutBooster() {
  // Its button is pressed once: the gift is given once.
  if (isActiveTutCompass) return;
  isActiveTutCompass = true;
  if (Boosters* boosters = BoostersPart()) SetActive(boosters->refs.btCompass, true);
  if (!refs.panelNewBooster) {
    PointAtCompass();
    return;
  }
  const engine::Weak<Tutorials> self(this);
  engine::Tweens()
      .Scale(*refs.panelNewBooster, {0, 0, 1}, kIntroShrinkSeconds)
      .SetLink(*this)
      .OnComplete([self] {
        if (self) self->PointAtCompass();
      });
}

void Tutorials::PointAtCompass() {
  engine::KeyValueStore& prefs = engine::Prefs();
  // A stock stored below 0 counts as none: the gift always leaves two to use.
  const int32_t stock = std::max(prefs.GetInt(MyConst::KEY_BOOTSTER_COMPASS, 0), 0);
  prefs.SetInt(MyConst::KEY_BOOTSTER_COMPASS, GameHelper::SaturatingAdd(stock, kGiftedCompasses));
  Boosters* boosters = BoostersPart();
  if (boosters) boosters->UpdateBoosterText();
  SetActive(refs.cutoutNewBooster, true);
  LockCamera(true);
  MoveSpotTo(*this, refs.cutoutCompass, refs.postCompassTut.get(), kCompassSpotSeconds);
  SetInteractable(refs.cvTop, false);
  BlockButtons(false);
  if (refs.panelNewBooster) {
    refs.panelNewBooster->SetActive(false);
    refs.panelNewBooster->localScale = {1, 1, 1};
  }
  if (CoreGameManager* core = Core()) core->isBoosterTut = true;
}

// Not on special and dark maps, whose highlight button the scene keeps as it is.
void Tutorials::ActiveTutBooster_Highlight() {
  const GameMode mode = Mode();
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK || isActiveTutHighlight) return;
  isActiveTutHighlight = true;
  if (CoreGameManager* core = Core()) core->isBoosterTut = true;
  UIManager::PauseCappingAds();
  Boosters* boosters = BoostersPart();
  if (boosters) {
    SetActive(boosters->refs.btHighlight, true);
    SetActive(boosters->refs.objHighlightAds, false);
  }
  SetActive(refs.cutoutNewBooster_Highlight, true);
  LockCamera(true);
  const engine::Node* button = boosters && boosters->refs.btHighlight ? &boosters->refs.btHighlight->node() : nullptr;
  MoveSpotTo(*this, refs.cutoutHighlight, button, kHighlightSpotSeconds);
  SetInteractable(refs.cvTop, false);
  BlockButtons(true);
}

// While the compass tutorial runs (or is still due, or in a test game) pressing the compass
// ends its pointing step: the spotlight gives way to the arrow and the map takes taps again.
void Tutorials::OnCompassPressed(bool testGame) {
  if (engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS) && !isActiveTutCompass && !testGame) return;
  SetActive(refs.cutoutNewBooster, false);
  SetActive(refs.uiTutArrow, true);
  if (CameraControl::Exists()) CameraControl::instance->UnlockCamera();
  if (CoreGameManager* core = Core()) core->isBoosterTut = false;
}

void Tutorials::OnCompassCountdownEnded() {
  if (!engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS) || isActiveTutCompass) FinishTutBooster();
}

void Tutorials::OnCompassPointed(engine::Vec3 world) {
  if (!engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS) || isActiveTutCompass || IsTestGame()) MoveTutArrow(world);
}

bool Tutorials::HighlightIntroductionOpen() const {
  return refs.panelNewBooster_Highlight && refs.panelNewBooster_Highlight->activeSelf();
}

void Tutorials::OpenHighlightIntroduction() {
  SetActive(refs.cutoutNewBooster_Highlight, false);
  SetActive(refs.panelNewBooster_Highlight, true);
}

void Tutorials::CloseHighlightIntroduction() { SetActive(refs.panelNewBooster_Highlight, false); }

void Tutorials::CloseNewBoosterHighlight() {
  CloseHighlightIntroduction();
  if (isActiveTutHighlight) SetActive(refs.cutoutNewBooster_Highlight, true);
}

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
  // Interstitials are on from here, their timer from 0.
  if (AdsManager::Exists()) {
    AdsManager::instance->_timeWatchAdsInter = 0;
    AdsManager::instance->ActiveAds();
  }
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
