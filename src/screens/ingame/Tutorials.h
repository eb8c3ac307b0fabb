#pragma once
// The tutorial steps on the in-game screen: the classic tutorial that points out one item
// and waits until it is found, the compass tutorial (an introduction that gives two compasses,
// a spotlight on the compass button, an arrow on the compass's target), the highlight
// tutorial with its free first use, and the screen's two halves the steps block or hide.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/FadeGroup.h"

class PointConfig;

class Tutorials : public engine::Component {
public:
  struct Refs {
    engine::Weak<engine::Node> panelTutClassic1, panelTutClassic, step1, step2, cutoutObj;
    engine::Weak<engine::Node> panelNewBooster, cutoutNewBooster, cutoutCompass, postCompassTut, uiTutArrow;
    engine::Weak<engine::Node> panelNewBooster_Highlight, cutoutNewBooster_Highlight, cutoutHighlight;
    engine::Weak<engine::Node> panelTutPair, panelTutTime;
    engine::Weak<engine::FadeGroup> cvTop, cvBot;  // the top and bottom halves of the screen
  };
  Refs refs;

  bool isActiveTutHighlight = false, isActiveTutCompass = false;
  engine::Weak<PointConfig> pointTut;  // the item the classic tutorial wants found

  // ---- Classic tutorial ----
  void ShowPanelTutClassic();
  void ActiveStep1ClassicTut();
  void ActiveStep2ClassicTut();
  void FinishTutClassic();

  // ---- Booster tutorials ----
  void ShowPanelNewBooster();
  void ActiveTutBooster();
  void ActiveTutBooster_Highlight();
  // The compass was pressed: the end of its tutorial's pointing step, when that is due.
  void OnCompassPressed(bool testGame);
  // The compass's countdown reached 0: its tutorial ends, when it runs or is still due.
  void OnCompassCountdownEnded();
  // The compass points at `world` this frame: the arrow follows while its tutorial runs.
  void OnCompassPointed(engine::Vec3 world);
  bool HighlightIntroductionOpen() const;
  void OpenHighlightIntroduction();
  void CloseHighlightIntroduction();
  // The introduction's own close: in the tutorial the spotlight comes back on the button.
  void CloseNewBoosterHighlight();
  void MoveTutArrow(engine::Vec3 world);
  void FinishTutBooster();
  void FinishTutBoosterHighlight();
  // Compass tutorial settled when the screen goes (scene change or quit).
  void SettleCompassTutorial(bool destroying);

  // ---- The screen's two halves ----
  void HideCanvasGroup();
  void ShowCanvanGroup();

private:
  // The compass introduction has shrunk away: two compasses, and the spotlight on the button.
  void PointAtCompass();
};
