#pragma once
// The booster buttons of the in-game screen and the booster offer: the hint, compass and
// highlight buttons with their counts, the compass countdown cover, the highlight's
// cooldown, the offer panel with its free-with-an-advert reward flight, and the extra-time
// display a granted HOUR booster refreshes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/HighlightSettings.h"
#include "records/Booster.h"
#include "screens/ingame/HintLadder.h"

class Boosters : public engine::Component {
public:
  struct Refs {
    engine::Weak<engine::Text> txtCompassCount, txtHintCount;
    engine::Weak<engine::Button> btHint, btCompass, btHighlight;
    engine::Weak<engine::Node> btCompasCd;       // the compass countdown cover
    engine::Weak<engine::Text> txtCountDown;     // its seconds
    engine::Weak<engine::Node> objHighlightAds;  // the advert badge on the highlight button
    engine::Weak<engine::FadeGroup> panelIAPBooster;
    engine::Weak<engine::Node> panelOfferHour, panelOfferCompass, panelOfferMagnify;
    // The offer panel's picture, title and description slots.
    std::vector<engine::Weak<engine::Image>> imgBoosterOffers;
    std::vector<engine::Weak<engine::Text>> txtBoosterOffersTitle, txtBoosterOffersDESC;
    engine::Weak<HintLadder> hintLadder;  // takes the hint button's presses after a long search
  };
  Refs refs;

  // ---- State ----
  int32_t compassCount = 0, hintCount = 0, hourCount = 0;
  Booster boosterOffer = Booster::NONE;
  float highlightTime = 3;
  int32_t amountHighlight = 5;
  int32_t secondCooldownHighlight = 300;
  int32_t zoomOutHighlight = 20;
  std::string effectHighlight;  // the mark's picture
  int32_t timeCooldown = 0;

  // At the screen's start, each at its own step.
  void StoreMissingCounts();
  void HideCompassUntilIntroduced();

  void UpdateBoosterText();
  void CheckTimeHighlight();
  // The booster offer panel, opened for an empty booster while online.
  void ShowPanelIAPBooster(Booster booster);

  // Scene bindings, through the screen.
  void Hint();
  void CompassActive();
  void BtnHighlightActive();
  void ButtonOfferBoosterFreeAds();
  void HidePanelIAPBooster();
  void CloseOfferBooster();
  void PauseSpecialTime();

private:
  engine::RoutineId countdown_ = 0;
  engine::Weak<engine::Tween> offerRestore_;  // the offer panel's pending deactivation
  Booster offered_ = Booster::NONE;  // what the open offer panel grants (boosterOffer resets at every refresh)
  engine::Routine HighlightCountdown();
  engine::Routine ResumeCappingLater();
  void ResumeLevelTimers();
  void GrantOfferBooster(Booster booster);
  void PunchHourDisplay();
  // The countdown label: the whole seconds left, then the end of the compass tutorial.
  engine::Routine CompassCountDown(int32_t seconds);
  HighlightSettings Highlight() const;

  engine::RoutineId compassCountdown_ = 0;
};
