// The in-game screen as a whole: its start and end, what it hears, the sliding bottom panel,
// the mask and the small popups, advert capping, the scene changes and the marker drop.
#include "screens/UIManager.h"

#include <string>
#include <string_view>
#include <utility>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Template.h"
#include "platform/Tween.h"
#include "play/CoreGameManager.h"
#include "play/LevelEvents.h"
#include "play/MapManager.h"
#include "play/UIQuickProgress.h"
#include "screens/SceneRefs.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"
#include "state/ProgressEvents.h"

namespace {

constexpr float kCappingResumeStep = 3;  // seconds off the interstitial timer per resume

AdsManager* Ads() { return AdsManager::Exists() ? AdsManager::instance.get() : nullptr; }

// Gives null and logs a warning for an empty or unknown name; callers then skip the spawn. `what`
// only words the warning.
const engine::Template* FindTemplate(const std::string& name, std::string_view what) {
  const engine::Template* t = name.empty() ? nullptr : engine::Engine::Current().templates().Find(name);
  if (!t) engine::Log::Warning("UIManager: no " + std::string(what) + " template \"" + name + "\"");
  return t;
}

}  // namespace

// ---- Lifecycle ----

// The level controller keeps the screen among the parts it needs before play is ready.
void UIManager::Awake() {
  if (CoreGameManager* core = Core()) core->screenController = this;
}

// What level play and the progress store announce, and what the screen shows of it.
void UIManager::OnEnable() {
  // The handlers capture plain `this`, so they must not outlive the screen; listening_ holds them
  // all and OnDisable drops them together.
  listening_.To<TapStarted>([this](const TapStarted&) { HideObjSpawn(); });
  listening_.To<ItemFound>([this](const ItemFound& e) { Spawn(e.screen, e.kind); });
  listening_.To<WrongTap>([this](const WrongTap& e) { OnWrongClick(e.screen); });
  listening_.To<TutorialItemFound>([this](const TutorialItemFound&) { ActiveStep2ClassicTut(); });
  listening_.To<LevelEnded>([this](const LevelEnded& e) {
    if (LevelEndPopups* end = levelEnd()) end->ShowLevelEnd(e.mode, e.firstWin);
  });
  listening_.To<ProgressChanged>([this](const ProgressChanged&) { UpdateUIPanelProgress(); });
  // A newly shown chest sets the button up from the store's current chest, while progress only
  // updates the button.
  listening_.To<ChestShown>([this](const ChestShown&) {
    if (DataManager::Exists()) SetupButtonChest(DataManager::instance->CurrentChest());
  });
  listening_.To<ChestProgressed>([this](const ChestProgressed&) { UpdateButtonChest(); });
  listening_.To<CompassTutorialReached>([this](const CompassTutorialReached&) { ShowPanelNewBooster(); });
  listening_.To<HighlightTutorialReached>([this](const HighlightTutorialReached&) { ActiveTutBooster_Highlight(); });
  listening_.To<CompassTutorialSettled>([this](const CompassTutorialSettled&) { FinishTutBooster(); });
  listening_.To<AreaOpened>([this](const AreaOpened& e) {
    // The closing callback captures nothing and looks the data manager up when it runs, so it does
    // not depend on this screen still being there.
    ShowPanelNewArea(e.picture, [] {
      if (DataManager::Exists()) DataManager::instance->OnAreaPanelClosed();
    });
  });
  listening_.To<CameraLimitsUpdated>([this](const CameraLimitsUpdated&) { HidePanelNewArea(); });
  listening_.To<CompassPointed>([this](const CompassPointed& e) {
    if (Tutorials* tut = tutorials()) tut->OnCompassPointed(e.target);
  });
  listening_.To<HighlightUsed>([this](const HighlightUsed&) {
    if (Tutorials* tut = tutorials()) tut->isActiveTutHighlight = false;
    CheckTimeHighlight();
  });
  listening_.To<HighlightEnded>([this](const HighlightEnded&) { FinishTutBoosterHighlight(); });
  listening_.To<TimeRanOut>([this](const TimeRanOut&) { ShowPopupTimeLost(); });
  listening_.To<SpecialIntroductionDue>([this](const SpecialIntroductionDue&) { ShowpopupTutSpecial(); });
  listening_.To<AreaFlyOverEnded>([this](const AreaFlyOverEnded&) { HideObjSpawn(); });
  listening_.To<CappingNoticeDue>([this](const CappingNoticeDue&) {
    if (refs.panelCappingAds) refs.panelCappingAds->Show();
  });
}

void UIManager::OnDisable() { listening_.Clear(); }

// The parts have no start of their own: each share runs here, at its step.
void UIManager::Start() {
  // Covers a controller that did not exist yet when Awake ran; otherwise it writes the same
  // pointer again.
  if (CoreGameManager* core = Core()) core->screenController = this;
  TopBar* top = topBar();
  Boosters* boost = boosters();
  if (boost) boost->StoreMissingCounts();

  // Start leaves the mask up; HidePanelMask takes it down.
  SetActive(refs.panelMask, true);

  if (FoundFeedback* found = foundFeedback()) found->TakePopup();
  if (refs.btHideBot) {
    // The button keeps this listener and may outlive the screen, so the handle is weak and tested
    // at each press.
    const engine::Weak<UIManager> self(this);
    refs.btHideBot->AddListener([self] {
      if (self) self->ClickButtonBot();
    });
  }

  if (boost) {
    boost->UpdateBoosterText();
    boost->HideCompassUntilIntroduced();
  }
  if (top) top->SetMapName();
  // Capping was paused by the home screen and runs again from here, which also takes the resume
  // step off the timer.
  ResumeCappingAds();
  if (top) top->SetProgressTitle();

  if (boost) boost->CheckTimeHighlight();
  if (Tutorials* tut = tutorials()) tut->isActiveTutCompass = false;

  if (top) top->HideChestForMode();

  if (Mode() == GameMode::EVENT_DAILY && refs.panelBot) {
    const GameManager* gm = Game();
    const std::string& own = refs.uiEventDaily;
    // The screen's own name wins, then the game manager's. If neither gives one the name is empty,
    // and FindTemplate warns and no panel is added.
    const std::string& name = !own.empty() ? own : gm ? gm->uiEventDaily : own;
    if (const engine::Template* t = FindTemplate(name, "daily-event panel")) engine::Instantiate(*t, refs.panelBot.get());
  }

  const engine::Weak<UIManager> self(this);
  // Unscaled time lets the delay run out even while the game's time stands still, and the link
  // ties the call to this screen.
  engine::Tweens()
      .DelayedCall(kShowBottomDelay,
                   [self] {
                     if (self) self->MoveBottomPanel(true);
                   })
      .SetUnscaled()
      .SetLink(*this);

  StartRoutine(PreloadHome());
}

// Settles the compass tutorial with true when the screen is torn down; quitting the application
// passes false instead.
void UIManager::OnDestroy() {
  if (Tutorials* tut = tutorials()) tut->SettleCompassTutorial(true);
}

void UIManager::OnApplicationQuit() {
  if (Tutorials* tut = tutorials()) tut->SettleCompassTutorial(false);
}

engine::Routine UIManager::PreloadHome() {
  co_await engine::NextFrame();
  asyncOperation = engine::Scenes().LoadSceneAsync(MyConst::SCENE_HOME);
  // The home scene waits behind the level until LoadHomeScene sets this to true.
  asyncOperation->allowSceneActivation = false;
  // Only `this` is captured: GCC 12 destroys the captures of a lambda inside a co_await
  // expression twice, which over-releases a captured shared_ptr.
  co_await engine::Until([this] { return !asyncOperation || asyncOperation->isDone(); });
}

// ---- Small popups ----

// Over whichever popup asked for it (the offer, the highlight introduction).
void UIManager::ShowPopupNoInternet() {
  PauseCappingAds();
  SetActive(refs.panelNoInternet, true);
  // The last sibling is drawn over the others, so the order has to be set each time the notice
  // opens.
  if (refs.panelNoInternet) refs.panelNoInternet->SetAsLastSibling();
}

void UIManager::OpenSpecialItemPopUp(std::function<void()> onClosed) {
  // One callback is kept: opening again before closing replaces it, and the earlier one does not
  // run.
  specItemClosed_ = std::move(onClosed);
  SetActive(refs.specItemPopup, true);
}

void UIManager::CloseSpecialItemPopUp() {
  SetActive(refs.specItemPopup, false);
  // Moved to a local before the call, so the callback can open the popup again and store a new one
  // without destroying the function that is running.
  if (auto closed = std::move(specItemClosed_)) closed();
}

void UIManager::HidePanelMask() { SetActive(refs.panelMask, false); }

// ---- Capping ----

void UIManager::PauseCappingAds() {
  if (AdsManager* ads = Ads()) ads->PauseCapping();
}

void UIManager::ResumeCappingAds() {
  AdsManager* ads = Ads();
  if (!ads) return;
  // Shortened before capping runs again, once per resume: two popups closed in turn take off 6
  // seconds.
  ads->_timeWatchAdsInter -= kCappingResumeStep;
  ads->ResumeCapping();
}

// ---- Scenes ----

void UIManager::Reload() { engine::Scenes().ReloadActiveScene(); }

void UIManager::LoadHomeScene() {
  PlayClick();
  if (asyncOperation) {
    asyncOperation->allowSceneActivation = true;
  } else {
    // Asked for before the pre-load began: go home the plain way.
    engine::Scenes().LoadScene(MyConst::SCENE_HOME);
  }
}

// ---- Marker drop ----

void UIManager::SpawnItem() {
  // Drops a marker on the map under the compass needle. Without a level controller, a compass or a
  // map it does nothing.
  CoreGameManager* core = Core();
  engine::Node* needle = core ? core->compass.get() : nullptr;
  if (!needle || !MapManager::Exists()) return;
  const MapManager& map = *MapManager::instance;
  // The ray leaves the needle along +z and tests only the map's layer, so other colliders in
  // between do not stop it.
  const engine::RaycastHit hit =
      engine::Engine::Current().physics().Raycast(needle->position(), {0, 0, 1}, MapManager::kRayDistance, map.layerMap);
  // The needle can point past the map's edge; then no marker is dropped.
  if (!hit) return;
  GameConfig* config = Config();
  if (const engine::Template* t = config ? FindTemplate(config->itemSpawn, "marker") : nullptr)
    engine::Instantiate(*t, hit.point, 0);
  // Written even when the marker template was missing; it counts the points not yet found.
  engine::Log::Info("UIManager: " + std::to_string(map.GetNearestPointNotFound().size()) + " points measured from the marker");
}

// ---- Bottom panel ----

void UIManager::ClickButtonBot() {
  PlayClick();
  // The quick progress stands in for the panel: it shows while the panel is down and hides while
  // it is up. botIsShow must change with each slide, or the next press would repeat the same move.
  if (botIsShow) {
    MoveBottomPanel(false);
    if (refs.uiQuickProgress) refs.uiQuickProgress->ShowUIQuickProgress();
    botIsShow = false;
  } else {
    MoveBottomPanel(true);
    if (refs.uiQuickProgress) refs.uiQuickProgress->HideUIQuickProgress();
    botIsShow = true;
  }
}

// Moves the panel without touching botIsShow, which ClickButtonBot keeps itself.
void UIManager::MoveBottomPanel(bool show) {
  const engine::Weak<engine::Node>& post = show ? refs.originPost : refs.hiddenPost;
  // The target is the post's position at the time of the call. With no panel or post the slide is
  // skipped, but the button below still flips.
  if (refs.panelBot && post)
    engine::Tweens().Move(*refs.panelBot, post->position(), kBottomPanelSeconds).SetLink(*this);
  // The button's first child is mirrored top to bottom while the panel is hidden; the count is
  // checked first because a button may have no child.
  if (refs.btHideBot && refs.btHideBot->node().childCount() > 0)
    refs.btHideBot->node().child(0).localScale = show ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1};
}
