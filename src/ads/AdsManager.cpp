/*
 * Decides when interstitials may run, wraps adverts in covers and input blocks, and carries
 * outcomes back to callers. Begin opens the gates once the game data and both advert objects
 * exist; from then on Update adds up play time and, above maxcapping, pauses the timer and sends
 * its own request through ShowInterstitial, the same gate that callers use. The interstitial
 * timer, its two thresholds and canCapping are shared by level set-up, rewarded adverts, covers
 * and the internet wait, so a change in one shifts the next advert for the others. Delayed work
 * sits in one tween slot per purpose, and UnlockControl is the common way out of a block or a
 * wait.
 */
#include "ads/AdsManager.h"

#include <exception>
#include <memory>
#include <utility>

#include "ads/AdEvents.h"
#include "ads/AppOpenAdsManager.h"
#include "ads/MaxManager.h"
#include "platform/Engine.h"
#include "platform/InAppReview.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/FadeGroup.h"
#include "records/GameMode.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/ProgressEvents.h"

namespace {

// The launch bookkeeping's own keys, apart from the profile's fields of the same names.
constexpr const char* kKeyTimeInstall = "timeInstall";
constexpr const char* kKeyTimeLastOpen = "timeLastOpen";
constexpr const char* kKeyDayLastOpen = "dayLastOpen";
constexpr const char* kKeyDaysPlayed = "daysPlayed";
constexpr const char* kKeyFirstGame = "FirstGame";

void Run(const std::function<void()>& action) {
  if (action) action();
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A view that is not set or no longer alive is skipped, so callers need no check of their own.
void Show(const engine::Weak<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// Null until the adapter exists, so callers take their no-advert path instead of touching
// `instance`.
MaxManager* Max() { return MaxManager::Exists() ? MaxManager::instance.get() : nullptr; }

int ActiveSceneIndex() {
  const engine::Scene* scene = engine::Scenes().activeScene();
  return scene ? scene->buildIndex() : -1;
}

}  // namespace

void AdsManager::OnEnable() {
  if (isDuplicate()) return;
  // Long maps space their interstitials further apart once far enough in.
  listening_.To<CappingUnlockReached>([this](const CappingUnlockReached&) { UpdateMaxcapping(); });
}

void AdsManager::OnDisable() { listening_.Clear(); }

void AdsManager::Start() {
  if (isDuplicate()) return;
  StartRoutine(Begin());
}

GameManager* AdsManager::Game() const { return GameManager::Exists() ? GameManager::instance.get() : nullptr; }
bool AdsManager::IsHomeScene() const { return ActiveSceneIndex() == MyConst::SCENE_HOME; }
bool AdsManager::IsPlayScene() const { return ActiveSceneIndex() == MyConst::SCENE_GAME; }

// The waits run in order: launch counts need the loaded game data, and Setup needs the adapter.
// canAds is read from storage only after that, so capped requests made earlier normally end as
// refusals.
engine::Routine AdsManager::Begin() {
  engine::Log::Info("Start cour");
  // Both timers start at their thresholds, so the first request is not refused for lack of elapsed
  // time: with the default 15, the test 15 < 15 is false.
  _timeWatchAds = timeWatchAds;
  _timeWatchAdsInter = timeWatchAdsInter;
  canShowAds = true;
  co_await engine::Until([] { return GameManager::Exists() && GameManager::instance->isLoadData2Done; });
  CountLaunch();
  co_await engine::Until([] { return AppOpenAdsManager::Exists() && MaxManager::Exists(); });
  engine::Prefs().SetInt(kKeyFirstGame, 1);
  MaxManager::instance->Setup();
  // Only the key's presence counts, not its value. ActiveAds opens the same gate later in a run.
  canAds = engine::Prefs().HasKey(MyConst::KEY_SECOND_HIGHLIGHT_CD);
  maxcapping = MyConst::FLOAT_MAX_CAPPING;
  if (!isMkt) ShowBanner();
}

void AdsManager::CountLaunch() {
  auto& prefs = engine::Prefs();
  const int32_t now = GameHelper::CurrentTimeInSecond(), today = GameHelper::GetDayNow();
  // On the first launch the default is the current time, and it is written back below; later
  // launches read that stored time, so it stays fixed.
  timeInstall = prefs.GetInt(kKeyTimeInstall, now);
  timeLastOpen = prefs.GetInt(kKeyTimeLastOpen, now);
  dayLastOpen = prefs.GetInt(kKeyDayLastOpen, today);
  daysPlayed = prefs.GetInt(kKeyDaysPlayed, 0);
  // Counts launch days, not elapsed days: last open on day 100 and now on day 103 adds 1, not 3. A
  // second launch on the same day adds nothing, and the first launch leaves 0 because dayLastOpen
  // defaults to today.
  if (today > dayLastOpen) ++daysPlayed;
  timeLastOpen = now;
  dayLastOpen = today;
  prefs.SetInt(kKeyTimeInstall, timeInstall);
  prefs.SetInt(kKeyTimeLastOpen, timeLastOpen);
  prefs.SetInt(kKeyDayLastOpen, dayLastOpen);
  prefs.SetInt(kKeyDaysPlayed, daysPlayed);
}

// ---- The automatic interstitial ----

void AdsManager::Update() {
  // Both timers stand still once the level is won, so time on the win screen does not bring the
  // next interstitial closer.
  if (isDuplicate() || IsLevelWon()) return;
  const float dt = engine::Time().deltaTime();
  _timeWatchAds += dt;
  if (canCapping) _timeWatchAdsInter += dt;
  if (!(_timeWatchAdsInter > maxcapping) || !canCapping) return;
  GameManager* gm = Game();
  const bool testDaily = gm && gm->isTestDailyAds;
  // Returns without resetting the timer, so time keeps adding up while the compass key or the play
  // scene is missing, and the advert can be due as soon as both are there.
  if (!testDaily && (!engine::Prefs().HasKey(MyConst::KEY_1st_COMPASS) || !IsPlayScene())) return;

  if (!isDisableAutoAds) {
    PauseCapping();
    // No advert is requested while offline. The overlay goes up and the timer keeps its value
    // until the wait is over.
    if (forceInternet && !(gm && gm->CheckInternet())) {
      ActiveWaitInternet();
      PauseCapping();
      return;
    }
    const engine::Weak<AdsManager> self(this);
    ShowInterstitial("maxcap", [self] {
      if (!self) return;
      self->_timeWatchAdsInter = 0;
      self->ResumeCapping();
    });
  }
  // Also with automatic interstitials off: the timer stops at the threshold until resumed.
  PauseCapping();
}

// ---- Requests ----

void AdsManager::ShowInterstitial(const std::string& placement, std::function<void()> OnFinish) {
  // Shared because both the completion handed to the adapter and the catch block below must reach
  // the same callback.
  auto finish = std::make_shared<std::function<void()>>(std::move(OnFinish));
  try {
    // A closed gate still runs the callback, so the caller's flow goes on. It also zeroes the
    // timer, so a full act capping must be counted again before the next advert.
    if (!(canShowAds && !isMkt && canAds && !IsHomeScene())) {
      Run(*finish);
      _timeWatchAdsInter = 0;
      UnlockControl();
      return;
    }
    MaxManager* max = Max();
    if (max) max->SetInterPlacement(placement);
    const engine::Weak<AdsManager> self(this);
    // The caller's callback runs even if the manager is gone by then; only the unlocking depends
    // on it.
    auto complete = [self, finish] {
      engine::Log::Info("Show inter ne");
      Run(*finish);
      if (self) self->UnlockControl();
    };
    engine::Log::Warning(std::string("call inter: ") + TrueFalse(_timeWatchAds < timeWatchAds) + " " +
                         TrueFalse(_timeWatchAdsInter < timeWatchAdsInter));
    // With a capping of 15, a timer at 14.9 completes at once without an advert, while exactly 15
    // goes on.
    if (_timeWatchAdsInter < timeWatchAdsInter) return complete();
    // No interstitial interrupts these challenges while they are played.
    const GameMode mode = Game() ? Game()->currentMode : GameMode::NONE;
    if ((mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::EVENT_DAILY) && !IsLevelWon()) return;
    if (!max) return complete();
    // `false` picks the bool overload and asks for the interstitial check. The cover's own timeout
    // also zeroes the timer, unless HideSmoothInter takes it down first.
    SmoothInter(false);
    max->ShowInterstitial(placement, complete);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Lỗi Inter: ") + e.what());
    Run(*finish);
  }
}

void AdsManager::ShowPopCappingAds(const std::string& placement, std::function<void()> onfinish) {
  ShowInterstitial(placement, std::move(onfinish));
}

// Marketing capture shows no interstitial at all, forced ones included.
void AdsManager::ForceShowInterstitial(const std::string& placement, std::function<void()> OnFinish) {
  // The callback goes to the adapter as it is, so unlike the capped path nothing here lifts an
  // input block when the advert ends.
  MaxManager* max = Max();
  if (isMkt || !max) return Run(OnFinish);
  max->SetInterPlacement(placement);
  max->ForceShowInter(placement, std::move(OnFinish));
}

// Without an adapter the request fails rather than finishes, so no reward is granted for an advert
// that could not play.
void AdsManager::ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish,
                                std::function<void()> OnFail) {
  if (isMkt) return Run(OnFinish);
  MaxManager* max = Max();
  if (!max) return Run(OnFail);
  const engine::Weak<AdsManager> self(this);
  max->ShowRewardedAd(
      nameEvent,
      [self, finish = std::move(OnFinish)] {
        // Starting below zero lengthens the gap after a reward: an extra of, say, 10 with an act
        // capping of 15 needs 25 seconds of counted play. It is set before the callback, so an
        // interstitial requested from there already meets the longer gap.
        if (self) self->_timeWatchAdsInter = -MyConst::FLOAT_EXTRA_CAPPING;
        Run(finish);
        if (self) self->UnlockControl();
      },
      [self, fail = std::move(OnFail)] {
        Run(fail);
        if (self) self->UnlockControl();
      });
}

// ---- The interstitial timer ----

void AdsManager::PauseCapping() {
  canCapping = false;
  engine::Log::Warning(std::string("pause capping_") + TrueFalse(canCapping));
}

// Leaves the timer's value alone; whoever wants a full new interval zeroes it first, as the
// automatic interstitial's completion does.
void AdsManager::ResumeCapping() {
  canCapping = true;
  engine::Announce(CappingResumed{});
  engine::Log::Warning(std::string("resume capping_") + TrueFalse(canCapping));
}

void AdsManager::DisableAutoAds() { isDisableAutoAds = true; }

// Restarts the count but does not touch canCapping, so a timer already paused at its threshold
// also needs ResumeCapping.
void AdsManager::EnableAutoAds() {
  isDisableAutoAds = false;
  _timeWatchAdsInter = 0;
}

void AdsManager::ActiveAds() { canAds = true; }

// Changes both thresholds and keeps the time already counted, which is why the timer has to be
// reset beforehand.
void AdsManager::UpdatePairCapping() {
  maxcapping = MyConst::FLOAT_PAIR_CAPPING;
  timeWatchAdsInter = MyConst::FLOAT_PAIR_ACT_CAPPING;
}

void AdsManager::UpdateDefaultCapping() {
  maxcapping = MyConst::FLOAT_MAX_CAPPING;
  timeWatchAdsInter = MyConst::FLOAT_DEFAULT_ACT_CAPPING;
  const GameManager* gm = Game();
  const GameMode mode = gm ? gm->currentMode : GameMode::NONE;
  // gm is safe to dereference in these branches: without a GameManager the mode is NONE and
  // neither is entered. A specialTime of 180 gives a maxcapping of 140.
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK) {
    maxcapping = static_cast<float>(gm->specialTime) - kSpecialCappingMargin;
  } else if (mode == GameMode::DAILY) {
    maxcapping = MyConst::FLOAT_MAX_CAPPING_DAILY;
    if (gm->isTestDailyAds) {
      maxcapping = 20;
      timeWatchAdsInter = 15;
    }
  }
}

// Replaces whatever level set-up chose, and lasts until the next pair or default update.
void AdsManager::UpdateMaxcapping() { maxcapping = MyConst::FLOAT_MAX_CAPPING + 10; }

void AdsManager::LevelStarted(const engine::Object& controller, std::function<bool()> isWon) {
  level_ = &controller;
  levelWon_ = std::move(isWon);
}

// The controller's life is tested before the predicate is called, since the predicate is kept here
// and can outlast the controller. With no live level the answer is false.
bool AdsManager::IsLevelWon() const { return level_ && levelWon_ && levelWon_(); }

// ---- Banner ----

void AdsManager::ShowBanner() {
  if (MaxManager* max = Max()) max->ShowBanner();
}

void AdsManager::HideBanner() {
  if (MaxManager* max = Max()) max->HideBanner();
}

// ---- Covers and input block ----

void AdsManager::AfterDelay(engine::Weak<engine::Tween>& slot, float seconds, std::function<void()> action) {
  // One pending call per slot, and the latest wins: BlockControl at 0 and again at 0.3 seconds
  // releases once, at 0.8. The link ties the call to this object's life.
  if (slot) slot->Kill();
  slot = engine::Tweens().DelayedCall(seconds, std::move(action)).SetLink(*this);
}

void AdsManager::BlockControl() {
  Show(panelBlockControl, true);
  if (panelBlockControl) panelBlockControl->SetAsLastSibling();
  const engine::Weak<AdsManager> self(this);
  AfterDelay(blockRelease_, kBlockSeconds, [self] {
    if (self) self->UnlockControl();
  });
}

// Has no timeout, so it holds until UnlockControl. A release left from BlockControl is killed
// first, or it would lift this block early.
void AdsManager::HardBlockControl() {
  if (blockRelease_) blockRelease_->Kill();
  Show(panelBlockControl, true);
  if (panelBlockControl) panelBlockControl->SetAsLastSibling();
}

// Timed releases end here too, so a BlockControl made during the internet wait or a pending review
// request also stops that routine.
void AdsManager::UnlockControl() {
  StopAdvertRoutines();
  if (blockRelease_) blockRelease_->Kill();
  Show(panelBlockControl, false);
}

// A stopped wait cannot lift its overlay any more, so it goes with it; capping stays paused,
// and the next automatic interstitial asks for internet again.
void AdsManager::StopAdvertRoutines() {
  if (waitInternet_) {
    // The id is zeroed as the routine is stopped, so 0 keeps meaning that none is running.
    StopRoutine(std::exchange(waitInternet_, 0));
    if (internetFade_) internetFade_->Kill();
    Show(panelCheckInternet, false);
  }
  if (rateApp_) StopRoutine(std::exchange(rateApp_, 0));
}

void AdsManager::SmoothInter(bool isReward) {
  const MaxManager* max = Max();
  // No cover goes up unless the matching kind of advert is ready to follow it.
  if (!max || !(isReward ? max->isRewardedVideoAvailable() : max->IsLoadInterstitial())) return;
  Show(panelSmoothInter, true);
  const engine::Weak<AdsManager> self(this);
  AfterDelay(smoothInterHide_, kSmoothInterSeconds, [self] {
    if (self) self->UnsmoothInter();
  });
}

// Checks the scene but not whether an advert is ready. Pass a real float: an int or double
// argument is ambiguous between this overload and the bool one.
void AdsManager::SmoothInter(float delay) {
  if (IsHomeScene()) return;
  Show(panelSmoothInter, true);
  const engine::Weak<AdsManager> self(this);
  AfterDelay(smoothInterHide_, delay, [self] {
    if (self) self->UnsmoothInter();
  });
}

void AdsManager::UnsmoothInter() {
  _timeWatchAdsInter = 0;
  HideSmoothInter();
}

void AdsManager::HideSmoothInter() {
  // Killing the pending timeout also keeps UnsmoothInter from zeroing the timer later.
  if (smoothInterHide_) smoothInterHide_->Kill();
  Show(panelSmoothInter, false);
}

void AdsManager::SmoothResume() {
  Show(smoothResume, true);
  const engine::Weak<engine::Node> cover = smoothResume;
  AfterDelay(smoothResumeHide_, kSmoothResumeSeconds, [cover] { Show(cover, false); });
}

void AdsManager::ShowAdsToast() {
  Show(adsToast, true);
  const engine::Weak<engine::Node> toast = adsToast;
  AfterDelay(toastHide_, kToastSeconds, [toast] { Show(toast, false); });
}

// ---- Waiting for internet ----

void AdsManager::ActiveWaitInternet() {
  engine::Log::Info("active wait internet");
  Show(panelCheckInternet, true);
  if (panelCheckInternetGroup) {
    engine::FadeGroup& group = *panelCheckInternetGroup;
    group.alpha = 0;
    // An earlier fade, perhaps one running towards 0, would otherwise write alpha at the same
    // time.
    if (internetFade_) internetFade_->Kill();
    internetFade_ = engine::Tweens()
                        .To(group, engine::property::kAlpha, [&group] { return group.alpha; },
                            [&group](float a) { group.alpha = a; }, 1, kInternetFadeSeconds)
                        .SetLink(*this);
  }
  if (waitInternet_) StopRoutine(waitInternet_);
  waitInternet_ = StartRoutine(WaitInternet());
}

engine::Routine AdsManager::WaitInternet() {
  while (true) {
    // Yielding before the first check lets ActiveWaitInternet store the routine's id before it is
    // cleared below.
    co_await engine::NextFrame();
    GameManager* gm = Game();
    if (gm && gm->IsInternet()) break;
    engine::Log::Info("Wait internet");
  }
  waitInternet_ = 0;
  if (internetFade_) internetFade_->Kill();
  Show(panelCheckInternet, false);
  // The timer was not reset, so an interstitial that was due is requested again by the next Update
  // that passes its checks.
  ResumeCapping();
}

void AdsManager::WaitInternetSuccess() {
  ResumeCapping();
  if (panelCheckInternetGroup) {
    engine::FadeGroup& group = *panelCheckInternetGroup;
    const engine::Weak<engine::Node> overlay = panelCheckInternet;
    // Stops a fade-in still running; the overlay is switched off only when the fade to 0
    // completes.
    if (internetFade_) internetFade_->Kill();
    internetFade_ = engine::Tweens()
                        .To(group, engine::property::kAlpha, [&group] { return group.alpha; },
                            [&group](float a) { group.alpha = a; }, 0, kInternetFadeSeconds)
                        .SetLink(*this)
                        .OnComplete([overlay] { Show(overlay, false); });
  } else {
    Show(panelCheckInternet, false);
  }
  if (MaxManager* max = Max()) max->LoadInterstitial();
}

// ---- The store's review ----

void AdsManager::ActiveRateApp() {
  if (canAds) return;
  engine::Log::Info("rate app");
  if (rateApp_) StopRoutine(rateApp_);
  rateApp_ = StartRoutine(RateApp());
}

// Any error ends the request quietly.
engine::Routine AdsManager::RateApp() {
  struct Answer {
    bool done = false, ok = false;
    engine::ReviewInfo info;
  };
  co_await engine::NextFrame();
  // Shared with the callback, because UnlockControl can stop this routine before the store
  // answers, and the late answer still needs somewhere to write.
  auto answer = std::make_shared<Answer>();
  engine::Review().RequestReviewFlow([answer](bool ok, const engine::ReviewInfo& info) {
    answer->done = true;
    answer->ok = ok;
    answer->info = info;
  });
  auto answered = engine::Until([answer] { return answer->done; });
  co_await answered;
  rateApp_ = 0;
  if (answer->ok) engine::Review().LaunchReviewFlow(answer->info, {});
}

// ---- App-open ----

void AdsManager::ShowAOA() { BlockControlAOA(kAppOpenBlockSeconds); }

// Uses the same slot as BlockControl, so a BlockControl, HardBlockControl or UnlockControl in the
// meantime cancels this release together with its DropAOA call.
void AdsManager::BlockControlAOA(float time) {
  Show(panelBlockControl, true);
  const engine::Weak<AdsManager> self(this);
  AfterDelay(blockRelease_, time, [self] {
    if (!self) return;
    self->UnlockControl();
    self->DropAOA();
  });
}

void AdsManager::DropAOA() {
  if (AppOpenAdsManager::Exists()) AppOpenAdsManager::instance->DropShowAOA();
}

namespace ads {

void ShowInterstitial(const std::string& placement, std::function<void()> onFinish) {
  if (AdsManager::Exists()) return AdsManager::instance->ShowInterstitial(placement, std::move(onFinish));
  Run(onFinish);
}

void ForceShowInterstitial(const std::string& placement, std::function<void()> onFinish) {
  if (AdsManager::Exists()) return AdsManager::instance->ForceShowInterstitial(placement, std::move(onFinish));
  Run(onFinish);
}

void ShowRewardedAd(const std::string& placement, std::function<void()> onFinish, std::function<void()> onFail) {
  if (AdsManager::Exists()) return AdsManager::instance->ShowRewardedAd(placement, std::move(onFinish), std::move(onFail));
  // Without an orchestrator no reward was earned, so onFinish is left uncalled.
  Run(onFail);
}

}  // namespace ads
