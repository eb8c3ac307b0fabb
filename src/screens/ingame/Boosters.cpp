/*
 * Runs the boosters of the in-game screen: their stored counts, their buttons and countdowns, and
 * the offer that gives one for an advert. A hint or compass press spends a count and passes the
 * effect to the core game manager, or, with none left, opens the offer or the no-internet popup. A
 * watched offer advert leads to `GrantOfferBooster`, which stores the reward and refreshes through
 * `UpdateBoosterText`, where the fields and labels are read back from the store. So a new count
 * must be stored before that refresh. Opening the offer pauses the level's timers, and
 * `ResumeLevelTimers` has to follow on the way out.
 */
#include "screens/ingame/Boosters.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "play/CoreGameManager.h"
#include "play/PanelTime.h"
#include "play/StoredSeconds.h"
#include "records/BoosterReward.h"
#include "screens/InGameEvents.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "screens/ingame/LevelEndPopups.h"
#include "screens/ingame/Tutorials.h"
#include "services/FirebaseManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

constexpr float kRewardFlightSeconds = 0.8f;
constexpr float kHourGlowSeconds = 0.8f;
constexpr float kCompassHintLockSeconds = 15;
// How long a closed offer panel stays active but invisible before it is switched off and made
// opaque again.
constexpr float kOfferRestoreSeconds = 2;

// The modes whose clock `PanelTime` is paused and resumed here; EVENT_DAILY is told by an
// announcement instead.
bool HasTimer(GameMode mode) { return mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::TIME; }

bool HasInternet() { return GameManager::Exists() && GameManager::instance->IsInternet(); }

// 3 gives "3"; 0 or less gives "+", matching a press that then opens the offer.
std::string CountText(int32_t count) { return count > 0 ? std::to_string(count) : "+"; }

void ShowPopupNoInternet() {
  if (UIManager* ui = Ui()) ui->ShowPopupNoInternet();
}

Tutorials* TutorialsPart() {
  UIManager* ui = Ui();
  return ui ? ui->tutorials() : nullptr;
}

// The screen point in the units of `node`'s parent (the space its localPosition moves in).
std::optional<engine::Vec2> ScreenToParent(const engine::Node& node, engine::Vec2 screen) {
  engine::UiFrame frame;
  engine::Vec2 local;
  // Gives nothing when the node has no parent, the parent has no frame or the point cannot be
  // mapped; the reward flight is then skipped.
  if (!node.parent() || !engine::FrameOf(*node.parent(), frame) || !frame.ScreenToLocal(screen, local))
    return std::nullopt;
  return local;
}

std::optional<engine::Vec2> ScreenCentre(const engine::Node& node) {
  const auto* rect = node.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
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

// ---- At the screen's start ----

void Boosters::StoreMissingCounts() {
  engine::KeyValueStore& prefs = engine::Prefs();
  // Written only when the key is missing, so a count played down to 0 is not filled up again at
  // the next start.
  if (!prefs.HasKey(MyConst::KEY_BOOTSTER_HINT)) prefs.SetInt(MyConst::KEY_BOOTSTER_HINT, MyConst::INT_BOOSTER_CONFIG_HINT);
  if (!prefs.HasKey(MyConst::KEY_BOOTSTER_COMPASS)) prefs.SetInt(MyConst::KEY_BOOTSTER_COMPASS, 0);
}

void Boosters::HideCompassUntilIntroduced() {
  // Only ever hides the button; once the key is stored, the button stays as the scene set it.
  if (!engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS)) SetActive(refs.btCompass, false);
}

// ---- Counts ----

void Boosters::UpdateBoosterText() {
  const engine::KeyValueStore& prefs = engine::Prefs();
  compassCount = prefs.GetInt(MyConst::KEY_BOOTSTER_COMPASS, 0);
  hintCount = prefs.GetInt(MyConst::KEY_BOOTSTER_HINT, MyConst::INT_BOOSTER_CONFIG_HINT);
  hourCount = prefs.GetInt(MyConst::KEY_BOOTSTER_HOUR, 0);
  SetText(refs.txtCompassCount, CountText(compassCount));
  SetText(refs.txtHintCount, CountText(hintCount));
  // `GrantOfferBooster` sets `boosterOffer` just before the refresh, so it has to be read here,
  // before the reset at the end.
  if (boosterOffer == Booster::HOUR) PunchHourDisplay();
  // Each refresh resumes capping, so a caller that needs it paused must pause it again afterwards,
  // as `CompassActive` does.
  UIManager::ResumeCappingAds();
  StartRoutine(ResumeCappingLater());
  // Reset so that a later refresh does not play the extra-time display again.
  boosterOffer = Booster::NONE;
}

// The extra-time display glows, swells, and only then shows the new count.
void Boosters::PunchHourDisplay() {
  if (GameConfig* config = Config()) SetActive(config->fxBoosterTime, true);
  const engine::Weak<Boosters> self(this);
  // The count's label is the time-lost popup's.
  auto showCount = [self] {
    // Uses `self` unchecked, so whoever calls it tests `self` first. The count is read at that
    // moment, not when the glow began.
    UIManager* ui = Ui();
    if (LevelEndPopups* end = ui ? ui->levelEnd() : nullptr) end->ShowHourCount(self->hourCount);
  };
  engine::Tweens()
      .DelayedCall(kHourGlowSeconds,
                   [self, showCount] {
                     if (!self) return;
                     GameConfig* config = Config();
                     if (config) SetActive(config->fxBoosterTime, false);
                     engine::Node* display = config ? config->transBoosterTime.get() : nullptr;
                     // With no display to swell, the count is shown as soon as the glow ends.
                     if (!display) {
                       showCount();
                       return;
                     }
                     engine::Tweens()
                         .PunchScale(*display, display->localScale * 1.03f, 0.5f, 3, 1)
                         .SetLink(*self)
                         .OnComplete([self, showCount] {
                           if (self) showCount();
                         });
                   })
      .SetLink(*this);
}

engine::Routine Boosters::ResumeCappingLater() {
  UIManager::ResumeCappingAds();
  co_await engine::Seconds(1);
}

// ---- Highlight cooldown ----

void Boosters::CheckTimeHighlight() {
  if (Mode() != GameMode::CLASSIC) return;
  // A repeated check replaces the running countdown; two at once would take off two seconds each
  // second.
  if (countdown_) {
    StopRoutine(countdown_);
    countdown_ = 0;
  }
  // -1 is what a finished countdown leaves.
  const std::optional<int32_t> stored = ReadStoredSeconds(MyConst::KEY_SECOND_HIGHLIGHT_CD, -1);
  if (!stored) {
    SetActive(refs.btHighlight, false);
    return;
  }
  timeCooldown = *stored;
  // With a cooldown of 60, a stored 45 hides the button and counts on, and a stored -1 hides it
  // for one second. A stored 90 is more than a full cooldown, so the button shows at once.
  if (timeCooldown <= secondCooldownHighlight) {
    SetActive(refs.btHighlight, false);
    countdown_ = StartRoutine(HighlightCountdown());
  } else {
    SetActive(refs.btHighlight, true);
  }
}

// Stored every second, so the cooldown left survives restarts and carries across levels. A
// finished cooldown stays at -1 (checked again, it still shows the button a second later)
// rather than sinking by one at every level.
engine::Routine Boosters::HighlightCountdown() {
  // Waits before testing, so even -1 takes one second. From 2 it stores 1, 0 and -1, and the
  // button returns after three seconds.
  do {
    co_await engine::Seconds(1);
    timeCooldown = std::max(timeCooldown - 1, -1);
    engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, timeCooldown);
  } while (timeCooldown >= 0);
  // Cleared so that `CheckTimeHighlight` does not try to stop a routine that has ended.
  countdown_ = 0;
  // The mode is checked again because it may have changed while the countdown ran.
  if (Mode() == GameMode::CLASSIC) SetActive(refs.btHighlight, true);
}

// ---- Buttons ----

void Boosters::Hint() {
  // The hint ladder gets the press first; if it takes it, no sound plays and no hint is spent.
  if (refs.hintLadder && refs.hintLadder->TakePress()) return;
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
  // Stored before the refresh below, which reads the count back and would otherwise restore the
  // old one.
  engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HINT, hintCount);
  if (CoreGameManager* core = Core()) core->ActiveHint();
  UpdateBoosterText();
}

void Boosters::CompassActive() {
  PlayClick();
  engine::KeyValueStore& prefs = engine::Prefs();
  CoreGameManager* core = Core();
  const GameManager* gm = Game();
  const bool test = gm && gm->isTest;
  // Told before the count is checked, so the tutorial also hears of a press that ends in the
  // offer.
  if (Tutorials* tutorials = TutorialsPart()) tutorials->OnCompassPressed(test);
  if (compassCount <= 0 && !test) {
    if (HasInternet()) {
      ShowPanelIAPBooster(Booster::COMPASS);
    } else {
      ShowPopupNoInternet();
    }
    return;
  }

  UIManager::PauseCappingAds();
  if (core) core->ActiveCompass();
  if (refs.btHint) refs.btHint->interactable = false;
  // Shown before the countdown starts, because a countdown of 0 seconds lifts the cover without
  // waiting.
  SetActive(refs.btCompasCd, true);
  if (compassCountdown_) StopRoutine(compassCountdown_);
  // Cut to whole seconds, so 12.7 runs as 12. Without a core game manager outside test mode it is
  // 0.
  const float seconds = test ? MyConst::FLOAT_COMPASS_TIME_TEST : core ? core->compassTime : 0;
  compassCountdown_ = StartRoutine(CompassCountDown(static_cast<int32_t>(seconds)));
  // A fixed lock, however long the compass runs.
  const engine::Weak<Boosters> self(this);
  engine::Tweens()
      .DelayedCall(kCompassHintLockSeconds,
                   [self] {
                     if (!self) return;
                     if (self->refs.btHint) self->refs.btHint->interactable = true;
                     UIManager::ResumeCappingAds();
                   })
      .SetLink(*this);

  --compassCount;
  prefs.SetInt(MyConst::KEY_BOOTSTER_COMPASS, compassCount);
  UpdateBoosterText();
  // Paused again because the refresh just above resumed capping; the delayed call resumes it
  // together with the hint button.
  UIManager::PauseCappingAds();
}

void Boosters::BtnHighlightActive() {
  PlayClick();
  Tutorials* tutorials = TutorialsPart();
  const bool introOpen = tutorials && tutorials->HighlightIntroductionOpen();
  // With no cooldown ever stored, the first press only opens the introduction. A press while that
  // is open goes on to the highlight.
  if (!engine::Prefs().HasKey(MyConst::KEY_SECOND_HIGHLIGHT_CD) && !introOpen) {
    if (tutorials) tutorials->OpenHighlightIntroduction();
    return;
  }
  if (!HasInternet()) {
    ShowPopupNoInternet();
    return;
  }
  if (tutorials && tutorials->isActiveTutHighlight) {
    // The first use, during its tutorial, is free.
    tutorials->CloseHighlightIntroduction();
    SetActive(refs.btHighlight, false);
    SetActive(refs.objHighlightAds, true);
    if (CoreGameManager* core = Core()) core->ActiveHighlight(Highlight());
    return;
  }
  // The introduction has done its work once the player asks for the highlight; left open it
  // would cover the marks.
  if (tutorials) tutorials->CloseHighlightIntroduction();
  SetActive(refs.btHighlight, false);
  const engine::Weak<Boosters> self(this);
  ads::ShowRewardedAd(
      "Booster_Highlight",
      [self] {
        // Looked up when the advert reports back, not at the press, since the level may be gone by
        // then.
        CoreGameManager* core = Core();
        if (self && core) core->ActiveHighlight(self->Highlight());
      },
      [self] {
        const GameMode mode = Mode();
        // Brings back the button hidden before the advert, but not on special or dark maps.
        if (self && mode != GameMode::SPECIAL && mode != GameMode::DARK) SetActive(self->refs.btHighlight, true);
      });
}

HighlightSettings Boosters::Highlight() const {
  // Filled by position, so the order must match the fields of `HighlightSettings`.
  return {highlightTime, amountHighlight, secondCooldownHighlight, zoomOutHighlight, effectHighlight};
}

// The cover shows the whole seconds left (the full time first) and lifts at 0, which is
// also where the compass tutorial ends.
engine::Routine Boosters::CompassCountDown(int32_t seconds) {
  // From 3 the label reads 3, 2, 1 and the cover lifts after three seconds; 0 skips the loop.
  for (int32_t left = seconds; left > 0; --left) {
    SetText(refs.txtCountDown, std::to_string(left));
    co_await engine::Seconds(1);
  }
  compassCountdown_ = 0;
  if (Tutorials* tutorials = TutorialsPart()) tutorials->OnCompassCountdownEnded();
  SetActive(refs.btCompasCd, false);
  if (FirebaseManager::Exists()) FirebaseManager::instance->checkpoint_tut_end_compass();
}

// ---- Booster offer panel ----

void Boosters::ShowPanelIAPBooster(Booster booster) {
  PauseSpecialTime();
  boosterOffer = booster;
  // `UpdateBoosterText` resets `boosterOffer` to NONE, so the advert button relies on this second
  // copy to know what the open panel offers.
  offered_ = booster;
  UIManager::PauseCappingAds();

  // Exactly one of the three panels is left on; any other kind leaves them as they were.
  if (booster == Booster::HOUR || booster == Booster::COMPASS || booster == Booster::HINT) {
    SetActive(refs.panelOfferHour, booster == Booster::HOUR);
    SetActive(refs.panelOfferCompass, booster == Booster::COMPASS);
    SetActive(refs.panelOfferMagnify, booster == Booster::HINT);
  }

  // Reopened while the last closing still waits: it must come back whole, not stay see-through.
  if (offerRestore_) offerRestore_->Kill();
  offerRestore_.reset();
  if (refs.panelIAPBooster) {
    refs.panelIAPBooster->Set(1, true, true);
    refs.panelIAPBooster->node().SetActive(true);
  }

  const GameConfig* config = Config();
  // Without a configuration the panel is already open and keeps the scene's pictures and texts.
  if (!config) return;
  const std::string& picture = config->GetBoosterSprite(booster);
  const BoosterInfo& info = config->GetBoosterInfo(booster);
  // Slots keep what the scene gave them when the configuration has nothing to say.
  for (const auto& slot : refs.imgBoosterOffers)
    if (slot && !picture.empty()) slot->SetPicture(picture);
  for (const auto& slot : refs.txtBoosterOffersTitle)
    if (!info.boosterName.empty()) SetText(slot, info.boosterName);
  for (const auto& slot : refs.txtBoosterOffersDESC)
    if (!info.boosterDESC.empty()) SetText(slot, info.boosterDESC);
}

void Boosters::ButtonOfferBoosterFreeAds() {
  PlayClick();
  if (!HasInternet()) {
    ShowPopupNoInternet();
    return;
  }
  // Copied before the advert starts, so the reward is the kind on offer at the press even if
  // another is offered meanwhile.
  const Booster booster = offered_;
  const engine::Weak<Boosters> self(this);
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
void Boosters::GrantOfferBooster(Booster booster) {
  GameConfig* config = Config();
  engine::Node* picture = config ? config->imgBoosterReward.get() : nullptr;
  // Kinds other than COMPASS, HOUR included, fly to the hint button; the landing punch is limited
  // to HINT and COMPASS.
  const engine::Weak<engine::Button> target = booster == Booster::COMPASS ? refs.btCompass : refs.btHint;
  ResumeLevelTimers();

  const engine::Weak<Boosters> self(this);
  auto land = [self, booster, target](engine::Node* flown, engine::Vec3 home) {
    if (!self) return;
    // Stored before the refresh, which takes the new count from the store.
    AddBooster(booster, 1);
    self->boosterOffer = booster;  // the count refresh plays the extra-time display for HOUR
    self->UpdateBoosterText();
    if (flown) {
      flown->SetActive(false);
      // Put back at its starting place, because the same picture node is used for the next reward.
      flown->localPosition = home;
    }
    if ((booster == Booster::HINT || booster == Booster::COMPASS) && target)
      engine::Tweens().PunchScale(target->node(), {0.8f, 0.8f, 0.8f}, 0.5f, 3, 1);
  };

  const std::optional<engine::Vec2> from = picture ? ScreenCentre(*picture) : std::nullopt;
  const std::optional<engine::Vec2> to = target ? ScreenCentre(target->node()) : std::nullopt;
  const std::optional<engine::Vec2> fromLocal = from && picture ? ScreenToParent(*picture, *from) : std::nullopt;
  const std::optional<engine::Vec2> toLocal = to && picture ? ScreenToParent(*picture, *to) : std::nullopt;
  // If either end of the flight cannot be located, the reward is counted at once without the
  // animation.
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
  // The difference of the two centres is added to the picture's own position, so its pivot need
  // not be at its centre. From (100, 50) to (400, -150) it moves by (300, -200).
  const engine::Vec2 shift = *toLocal - *fromLocal;
  // If the picture is gone when the flight ends, `land` receives null and still counts the
  // booster.
  const engine::Weak<engine::Node> flown(picture);
  engine::Tweens()
      .LocalMove(*picture, home + engine::Vec3{shift.x, shift.y, 0}, kRewardFlightSeconds)
      .SetLink(*this)
      .OnComplete([land, flown, home] { land(flown.get(), home); });
}

void Boosters::HidePanelIAPBooster() {
  UIManager::ResumeCappingAds();
  if (!refs.panelIAPBooster) return;
  // Turns invisible and stops taking input at once, while the node stays active until the delayed
  // call. That call is kept in `offerRestore_` so that reopening the panel can cancel it.
  refs.panelIAPBooster->Set(0, false, false);
  const engine::Weak<engine::FadeGroup> group = refs.panelIAPBooster;
  offerRestore_ = engine::Tweens()
                      .DelayedCall(kOfferRestoreSeconds,
                                   [group] {
                                     if (!group) return;
                                     group->node().SetActive(false);
                                     group->Set(1, true, true);
                                   })
                      .SetLink(*this);
}

// Only restarts the timers; hiding the panel is the work of `HidePanelIAPBooster`.
void Boosters::CloseOfferBooster() { ResumeLevelTimers(); }

void Boosters::PauseSpecialTime() {
  const GameMode mode = Mode();
  if (HasTimer(mode) && PanelTime::Exists()) PanelTime::instance->Pause();
  if (mode == GameMode::EVENT_DAILY) engine::Announce(DailyRunPaused{true});
}

void Boosters::ResumeLevelTimers() {
  // Reads the mode anew, so it undoes `PauseSpecialTime` only while the mode is the same as at the
  // pause.
  const GameMode mode = Mode();
  if (HasTimer(mode) && PanelTime::Exists()) PanelTime::instance->Resume();
  if (mode == GameMode::EVENT_DAILY) engine::Announce(DailyRunPaused{false});
}
