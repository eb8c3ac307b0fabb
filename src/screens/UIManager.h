#pragma once
// The in-game screen's controller, and the one front that level play, the screens above it
// and the scene's buttons reach, as the scene's one instance. It keeps what belongs to the
// screen as a whole: its start and end, what it hears from level play and the progress
// store, the sliding bottom panel, the mask, the no-internet and first-drop popups, advert
// capping, the scene changes and the marker drop. The rest is its parts', components beside
// it on the screen's root (screens/ingame/): the top bar, the boosters, the found feedback,
// the level-end popups, the tutorials and the chests; its commands for them only pass the call on.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/Announce.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Button.h"
#include "records/ItemGroup.h"
#include "screens/PanelCappingAds.h"
#include "screens/ingame/Boosters.h"
#include "screens/ingame/Chests.h"
#include "screens/ingame/FoundFeedback.h"
#include "screens/ingame/LevelEndPopups.h"
#include "screens/ingame/TopBar.h"
#include "screens/ingame/Tutorials.h"

class UIQuickProgress;

class UIManager : public engine::SceneSingleton<UIManager> {
public:
  static constexpr float kBottomPanelSeconds = 0.8f;
  static constexpr float kShowBottomDelay = 0.5f;

  struct Refs {
    engine::Weak<engine::Node> screenRoot;  // the in-game screen itself: parent of marks and popups
    engine::Weak<engine::Node> panelBot, originPost, hiddenPost;
    engine::Weak<engine::Button> btHideBot;
    engine::Weak<UIQuickProgress> uiQuickProgress;  // takes the bottom strip's place while it is hidden
    engine::Weak<engine::Node> panelMask, panelNoInternet, specItemPopup;
    engine::Weak<engine::Node> specItemTarget;  // where dropped event items fly: the home button
    engine::Weak<PanelCappingAds> panelCappingAds;  // before a capping advert, under the test switch
    std::string uiEventDaily;  // optional daily-event panel template
    // Its parts, components on the same node.
    engine::Weak<TopBar> topBar;
    engine::Weak<Boosters> boosters;
    engine::Weak<FoundFeedback> foundFeedback;
    engine::Weak<LevelEndPopups> levelEnd;
    engine::Weak<Tutorials> tutorials;
    engine::Weak<Chests> chests;
  };
  Refs refs;

  bool botIsShow = true;
  std::shared_ptr<engine::AsyncOperation> asyncOperation;

  // The parts; null when the screen was built without one.
  TopBar* topBar() const { return refs.topBar.get(); }
  Boosters* boosters() const { return refs.boosters.get(); }
  FoundFeedback* foundFeedback() const { return refs.foundFeedback.get(); }
  LevelEndPopups* levelEnd() const { return refs.levelEnd.get(); }
  Tutorials* tutorials() const { return refs.tutorials.get(); }
  Chests* chests() const { return refs.chests.get(); }

  // The node marks and template popups are placed under.
  engine::Node& ScreenNode() { return refs.screenRoot ? *refs.screenRoot : node(); }

  // ---- Lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // ---- The screen's own ----
  void ShowPopupNoInternet();
  // The seasonal event's first-drop popup; `onClosed` runs when the player closes it.
  void OpenSpecialItemPopUp(std::function<void()> onClosed);
  void CloseSpecialItemPopUp();
  void HidePanelMask();
  // Advert capping around the screen's popups. They touch only the advert manager, so the
  // parts call them without the screen at hand.
  static void PauseCappingAds();
  static void ResumeCappingAds();
  void Reload();
  void LoadHomeScene();
  void SpawnItem();
  void ClickButtonBot();

  // ---- Top bar ----
  void UpdateUIPanelProgress() { if (TopBar* p = topBar()) p->UpdateUIPanelProgress(); }

  // ---- Boosters ----
  void UpdateBoosterText() { if (Boosters* p = boosters()) p->UpdateBoosterText(); }
  void CheckTimeHighlight() { if (Boosters* p = boosters()) p->CheckTimeHighlight(); }
  void Hint() { if (Boosters* p = boosters()) p->Hint(); }
  void CompassActive() { if (Boosters* p = boosters()) p->CompassActive(); }
  void BtnHighlightActive() { if (Boosters* p = boosters()) p->BtnHighlightActive(); }
  void ButtonOfferBoosterFreeAds() { if (Boosters* p = boosters()) p->ButtonOfferBoosterFreeAds(); }
  void HidePanelIAPBooster() { if (Boosters* p = boosters()) p->HidePanelIAPBooster(); }
  void CloseOfferBooster() { if (Boosters* p = boosters()) p->CloseOfferBooster(); }
  void PauseSpecialTime() { if (Boosters* p = boosters()) p->PauseSpecialTime(); }

  // ---- Found feedback ----
  void Spawn(engine::Vec2 screen, ItemGroup kind) { if (FoundFeedback* p = foundFeedback()) p->Spawn(screen, kind); }
  void HideObjSpawn() { if (FoundFeedback* p = foundFeedback()) p->HideObjSpawn(); }
  void OnWrongClick(engine::Vec2 screen) { if (FoundFeedback* p = foundFeedback()) p->OnWrongClick(screen); }
  void SpawnToast(engine::Node& parent, engine::Node& post) {
    if (FoundFeedback* p = foundFeedback()) p->SpawnToast(parent, post);
  }

  // ---- Level end ----
  void ShowPopupWin() { if (LevelEndPopups* p = levelEnd()) p->ShowPopupWin(); }
  void RetryOnWin() { if (LevelEndPopups* p = levelEnd()) p->RetryOnWin(); }
  void ReplayOnWin() { if (LevelEndPopups* p = levelEnd()) p->ReplayOnWin(); }
  void ShowPanelWinClassicLevel1() { if (LevelEndPopups* p = levelEnd()) p->ShowPanelWinClassicLevel1(); }
  void ShowPanelWinClassicLevel2() { if (LevelEndPopups* p = levelEnd()) p->ShowPanelWinClassicLevel2(); }
  void NextLevelClassic() { if (LevelEndPopups* p = levelEnd()) p->NextLevelClassic(); }
  void ChangeToTimeMode() { if (LevelEndPopups* p = levelEnd()) p->ChangeToTimeMode(); }
  void ChangeToPairMode() { if (LevelEndPopups* p = levelEnd()) p->ChangeToPairMode(); }
  void ShowHomeSpecial() { if (LevelEndPopups* p = levelEnd()) p->ShowHomeSpecial(); }
  void ShowHomeDark() { if (LevelEndPopups* p = levelEnd()) p->ShowHomeDark(); }
  void ShowPopupTime() { if (LevelEndPopups* p = levelEnd()) p->ShowPopupTime(); }
  void ReplayWinTimeMode() { if (LevelEndPopups* p = levelEnd()) p->ReplayWinTimeMode(); }
  void ButtonPairOnWinTimeMode() { if (LevelEndPopups* p = levelEnd()) p->ButtonPairOnWinTimeMode(); }
  void ButtonHomeOnWinTimeMode() { if (LevelEndPopups* p = levelEnd()) p->ButtonHomeOnWinTimeMode(); }
  void OnWinPairMode() { if (LevelEndPopups* p = levelEnd()) p->OnWinPairMode(); }
  void ShowPopupPairWin() { if (LevelEndPopups* p = levelEnd()) p->ShowPopupPairWin(); }
  void NextLeveWinPairMode() { if (LevelEndPopups* p = levelEnd()) p->NextLeveWinPairMode(); }
  void ButtonTimeOnWinPairMode() { if (LevelEndPopups* p = levelEnd()) p->ButtonTimeOnWinPairMode(); }
  void ButtonHomeOnWinPairMode() { if (LevelEndPopups* p = levelEnd()) p->ButtonHomeOnWinPairMode(); }
  void ShowPopupWinSpecial() { if (LevelEndPopups* p = levelEnd()) p->ShowPopupWinSpecial(); }
  void ShowPopupWinDailyEvent() { if (LevelEndPopups* p = levelEnd()) p->ShowPopupWinDailyEvent(); }
  void ShowPopupTimeLost() { if (LevelEndPopups* p = levelEnd()) p->ShowPopupTimeLost(); }
  void ActiveAddTimeBooster() { if (LevelEndPopups* p = levelEnd()) p->ActiveAddTimeBooster(); }
  void ButtonMissout() { if (LevelEndPopups* p = levelEnd()) p->ButtonMissout(); }
  void HidePopupTimeLost() { if (LevelEndPopups* p = levelEnd()) p->HidePopupTimeLost(); }
  void UpdatePanelTimeLost() { if (LevelEndPopups* p = levelEnd()) p->UpdatePanelTimeLost(); }
  void OnButtonHome() { if (LevelEndPopups* p = levelEnd()) p->OnButtonHome(); }
  void ShowpopupTutSpecial() { if (LevelEndPopups* p = levelEnd()) p->ShowpopupTutSpecial(); }
  void ShowPanelNewArea(const std::string& picture, std::function<void()> action) {
    if (LevelEndPopups* p = levelEnd()) p->ShowPanelNewArea(picture, std::move(action));
  }
  void HidePanelNewArea() { if (LevelEndPopups* p = levelEnd()) p->HidePanelNewArea(); }

  // ---- Chests ----
  void SetupButtonChest(const ChestInfo& info) { if (Chests* p = chests()) p->SetupButtonChest(info); }
  void UpdateButtonChest() { if (Chests* p = chests()) p->UpdateButtonChest(); }
  void HideButtonChest() { if (Chests* p = chests()) p->HideButtonChest(); }
  void OpenPanelChest() { if (Chests* p = chests()) p->OpenPanelChest(); }
  void OpenChest() { if (Chests* p = chests()) p->OpenChest(); }
  void OpenChestx2() { if (Chests* p = chests()) p->OpenChestx2(); }

  // ---- Tutorials ----
  void ShowPanelTutClassic() { if (Tutorials* p = tutorials()) p->ShowPanelTutClassic(); }
  void ActiveStep1ClassicTut() { if (Tutorials* p = tutorials()) p->ActiveStep1ClassicTut(); }
  void ActiveStep2ClassicTut() { if (Tutorials* p = tutorials()) p->ActiveStep2ClassicTut(); }
  void FinishTutClassic() { if (Tutorials* p = tutorials()) p->FinishTutClassic(); }
  void ShowPanelNewBooster() { if (Tutorials* p = tutorials()) p->ShowPanelNewBooster(); }
  void ActiveTutBooster() { if (Tutorials* p = tutorials()) p->ActiveTutBooster(); }
  void ActiveTutBooster_Highlight() { if (Tutorials* p = tutorials()) p->ActiveTutBooster_Highlight(); }
  void MoveTutArrow(engine::Vec3 world) { if (Tutorials* p = tutorials()) p->MoveTutArrow(world); }
  void FinishTutBooster() { if (Tutorials* p = tutorials()) p->FinishTutBooster(); }
  void FinishTutBoosterHighlight() { if (Tutorials* p = tutorials()) p->FinishTutBoosterHighlight(); }
  void CloseNewBoosterHighlight() { if (Tutorials* p = tutorials()) p->CloseNewBoosterHighlight(); }
  void HideCanvasGroup() { if (Tutorials* p = tutorials()) p->HideCanvasGroup(); }
  void ShowCanvanGroup() { if (Tutorials* p = tutorials()) p->ShowCanvanGroup(); }

private:
  engine::Listening listening_;
  std::function<void()> specItemClosed_;  // the first-drop popup's closing action
  engine::Routine PreloadHome();
  void MoveBottomPanel(bool show);
};

// The scene's in-game screen, as its parts reach it and through it one another; null when
// the scene has none.
inline UIManager* Ui() { return UIManager::Exists() ? UIManager::instance.get() : nullptr; }
