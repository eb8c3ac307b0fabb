#pragma once
// The in-game screen's controller: the map name, booster counts and buttons, the found
// popup, wrong mark and toast, the progress bar, the sliding bottom panel and the small
// popups (UIManager.cpp); the level-end popups and the mode switches (UIManagerLevelEnd.cpp);
// the tutorial steps (UIManagerTutorial.cpp). It listens to what level play and the
// progress store announce; screens above it reach it as the scene's one instance.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Announce.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneSingleton.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/Booster.h"
#include "records/GameMode.h"
#include "records/ItemGroup.h"
#include "records/LevelMapData.h"

class ItemFoundPopup;
class PanelNewArea;
class PanelProgress;
class PointConfig;
class UIQuickProgress;

class UIManager : public engine::SceneSingleton<UIManager> {
public:
  static constexpr float kBottomPanelSeconds = 0.8f;
  static constexpr float kShowBottomDelay = 0.5f;
  static constexpr float kToastSeconds = 1;

  // ---- State ----
  int32_t compassCount = 0, hintCount = 0, hourCount = 0;
  Booster boosterOffer = Booster::NONE;
  bool botIsShow = true;
  bool isShowingSpawn = false;
  float alpha = 1.5f;  // the found popup's lift above the tap, in the popup layer's units
  float highlightTime = 3;
  int32_t amountHighlight = 5;
  int32_t secondCooldownHighlight = 300;
  int32_t zoomOutHighlight = 20;
  int32_t timeCooldown = 0;
  bool isActiveTutHighlight = false, isActiveTutCompass = false;
  std::shared_ptr<engine::AsyncOperation> asyncOperation;

  // ---- Scene references: the in-game screen ----
  engine::Weak<engine::Text> txtCompassCount, txtHintCount, txtHourCount;
  engine::Weak<engine::Button> btHint, btCompass, btHighlight, btHideBot;
  engine::Weak<engine::Node> btCompasCd;  // the compass countdown (boosters)
  engine::Weak<engine::Node> objHighlightAds;
  engine::Weak<engine::Text> txtMapName, textProgressMap;
  engine::Weak<PanelProgress> panelProgress;
  engine::Weak<engine::Node> objSpawn;
  engine::Weak<engine::Node> panelBot, originPost, hiddenPost;
  engine::Weak<engine::Node> panelMask, panelNoInternet;
  engine::Weak<engine::FadeGroup> panelIAPBooster;
  engine::Weak<engine::Node> panelOfferHour, panelOfferCompass, panelOfferMagnify;
  engine::Weak<engine::Node> specItemPopup;
  engine::Weak<engine::Node> btChest;
  std::string uiEventDaily;  // optional daily-event panel template
  engine::Weak<engine::Node> screenRoot;  // the in-game screen itself: parent of marks and popups
  // The booster offer panel's picture, title and description slots.
  std::vector<engine::Weak<engine::Image>> imgBoosterOffers;
  std::vector<engine::Weak<engine::Text>> txtBoosterOffersTitle, txtBoosterOffersDESC;
  engine::Weak<UIQuickProgress> uiQuickProgress;  // stands in for the bottom strip while it is hidden

  // ---- Scene references: level end ----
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
  engine::Weak<engine::Image> imtImagePopupTimeLost;
  engine::Weak<PanelNewArea> panelNewArea;

  // ---- Scene references: tutorials ----
  engine::Weak<engine::Node> panelTutClassic1, panelTutClassic, step1, step2, cutoutObj;
  engine::Weak<engine::Node> panelNewBooster, cutoutNewBooster, cutoutCompass, postCompassTut, uiTutArrow;
  engine::Weak<engine::Node> panelNewBooster_Highlight, cutoutNewBooster_Highlight, cutoutHighlight;
  engine::Weak<engine::Node> panelTutPair, panelTutTime;
  engine::Weak<engine::FadeGroup> cvTop, cvBot;
  engine::Weak<PointConfig> pointTut;

  // ---- Lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // ---- Play (UIManager.cpp) ----
  void Spawn(engine::Vec2 screen, ItemGroup kind);
  void HideObjSpawn();
  void OnWrongClick(engine::Vec2 screen);
  void UpdateUIPanelProgress();
  void UpdateBoosterText();
  void CheckTimeHighlight();
  void ShowPopupNoInternet();
  // The seasonal event's first-drop popup; `onClosed` runs when the player closes it.
  void OpenSpecialItemPopUp(std::function<void()> onClosed);
  void CloseSpecialItemPopUp();
  void SpawnToast(engine::Node& parent, engine::Node& post);
  void PauseCappingAds();
  void ResumeCappingAds();
  void Reload();
  void LoadHomeScene();
  void SetMapName();
  // The booster offer panel, opened for an empty booster while online.
  void ShowPanelIAPBooster(Booster booster);
  // Scene bindings.
  void Hint();
  void CompassActive();
  void BtnHighlightActive();
  void ButtonOfferBoosterFreeAds();
  void HidePanelIAPBooster();
  void CloseOfferBooster();
  void PauseSpecialTime();
  void HidePanelMask();
  void SpawnItem();
  void ClickButtonBot();

  // ---- Level end (UIManagerLevelEnd.cpp) ----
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
  void OnButtonHome();
  void ShowpopupTutSpecial();
  void ShowPanelNewArea(const std::string& picture, std::function<void()> action);
  void HidePanelNewArea();

  // ---- Tutorials (UIManagerTutorial.cpp) ----
  void ShowPanelTutClassic();
  void ActiveStep1ClassicTut();
  void ActiveStep2ClassicTut();
  void FinishTutClassic();
  void ShowPanelNewBooster();
  void ActiveTutBooster();
  void ActiveTutBooster_Highlight();
  void MoveTutArrow(engine::Vec3 world);
  void FinishTutBooster();
  void FinishTutBoosterHighlight();
  void HideCanvasGroup();
  void ShowCanvanGroup();

private:
  engine::Weak<ItemFoundPopup> popup_;
  engine::Routine HighlightCountdown();
  engine::Routine ResumeCappingLater();
  engine::Routine PreloadHome();
  engine::RoutineId countdown_ = 0;
  engine::Weak<engine::Tween> offerRestore_;  // the offer panel's pending deactivation
  std::function<void()> specItemClosed_;      // the first-drop popup's closing action
  engine::Listening listening_;
  Booster offered_ = Booster::NONE;  // what the open offer panel grants (boosterOffer resets at every refresh)
  void MoveBottomPanel(bool show);
  void ResumeLevelTimers();
  void GrantOfferBooster(Booster booster);
  void PunchHourDisplay();
  void ShowLevelEnd(GameMode mode, bool firstWin);
  bool HasInternet() const;
  void ExtendLevelTimer(int32_t seconds, bool boosted);
  // The compass countdown starts counting down from `seconds` here.
  void StartCompassCountdown(float seconds);
  // Compass tutorial settled when the screen goes (scene change or quit).
  void SettleCompassTutorial(bool destroying);
};
