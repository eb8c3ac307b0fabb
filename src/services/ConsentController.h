#pragma once
// The privacy-consent controllers' shared behaviour (IronRuler and CDPR_CCPA differ only in
// their stored key, their policy page and how they start). On start the controller asks the
// player's region, waits for the answer at most 3 seconds, stores "IsCalifornia", and, unless
// its key says the player has answered before, shows the CCPA panel in California and the
// GDPR panel everywhere else. The answer is stored under its key (1 agreed, 0 declined) and
// the panel is never shown again.
//
// `T` gives kStoredKey and kPolicyPath.
#include <string>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

template <class T>
class ConsentController : public engine::SceneSingleton<T> {
public:
  static constexpr float kWaitSeconds = 3;

  // ---- Scene references ----
  engine::Weak<engine::Node> GDPR, CCPA;
  engine::Weak<engine::Toggle> toggleAgeGDPR, toggleAgeCCPA;
  engine::Weak<engine::RectTransform> transContentGDPR, transContentCCPA;
  // ---- Settings ----
  std::string urlGeolocation;  // the service's "/json"; empty: no request, outside California
  std::string makerHost;       // the policy page's origin

  // ---- State ----
  engine::Weak<engine::Toggle> toggleAge;  // the age toggle of the panel in use
  bool isCalifornia = false;
  bool isDetectCountryDone = false;
  bool isComplete = false;
  bool isAgree = false;

  void Btn_Agree() { Answer(true); }
  void BtnNoThanks() { Answer(false); }
  void Btn_Ruler2();

protected:
  // The start-up of both controllers; `clearComplete` is CDPR_CCPA's extra first step.
  engine::Routine StartUp(bool clearComplete);
  engine::Routine DetectCountry();
  // The panel's look is set to where its content slides in from.
  void Show(engine::Node& panel, engine::RectTransform* content);

private:
  void Answer(bool agree);
  engine::Node* PanelRoot() const;
  bool waitTimedOut_ = false;
};
