// The in-game screen during play: map name, booster counts and buttons, the found popup,
// wrong mark and toast, the progress bar, the sliding bottom panel and the small popups.
#include "screens/UIManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Physics.h"
#include "platform/Template.h"
#include "platform/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/ItemFlight.h"
#include "play/ItemFoundPopup.h"
#include "play/ItemShowFX.h"
#include "play/LevelEvents.h"
#include "play/MapManager.h"
#include "play/PanelTime.h"
#include "play/UIQuickProgress.h"
#include "records/BoosterReward.h"
#include "screens/InGameEvents.h"
#include "screens/PanelNewArea.h"
#include "screens/PanelProgress.h"
#include "screens/SceneRefs.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"
#include "state/ProgressEvents.h"

namespace {

constexpr float kRewardFlightSeconds = 0.8f;
constexpr float kHourGlowSeconds = 0.8f;
constexpr float kCompassHintLockSeconds = 15;
constexpr float kOfferRestoreSeconds = 2;
constexpr float kCappingResumeStep = 3;  // seconds off the interstitial timer per resume

bool HasTimer(GameMode mode) { return mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::TIME; }

AdsManager* Ads() { return AdsManager::Exists() ? AdsManager::instance.get() : nullptr; }

std::string CountText(int32_t count) { return count > 0 ? std::to_string(count) : "+"; }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Every occurrence, left to right, as a plain text replace does (what is left is not searched again).
std::string RemoveAll(std::string_view text, std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, part.size()) == part) {
      i += part.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string WithoutFirstCharacter(std::string_view text) {
  std::vector<char32_t> points = engine::DecodeUtf8(text);
  std::string out;
  for (std::size_t i = 1; i < points.size(); ++i) engine::AppendUtf8(out, points[i]);
  return out;
}

std::string CurrentLvName() {
  GameManager* gm = Game();
  if (!gm) return {};
  const std::optional<LevelMapData> entry = gm->CurrentLevel();
  return entry ? entry->lvName : std::string();
}

const engine::Template* FindTemplate(const std::string& name, std::string_view what) {
  const engine::Template* t = name.empty() ? nullptr : engine::Engine::Current().templates().Find(name);
  if (!t) engine::Log::Warning("UIManager: no " + std::string(what) + " template \"" + name + "\"");
  return t;
}

// Hangs `rect` from the screen point: its anchors at that point of its parent's rectangle.
bool PlaceAtScreen(engine::RectTransform& rect, engine::Vec2 screen) {
  engine::Node* parent = rect.node().parent();
  engine::UiFrame frame;
  engine::Vec2 local;
  if (!parent || !engine::FrameOf(*parent, frame) || !frame.ScreenToLocal(screen, local)) return false;
  const engine::Rect& r = frame.rect;
  if (r.width <= 0 || r.height <= 0) return false;
  rect.anchorMin = rect.anchorMax = {(local.x - r.x) / r.width, (local.y - r.y) / r.height};
  rect.anchoredPosition = {};
  return true;
}

// The screen point in the units of `node`'s parent (the space its localPosition moves in).
std::optional<engine::Vec2> ScreenToParent(const engine::Node& node, engine::Vec2 screen) {
  engine::UiFrame frame;
  engine::Vec2 local;
  if (!node.parent() || !engine::FrameOf(*node.parent(), frame) || !frame.ScreenToLocal(screen, local))
    return std::nullopt;
  return local;
}

std::optional<engine::Vec2> ScreenCentre(const engine::Node& node) {
  const auto* rect = node.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
}

// The pivot point moved just enough that the whole rectangle lies on the canvas: a find
// under the top bar or at an edge still shows its popup.
engine::Vec2 KeepOnCanvas(engine::Vec2 at, const engine::RectTransform& rect, engine::Vec2 canvas) {
  const engine::Vec2 size = rect.sizeDelta, pivot = rect.pivot;
  auto keep = [](float v, float below, float above, float room) {
    return std::clamp(v, below, std::max(below, room - above));
  };
  return {keep(at.x, size.x * pivot.x, size.x * (1 - pivot.x), canvas.x),
          keep(at.y, size.y * pivot.y, size.y * (1 - pivot.y), canvas.y)};
}

engine::Camera* EffectsCamera() {
  GameConfig* config = Config();
  engine::Camera* camera = config && config->cameraFX ? config->cameraFX->GetComponent<engine::Camera>() : nullptr;
  return camera && camera->isActiveAndEnabled() ? camera : engine::Camera::main();
}

// The booster rule: the reward adds to the stored count of its kind.
void AddBooster(Booster booster, int32_t amount) {
  if (GameManager* gm = Game()) {
    gm->RewardBooster({booster, amount});
    return;
  }
  engine::Log::Error("UIManager: no game manager; the booster reward is not stored");
}

}  // namespace

// ---- Lifecycle ----

// The level controller keeps the screen among the parts it needs before play is ready.
void UIManager::Awake() {
  if (CoreGameManager* core = Core()) core->screenController = this;
}

// What level play and the progress store announce, and what the screen shows of it.
void UIManager::OnEnable() {
  listening_.To<TapStarted>([this](const TapStarted&) { HideObjSpawn(); });
  listening_.To<ItemFound>([this](const ItemFound& e) { Spawn(e.screen, e.kind); });
  listening_.To<WrongTap>([this](const WrongTap& e) { OnWrongClick(e.screen); });
  listening_.To<TutorialItemFound>([this](const TutorialItemFound&) { ActiveStep2ClassicTut(); });
  listening_.To<LevelEnded>([this](const LevelEnded& e) { ShowLevelEnd(e.mode, e.firstWin); });
  listening_.To<ProgressChanged>([this](const ProgressChanged&) { UpdateUIPanelProgress(); });
  listening_.To<CompassTutorialReached>([this](const CompassTutorialReached&) { ShowPanelNewBooster(); });
  listening_.To<HighlightTutorialReached>([this](const HighlightTutorialReached&) { ActiveTutBooster_Highlight(); });
  listening_.To<CompassTutorialSettled>([this](const CompassTutorialSettled&) { FinishTutBooster(); });
  listening_.To<AreaOpened>([this](const AreaOpened& e) {
    ShowPanelNewArea(e.picture, [] {
      if (DataManager::Exists()) DataManager::instance->OnAreaPanelClosed();
    });
  });
  listening_.To<CameraLimitsUpdated>([this](const CameraLimitsUpdated&) { HidePanelNewArea(); });
  listening_.To<AreaFlyOverEnded>([this](const AreaFlyOverEnded&) { HideObjSpawn(); });
}

void UIManager::OnDisable() { listening_.Clear(); }

void UIManager::Start() {
  if (CoreGameManager* core = Core()) core->screenController = this;
  engine::KeyValueStore& prefs = engine::Prefs();
  if (!prefs.HasKey(MyConst::KEY_BOOTSTER_HINT)) prefs.SetInt(MyConst::KEY_BOOTSTER_HINT, MyConst::INT_BOOSTER_CONFIG_HINT);
  if (!prefs.HasKey(MyConst::KEY_BOOTSTER_COMPASS)) prefs.SetInt(MyConst::KEY_BOOTSTER_COMPASS, 0);

  SetActive(panelMask, true);

  if (objSpawn) popup_ = objSpawn->GetComponent<ItemFoundPopup>();
  if (btHideBot) {
    const engine::Weak<UIManager> self(this);
    btHideBot->AddListener([self] {
      if (self) self->ClickButtonBot();
    });
  }

  UpdateBoosterText();
  if (!prefs.HasKey(MyConst::KEY_1st_COMPASS)) SetActive(btCompass, false);
  SetMapName();
  ResumeCappingAds();

  const GameMode mode = Mode();
  GameManager* gm = Game();
  if (mode != GameMode::CLASSIC || (gm && gm->lvMapComplete > 1)) SetText(textProgressMap, "Complete Map");

  CheckTimeHighlight();
  isActiveTutCompass = false;

  if (mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY || mode == GameMode::EVENT_DAILY)
    SetActive(btChest, false);

  if (mode == GameMode::EVENT_DAILY && panelBot) {
    const std::string& name = !uiEventDaily.empty() ? uiEventDaily : gm ? gm->uiEventDaily : uiEventDaily;
    if (const engine::Template* t = FindTemplate(name, "daily-event panel")) engine::Instantiate(*t, panelBot.get());
  }

  const engine::Weak<UIManager> self(this);
  engine::Tweens()
      .DelayedCall(kShowBottomDelay,
                   [self] {
                     if (self) self->MoveBottomPanel(true);
                   })
      .SetUnscaled()
      .SetLink(*this);

  StartRoutine(PreloadHome());
}

// The held home load needs nothing per frame: PreloadHome keeps the handle and waits on it.
void UIManager::Update() {}

void UIManager::OnDestroy() { SettleCompassTutorial(true); }
void UIManager::OnApplicationQuit() { SettleCompassTutorial(false); }

// Leaving the level in the middle of the compass tutorial counts it as done, so the next
// level never starts with the tutorial's blocks in place.
void UIManager::SettleCompassTutorial(bool destroying) {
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

engine::Routine UIManager::PreloadHome() {
  co_await engine::NextFrame();
  asyncOperation = engine::Scenes().LoadSceneAsync(MyConst::SCENE_HOME);
  asyncOperation->allowSceneActivation = false;
  // Only `this` is captured: GCC 12 destroys the captures of a lambda inside a co_await
  // expression twice, which over-releases a captured shared_ptr.
  co_await engine::Until([this] { return !asyncOperation || asyncOperation->isDone(); });
}

// ---- Found popup, wrong mark, toast ----

void UIManager::Spawn(engine::Vec2 screen, ItemGroup kind) {
  if (!popup_ || !objSpawn || !popup_->Setup(kind)) return;
  const std::optional<engine::Vec3> world = item_flight::ScreenToEffectsWorld(screen, 0);

  // The lift is measured in the effects layer's world units, like the flying picture.
  engine::Vec2 lifted = screen;
  if (engine::Camera* camera = EffectsCamera()) {
    const engine::Vec3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    lifted = camera->WorldToScreenPoint(at + engine::Vec3{0, alpha, 0}).xy();
  }
  if (auto* rect = objSpawn->GetComponent<engine::RectTransform>()) {
    if (const engine::UiCanvas* canvas = engine::UiCanvas::Of(*objSpawn))
      lifted = canvas->CanvasToScreen(KeepOnCanvas(canvas->ScreenToCanvas(lifted), *rect, canvas->size()));
    PlaceAtScreen(*rect, lifted);
  }
  objSpawn->SetActive(true);
  isShowingSpawn = true;

  if (Mode() == GameMode::DARK || Contains(CurrentLvName(), "dark")) return;
  GameConfig* config = Config();
  if (!config || !world) return;
  const engine::Template* t = FindTemplate(config->GetFXItemFoundObj(), "found-effect");
  if (!t) return;
  engine::Node& fx = engine::Engine::Current().pool().Spawn(*t, {world->x, world->y, 0}, 0, config->canvasFX.get());
  fx.localPosition.z = 0;
  if (auto* show = fx.GetComponent<ItemShowFX>()) show->Setup(config->GetItemInfo(kind).itemSprite);
}

void UIManager::HideObjSpawn() {
  if (!isShowingSpawn) return;
  SetActive(objSpawn, false);
  isShowingSpawn = false;
}

void UIManager::OnWrongClick(engine::Vec2 screen) {
  GameConfig* config = Config();
  engine::Node* parent = screenRoot ? screenRoot.get() : &node();
  const engine::Template* t = config ? FindTemplate(config->uiWrong, "wrong-mark") : nullptr;
  if (!t) return;
  engine::ObjectPool& pool = engine::Engine::Current().pool();
  engine::Node& mark = pool.Spawn(*t, parent->position(), 0, parent);
  mark.SetAsLastSibling();
  if (auto* rect = mark.GetComponent<engine::RectTransform>()) PlaceAtScreen(*rect, screen);
  const engine::Weak<engine::Node> weak(mark);
  engine::Tweens().PunchScale(mark, {1.1f, 1.1f, 1.1f}, 0.5f, 10, 1).OnComplete([weak] {
    if (weak) engine::Engine::Current().pool().Despawn(*weak);
  });
}

void UIManager::SpawnToast(engine::Node& parent, engine::Node& post) {
  GameConfig* config = Config();
  const engine::Template* t = config ? FindTemplate(config->ToasText, "toast") : nullptr;
  if (!t) return;
  engine::Node& toast = engine::Engine::Current().pool().Spawn(*t, post.position(), 0, &parent);
  toast.SetAsLastSibling();
  if (auto* rect = toast.GetComponent<engine::RectTransform>())
    if (const std::optional<engine::Vec2> at = ScreenCentre(post)) PlaceAtScreen(*rect, *at);
  const engine::Weak<engine::Node> weak(toast);
  engine::Tweens()
      .DelayedCall(kToastSeconds,
                   [weak] {
                     if (weak) engine::Engine::Current().pool().Despawn(*weak);
                   })
      .SetLink(toast);
}

// ---- Progress and counts ----

void UIManager::UpdateUIPanelProgress() {
  if (panelProgress) {
    panelProgress->Refresh();
  } else if (PanelProgress::Exists()) {
    PanelProgress::instance->Refresh();
  }
}

void UIManager::UpdateBoosterText() {
  const engine::KeyValueStore& prefs = engine::Prefs();
  compassCount = prefs.GetInt(MyConst::KEY_BOOTSTER_COMPASS, 0);
  hintCount = prefs.GetInt(MyConst::KEY_BOOTSTER_HINT, MyConst::INT_BOOSTER_CONFIG_HINT);
  hourCount = prefs.GetInt(MyConst::KEY_BOOTSTER_HOUR, 0);
  SetText(txtCompassCount, CountText(compassCount));
  SetText(txtHintCount, CountText(hintCount));
  if (boosterOffer == Booster::HOUR) PunchHourDisplay();
  ResumeCappingAds();
  StartRoutine(ResumeCappingLater());
  boosterOffer = Booster::NONE;
}

// The extra-time display glows, swells, and only then shows the new count.
void UIManager::PunchHourDisplay() {
  if (GameConfig* config = Config()) SetActive(config->fxBoosterTime, true);
  const engine::Weak<UIManager> self(this);
  engine::Tweens()
      .DelayedCall(kHourGlowSeconds,
                   [self] {
                     if (!self) return;
                     GameConfig* config = Config();
                     if (config) SetActive(config->fxBoosterTime, false);
                     engine::Node* display = config ? config->transBoosterTime.get() : nullptr;
                     if (!display) {
                       SetText(self->txtHourCount, std::to_string(self->hourCount));
                       return;
                     }
                     engine::Tweens()
                         .PunchScale(*display, display->localScale * 1.03f, 0.5f, 3, 1)
                         .SetLink(*self)
                         .OnComplete([self] {
                           if (self) SetText(self->txtHourCount, std::to_string(self->hourCount));
                         });
                   })
      .SetLink(*this);
}

engine::Routine UIManager::ResumeCappingLater() {
  ResumeCappingAds();
  co_await engine::Seconds(1);
}

void UIManager::CheckTimeHighlight() {
  if (Mode() != GameMode::CLASSIC) return;
  if (countdown_) {
    StopRoutine(countdown_);
    countdown_ = 0;
  }
  const engine::KeyValueStore& prefs = engine::Prefs();
  if (!prefs.HasKey(MyConst::KEY_SECOND_HIGHLIGHT_CD)) {
    SetActive(btHighlight, false);
    return;
  }
  timeCooldown = prefs.GetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD);
  if (timeCooldown <= secondCooldownHighlight) {
    SetActive(btHighlight, false);
    countdown_ = StartRoutine(HighlightCountdown());
  } else {
    SetActive(btHighlight, true);
  }
}

// Stored every second, so the cooldown left survives restarts and carries across levels.
engine::Routine UIManager::HighlightCountdown() {
  do {
    co_await engine::Seconds(1);
    --timeCooldown;
    engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, timeCooldown);
  } while (timeCooldown >= 0);
  countdown_ = 0;
  if (Mode() == GameMode::CLASSIC) SetActive(btHighlight, true);
}

// ---- Small popups ----

void UIManager::ShowPopupNoInternet() {
  PauseCappingAds();
  SetActive(panelNoInternet, true);
}

void UIManager::OpenSpecialItemPopUp(std::function<void()> onClosed) {
  specItemClosed_ = std::move(onClosed);
  SetActive(specItemPopup, true);
}

void UIManager::CloseSpecialItemPopUp() {
  SetActive(specItemPopup, false);
  if (auto closed = std::move(specItemClosed_)) closed();
}

void UIManager::HidePanelMask() { SetActive(panelMask, false); }

// ---- Capping ----

void UIManager::PauseCappingAds() {
  if (AdsManager* ads = Ads()) ads->PauseCapping();
}

void UIManager::ResumeCappingAds() {
  AdsManager* ads = Ads();
  if (!ads) return;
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

// ---- Map name ----

void UIManager::SetMapName() {
  if (!txtMapName) return;
  GameManager* gm = Game();
  if (!gm) return;
  const GameMode mode = gm->currentMode;
  if (mode == GameMode::EVENT_DAILY) {
    txtMapName->text = "Daily Hunt - " + std::to_string(gm->currentEventDailyMapIndex + 1);
    return;
  }
  const std::optional<LevelMapData> entry = gm->CurrentLevel();
  if (!entry) return;
  std::string name = RemoveAll(RemoveAll(entry->lvName, "Time"), "Pair");
  if (mode == GameMode::DARK) name = WithoutFirstCharacter(name);
  if (mode == GameMode::DAILY) name = RemoveAll(name, "dark");
  txtMapName->text = name;
}

// ---- Boosters ----

void UIManager::Hint() {
  PlayClick();
  if (hintCount <= 0) {
    if (HasInternet()) {
      ShowPanelIAPBooster(Booster::HINT);
    } else {
      ShowPopupNoInternet();
    }
    return;
  }
  --hintCount;
  engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, hintCount);
  if (CoreGameManager* core = Core()) core->ActiveHint();
  UpdateBoosterText();
}

void UIManager::CompassActive() {
  PlayClick();
  engine::KeyValueStore& prefs = engine::Prefs();
  CoreGameManager* core = Core();
  const GameManager* gm = Game();
  const bool test = gm && gm->isTest;
  if (!prefs.HasKey(MyConst::KEY_1st_COMPASS) || isActiveTutCompass || test) {
    SetActive(cutoutNewBooster, false);
    SetActive(uiTutArrow, true);
    if (CameraControl::Exists()) CameraControl::instance->UnlockCamera();
    if (core) core->isBoosterTut = false;
  }
  if (compassCount <= 0 && !test) {
    if (HasInternet()) {
      ShowPanelIAPBooster(Booster::COMPASS);
    } else {
      ShowPopupNoInternet();
    }
    return;
  }

  PauseCappingAds();
  if (core) core->ActiveCompass();
  if (btHint) btHint->interactable = false;
  SetActive(btCompasCd, true);
  StartCompassCountdown(core ? core->compassTime : 0);
  // A fixed lock, however long the compass runs.
  const engine::Weak<UIManager> self(this);
  engine::Tweens()
      .DelayedCall(kCompassHintLockSeconds,
                   [self] {
                     if (!self) return;
                     if (self->btHint) self->btHint->interactable = true;
                     self->ResumeCappingAds();
                   })
      .SetLink(*this);

  --compassCount;
  prefs.SetInt(MyConst::KEY_BOOTSTER_COMPASS, compassCount);
  UpdateBoosterText();
  PauseCappingAds();
}

void UIManager::BtnHighlightActive() {
  PlayClick();
  const bool introOpen = panelNewBooster_Highlight && panelNewBooster_Highlight->activeSelf();
  if (!engine::Prefs().HasKey(MyConst::KEY_SECOND_HIGHLIGHT_CD) && !introOpen) {
    SetActive(cutoutNewBooster_Highlight, false);
    SetActive(panelNewBooster_Highlight, true);
    return;
  }
  if (!HasInternet()) {
    ShowPopupNoInternet();
    return;
  }
  if (isActiveTutHighlight) {
    // The first use, during its tutorial, is free.
    SetActive(panelNewBooster_Highlight, false);
    SetActive(btHighlight, false);
    SetActive(objHighlightAds, true);
    if (CoreGameManager* core = Core()) core->ActiveHighlight();
    return;
  }
  SetActive(btHighlight, false);
  const engine::Weak<UIManager> self(this);
  ads::ShowRewardedAd(
      "Booster_Highlight",
      [] {
        if (CoreGameManager* core = Core()) core->ActiveHighlight();
      },
      [self] {
        const GameMode mode = Mode();
        if (self && mode != GameMode::SPECIAL && mode != GameMode::DARK) SetActive(self->btHighlight, true);
      });
}

// The countdown cover comes with the compass.
void UIManager::StartCompassCountdown(float /*seconds*/) {}

// ---- Booster offer panel ----

void UIManager::ShowPanelIAPBooster(Booster booster) {
  PauseSpecialTime();
  boosterOffer = booster;
  offered_ = booster;
  PauseCappingAds();

  if (booster == Booster::HOUR || booster == Booster::COMPASS || booster == Booster::HINT) {
    SetActive(panelOfferHour, booster == Booster::HOUR);
    SetActive(panelOfferCompass, booster == Booster::COMPASS);
    SetActive(panelOfferMagnify, booster == Booster::HINT);
  }

  // Reopened while the last closing still waits: it must come back whole, not stay see-through.
  if (offerRestore_) offerRestore_->Kill();
  offerRestore_.reset();
  if (panelIAPBooster) {
    panelIAPBooster->Set(1, true, true);
    panelIAPBooster->node().SetActive(true);
  }

  const GameConfig* config = Config();
  if (!config) return;
  const std::string& picture = config->GetBoosterSprite(booster);
  const BoosterInfo& info = config->GetBoosterInfo(booster);
  // Slots keep what the scene gave them when the configuration has nothing to say.
  for (const auto& slot : imgBoosterOffers)
    if (slot && !picture.empty()) slot->SetPicture(picture);
  for (const auto& slot : txtBoosterOffersTitle)
    if (!info.boosterName.empty()) SetText(slot, info.boosterName);
  for (const auto& slot : txtBoosterOffersDESC)
    if (!info.boosterDESC.empty()) SetText(slot, info.boosterDESC);
}

void UIManager::ButtonOfferBoosterFreeAds() {
  PlayClick();
  if (!HasInternet()) {
    ShowPopupNoInternet();
    return;
  }
  const Booster booster = offered_;
  const engine::Weak<UIManager> self(this);
  ads::ShowRewardedAd(
      ToString(booster),
      [self, booster] {
        if (self) self->GrantOfferBooster(booster);
      },
      [self] {
        if (!self) return;
        self->UpdateBoosterText();
        self->ResumeLevelTimers();
      });
}

// The reward picture flies to the button it fills; the booster is counted when it lands.
void UIManager::GrantOfferBooster(Booster booster) {
  GameConfig* config = Config();
  engine::Node* picture = config ? config->imgBoosterReward.get() : nullptr;
  const engine::Weak<engine::Button> target = booster == Booster::COMPASS ? btCompass : btHint;
  ResumeLevelTimers();

  const engine::Weak<UIManager> self(this);
  auto land = [self, booster, target](engine::Node* flown, engine::Vec3 home) {
    if (!self) return;
    AddBooster(booster, 1);
    self->boosterOffer = booster;  // the count refresh plays the extra-time display for HOUR
    self->UpdateBoosterText();
    if (flown) {
      flown->SetActive(false);
      flown->localPosition = home;
    }
    if ((booster == Booster::HINT || booster == Booster::COMPASS) && target)
      engine::Tweens().PunchScale(target->node(), {0.8f, 0.8f, 0.8f}, 0.5f, 3, 1);
  };

  const std::optional<engine::Vec2> from = picture ? ScreenCentre(*picture) : std::nullopt;
  const std::optional<engine::Vec2> to = target ? ScreenCentre(target->node()) : std::nullopt;
  const std::optional<engine::Vec2> fromLocal = from && picture ? ScreenToParent(*picture, *from) : std::nullopt;
  const std::optional<engine::Vec2> toLocal = to && picture ? ScreenToParent(*picture, *to) : std::nullopt;
  if (!picture || !fromLocal || !toLocal) {
    land(nullptr, {});
    return;
  }
  picture->SetActive(true);
  const engine::Vec3 home = picture->localPosition;
  if (auto* image = picture->GetComponent<engine::Image>()) {
    const std::string& sprite = config->GetBoosterSprite(booster);
    if (!sprite.empty()) image->SetPicture(sprite);
  }
  const engine::Vec2 shift = *toLocal - *fromLocal;
  const engine::Weak<engine::Node> flown(picture);
  engine::Tweens()
      .LocalMove(*picture, home + engine::Vec3{shift.x, shift.y, 0}, kRewardFlightSeconds)
      .SetLink(*this)
      .OnComplete([land, flown, home] { land(flown.get(), home); });
}

void UIManager::HidePanelIAPBooster() {
  ResumeCappingAds();
  if (!panelIAPBooster) return;
  panelIAPBooster->Set(0, false, false);
  const engine::Weak<engine::FadeGroup> group = panelIAPBooster;
  offerRestore_ = engine::Tweens()
                      .DelayedCall(kOfferRestoreSeconds,
                                   [group] {
                                     if (!group) return;
                                     group->node().SetActive(false);
                                     group->Set(1, true, true);
                                   })
                      .SetLink(*this);
}

void UIManager::CloseOfferBooster() { ResumeLevelTimers(); }

void UIManager::PauseSpecialTime() {
  const GameMode mode = Mode();
  if (HasTimer(mode) && PanelTime::Exists()) PanelTime::instance->Pause();
  if (mode == GameMode::EVENT_DAILY) engine::Announce(DailyRunPaused{true});
}

void UIManager::ResumeLevelTimers() {
  const GameMode mode = Mode();
  if (HasTimer(mode) && PanelTime::Exists()) PanelTime::instance->Resume();
  if (mode == GameMode::EVENT_DAILY) engine::Announce(DailyRunPaused{false});
}

bool UIManager::HasInternet() const { return GameManager::Exists() && GameManager::instance->IsInternet(); }

// ---- Marker drop ----

void UIManager::SpawnItem() {
  CoreGameManager* core = Core();
  engine::Node* needle = core ? core->compass.get() : nullptr;
  if (!needle || !MapManager::Exists()) return;
  const MapManager& map = *MapManager::instance;
  const engine::RaycastHit hit =
      engine::Engine::Current().physics().Raycast(needle->position(), {0, 0, 1}, MapManager::kRayDistance, map.layerMap);
  if (!hit) return;
  GameConfig* config = Config();
  if (const engine::Template* t = config ? FindTemplate(config->itemSpawn, "marker") : nullptr)
    engine::Instantiate(*t, hit.point, 0);
  engine::Log::Info("UIManager: " + std::to_string(map.GetNearestPointNotFound().size()) + " points measured from the marker");
}

// ---- Bottom panel ----

void UIManager::ClickButtonBot() {
  PlayClick();
  if (botIsShow) {
    MoveBottomPanel(false);
    if (uiQuickProgress) uiQuickProgress->ShowUIQuickProgress();
    botIsShow = false;
  } else {
    MoveBottomPanel(true);
    if (uiQuickProgress) uiQuickProgress->HideUIQuickProgress();
    botIsShow = true;
  }
}

void UIManager::MoveBottomPanel(bool show) {
  const engine::Weak<engine::Node>& post = show ? originPost : hiddenPost;
  if (panelBot && post) engine::Tweens().Move(*panelBot, post->position(), kBottomPanelSeconds).SetLink(*this);
  if (btHideBot && btHideBot->node().childCount() > 0)
    btHideBot->node().child(0).localScale = show ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1};
}
