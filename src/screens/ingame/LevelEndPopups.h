#pragma once
// The in-game screen's level-end popups and where their buttons lead: the win popup and
// panels of every mode, the time-lost popup with its extra-time booster, the new-area
// panel, the home button's confirmation and the special-map introduction.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/GameMode.h"

class PanelNewArea;

class LevelEndPopups : public engine::Component {
public:
  struct Refs {
    engine::Weak<engine::Node> popupWin;
    engine::Weak<engine::Image> imgNextWorld;
    engine::Weak<engine::Text> txtMapNameMap2;
    engine::Weak<engine::Node> panelWinClassicLv1, panelWinClassicLv2;
    std::vector<engine::Weak<engine::Text>> txtTextLevelPanelWinClassic;
    engine::Weak<engine::Node> transToastWinclassic;
    engine::Weak<engine::Node> popupTime;
    engine::Weak<engine::Text> txtLevelTimeComplete;
    engine::Weak<engine::Node> popupPairWin;
    engine::Weak<engine::Node> popupTimeLost;
    engine::Weak<engine::Text> txtTittlePopupTimeLost, txtAddTimeBooster;
    engine::Weak<engine::Text> txtHourCount;  // the extra-time count, on the add-time button
    engine::Weak<engine::Image> imtImagePopupTimeLost;
    engine::Weak<PanelNewArea> panelNewArea;
  };
  Refs refs;

  // The popup of the mode that was won.
  void ShowLevelEnd(GameMode mode, bool firstWin);

  void ShowPopupWin();
  void RetryOnWin();
  void ReplayOnWin();
  void ShowPanelWinClassicLevel1();
  void ShowPanelWinClassicLevel2();
  void NextLevelClassic();
  void ChangeToTimeMode();
  void ChangeToPairMode();
  void ShowHomeSpecial();
  void ShowHomeDark();
  void ShowPopupTime();
  void ReplayWinTimeMode();
  void ButtonPairOnWinTimeMode();
  void ButtonHomeOnWinTimeMode();
  void OnWinPairMode();
  void ShowPopupPairWin();
  void NextLeveWinPairMode();
  void ButtonTimeOnWinPairMode();
  void ButtonHomeOnWinPairMode();
  void ShowPopupWinSpecial();
  void ShowPopupWinDailyEvent();
  void ShowPopupTimeLost();
  void ActiveAddTimeBooster();
  void ButtonMissout();
  void HidePopupTimeLost();
  void UpdatePanelTimeLost();
  // The extra-time count the time-lost popup shows.
  void ShowHourCount(int32_t count);
  void OnButtonHome();
  void ShowpopupTutSpecial();
  void ShowPanelNewArea(const std::string& picture, std::function<void()> action);
  void HidePanelNewArea();

private:
  void ToastNoSuchMode();
};
