/*
 * Runs a consent screen from region lookup to stored answer, for two controllers that differ in
 * their storage key and policy path. StartUp launches DetectCountry, waits for it up to a
 * deadline, then either restores a stored answer or shows the CCPA or GDPR panel. Answer ends the
 * panel's turn by storing the choice. The two routines meet in isDetectCountryDone, and isComplete
 * tells that an answer is in place.
 */
#include "services/ConsentController.h"

#include <type_traits>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/OpenUrl.h"
#include "platform/Tween.h"
#include "platform/ui/UiTweens.h"
#include "services/CDPR_CCPA.h"
#include "services/IronRuler.h"
#include "services/RegionDetection.h"

namespace {

constexpr engine::Vec2 kContentAway{0, -1000};
constexpr float kSlideSeconds = 0.35f;
constexpr const char* kIsCaliforniaKey = "IsCalifornia";

}  // namespace

// The panels' root is the node's first child; without children this is null, so callers test it.
template <class T>
engine::Node* ConsentController<T>::PanelRoot() const {
  const auto& children = this->node().children();
  return children.empty() ? nullptr : children.front().get();
}

template <class T>
void ConsentController<T>::Answer(bool agree) {
  isAgree = agree;
  engine::Prefs().SetInt(T::kStoredKey, agree ? 1 : 0);
  // Raised after the choice is set and stored, so whoever sees it finds the answer ready.
  isComplete = true;
  if (engine::Node* root = PanelRoot()) root->SetActive(false);
}

template <class T>
void ConsentController<T>::Btn_Ruler2() {
  if (!makerHost.empty()) engine::OpenUrl(makerHost + T::kPolicyPath);
}

template <class T>
void ConsentController<T>::Show(engine::Node& panel, engine::RectTransform* content) {
  // StartUp and Answer switch the root off, so it has to come back on for the panel to appear.
  if (engine::Node* root = PanelRoot()) root->SetActive(true);
  panel.SetActive(true);
  if (content) engine::AnchorMove(*content, {0, 0}, kSlideSeconds).SetEase(engine::Ease::OutBack);
}

// Every path ends by raising isDetectCountryDone, failures included, or StartUp would sit out its
// whole wait.
template <class T>
engine::Routine ConsentController<T>::DetectCountry() {
  const bool isIronRuler = std::is_same_v<T, IronRuler>;
  if (urlGeolocation.empty()) {
    isCalifornia = false;
    isDetectCountryDone = true;
    co_return;
  }
  auto transfer = region_detection::Send(urlGeolocation);
  auto arrived = engine::Arrived(transfer);
  co_await arrived;
  const region_detection::Outcome outcome = region_detection::Read(transfer->response());
  if (!outcome.ok) {
    engine::Log::Error(outcome.error);
    // A failed lookup counts as outside California, which leads to the GDPR panel.
    isCalifornia = false;
  } else {
    isCalifornia = outcome.isCalifornia;
    if (isIronRuler) engine::Log::Info("Country: " + outcome.country.country);
  }
  isDetectCountryDone = true;
}

template <class T>
engine::Routine ConsentController<T>::StartUp(bool clearComplete) {
  // Without clearComplete, an earlier isComplete stays visible during the wait and is reset only
  // after it.
  if (clearComplete) isComplete = false;
  isDetectCountryDone = false;
  waitTimedOut_ = false;
  if (transContentGDPR) transContentGDPR->anchoredPosition = kContentAway;
  if (transContentCCPA) transContentCCPA->anchoredPosition = kContentAway;

  // The request goes on by itself: a late answer still updates what is known.
  this->StartRoutine(DetectCountry());
  const double deadline = engine::Time().realtimeSinceStartup() + kWaitSeconds;
  co_await engine::Until([this, deadline] {
    // Tested before the deadline, so an answer found at the last check is not logged as a timeout.
    if (isDetectCountryDone) return true;
    if (engine::Time().realtimeSinceStartup() < deadline) return false;
    waitTimedOut_ = true;
    return true;
  });
  if (waitTimedOut_) engine::Log::Info("Detech location lau qua");

  engine::Prefs().SetInt(kIsCaliforniaKey, isCalifornia ? 1 : 0);
  toggleAge = isCalifornia ? toggleAgeCCPA : toggleAgeGDPR;
  isComplete = false;
  // Any stored answer skips the panels, a refusal too: 0 restores isAgree as false and still
  // completes.
  if (engine::Prefs().HasKey(T::kStoredKey)) {
    isAgree = engine::Prefs().GetInt(T::kStoredKey, 0) == 1;
    if (GDPR) GDPR->SetActive(false);
    if (CCPA) CCPA->SetActive(false);
    if (engine::Node* root = PanelRoot()) root->SetActive(false);
    isComplete = true;
    co_return;
  }
  if (isCalifornia) {
    if (GDPR) GDPR->SetActive(false);
    if (CCPA) Show(*CCPA, transContentCCPA.get());
  } else {
    if (CCPA) CCPA->SetActive(false);
    if (GDPR) Show(*GDPR, transContentGDPR.get());
  }
}

// The template bodies live in this source file, so each controller type needs its own
// instantiation here to link.
template class ConsentController<IronRuler>;
template class ConsentController<CDPR_CCPA>;
