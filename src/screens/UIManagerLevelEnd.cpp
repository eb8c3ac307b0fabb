// The level-end popups and where their buttons lead: the next level number, the next
// map, the same map in another mode, or home with the right list or panel open.
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "play/CoreGameManager.h"
#include "play/PanelTime.h"
#include "screens/PanelNewArea.h"
#include "screens/PopupBase.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "services/FirebaseManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

bool IsSpecialOrDark(GameMode mode) { return mode == GameMode::SPECIAL || mode == GameMode::DARK; }

// Empty both when there is no game manager and when it has no current level, so callers need only
// one check.
std::optional<LevelMapData> CurrentEntry() {
  return GameManager::Exists() ? GameManager::instance->CurrentLevel() : std::nullopt;
}

// Callers that choose what home opens with write `modeShow` or `UIHomeIndex` before this call, so
// the value is in place when the home scene starts.
void LoadHomeByIndex() { engine::Scenes().LoadScene(MyConst::SCENE_HOME); }

// A quick tap that went down just before the popup must not land as a wrong tap later.
void ClearPendingWrongTap() {
  if (CoreGameManager* core = Core()) core->isWrongClick = false;
}

// What a level end clears from the stored progress, so the next play of the map starts
// fresh; the time clear also drops the remaining seconds.
void ClearLevelKeys(bool withTime) {
  // Done before the entry check, so the pending tap is dropped even when no level is found.
  ClearPendingWrongTap();
  const std::optional<LevelMapData> entry = CurrentEntry();
  if (!entry) {
    engine::Log::Error("UIManager: no level is being played; no progress is cleared");
    return;
  }
  const std::string& m = entry->lvName;
  const std::string x = ToString(Mode());
  engine::KeyValueStore& prefs = engine::Prefs();
  // For a map named "Park" this removes the keys built from "Park" alone and those built from
  // "Park" plus the current mode. Keys that carry another mode's name stay, so the clear has to
  // run while `Mode()` is still the mode that was played.
  prefs.DeleteKey(m + MyConst::LEVEL_PROGRESS);
  prefs.DeleteKey(m + x + MyConst::LEVEL_PROGRESS);
  prefs.DeleteKey(m);
  if (withTime) prefs.DeleteKey(MyConst::KEY_REMAIN_TIME + m);
  prefs.DeleteKey(m + x);
}
void TimeClear() { ClearLevelKeys(true); }
void PairClear() { ClearLevelKeys(false); }

// One level number up, at most the last; taken back when the catalogue of that level
// number has no entry for the map, so the reload plays the highest one that exists.
void StepLevelNumber() {
  GameManager* gm = Game();
  // With a maximum of 3, a level number of 2 goes on to 3, while 3 returns here and is played
  // again.
  if (!gm || gm->lvMapComplete > CoreGameManager::kMaxLevelNumber - 1) return;
  ++gm->lvMapComplete;
  if (!gm->ValidLevelData(gm->currentMode, gm->lvMapComplete, gm->currentLevel)) --gm->lvMapComplete;
}

// Returns a reference, either to one of the static titles or to `otherwise` itself, so the
// caller's string must outlive the use of the result. Types without a title of their own get
// `otherwise` back.
const std::string& TimeTitle(SpecialType type, const std::string& otherwise) {
  static const std::string bendy = "Bendy Hunt", thief = "Thief Hunt", balloon = "Balloon Pop";
  switch (type) {
    case SpecialType::BENDY: return bendy;
    case SpecialType::THIEF: return thief;
    case SpecialType::BALLOON: return balloon;
    default: return otherwise;
  }
}

// "LEVEL 2 COMPLETE" on every label of the classic win panels.
void ShowLevelCompleteLabels(const std::vector<engine::Weak<engine::Text>>& labels) {
  const int32_t level = Game() ? Game()->lvMapComplete : 1;
  for (const auto& label : labels) SetText(label, "LEVEL " + std::to_string(level) + " COMPLETE");
}

}  // namespace

// ---- What level play announces ----

void UIManager::ShowLevelEnd(GameMode mode, bool firstWin) {
  // `firstWin` matters only for CLASSIC, where it chooses between the next-map popup and the level
  // panel. A mode without a case shows nothing.
  switch (mode) {
    case GameMode::CLASSIC:
      if (firstWin) {
        ShowPopupWin();
      } else {
        ShowPanelWinClassicLevel1();
      }
      break;
    case GameMode::PAIR:
      // Pair progress is cleared as soon as the win is shown, so the map starts fresh even if the
      // player leaves without pressing a button. A TIME win is cleared only by the popup's
      // buttons.
      OnWinPairMode();
      ShowPopupPairWin();
      break;
    case GameMode::TIME: ShowPopupTime(); break;
    case GameMode::SPECIAL:
    case GameMode::DARK:
    case GameMode::DAILY: ShowPopupWinSpecial(); break;
    case GameMode::EVENT_DAILY: ShowPopupWinDailyEvent(); break;
    default: break;
  }
}

// The extra seconds of an HOUR booster; `boosted` marks the countdown as extended by one.
void UIManager::ExtendLevelTimer(int32_t seconds, bool boosted) {
  // A scene without a countdown panel has nothing to extend.
  if (!PanelTime::Exists()) return;
  if (boosted) PanelTime::instance->UseBoosterTime();
  PanelTime::instance->AddTime(seconds);
}

// ---- Classic win ----

void UIManager::ShowPopupWin() {
  PauseCappingAds();
  if (GameManager* gm = Game()) {
    // On the last map there is nothing to announce, so only the picture changes and the name label
    // keeps its text. If the game manager finds no next map, both stay as the scene set them.
    if (gm->isMaxLevel()) {
      if (imgNextWorld && Config()) imgNextWorld->SetPicture(Config()->sprComingSoon);
    } else if (const auto next = gm->GetNextLevelMapData()) {
      if (imgNextWorld) imgNextWorld->SetPicture(next->lvSprite);
      SetText(txtMapNameMap2, next->lvName);
    }
  }
  SetActive(popupWin, true);
}

// Moves on rather than repeating the map: the scene is reloaded only when `NextLevel` succeeds.
// When it fails, or without a game manager, the player goes home.
void UIManager::RetryOnWin() {
  PlayClick();
  ClearPendingWrongTap();
  GameManager* gm = Game();
  if (gm && gm->NextLevel()) {
    Reload();
  } else {
    LoadHomeByIndex();
  }
}

// Changes neither the level number nor the stored keys before the reload, unlike the time and pair
// buttons.
void UIManager::ReplayOnWin() { Reload(); }

void UIManager::ShowPanelWinClassicLevel1() {
  PauseCappingAds();
  SetActive(panelWinClassicLv1, true);
  ShowLevelCompleteLabels(txtTextLevelPanelWinClassic);
}

// Fills the same label list as the first panel, so that list has to hold the labels of both.
void UIManager::ShowPanelWinClassicLevel2() {
  PauseCappingAds();
  SetActive(panelWinClassicLv2, true);
  ShowLevelCompleteLabels(txtTextLevelPanelWinClassic);
}

void UIManager::NextLevelClassic() {
  PlayClick();
  // The number must rise before the reload, which plays whatever the game manager then holds. No
  // stored progress is cleared on this path.
  StepLevelNumber();
  Reload();
}

void UIManager::ChangeToTimeMode() {
  GameManager* gm = Game();
  if (!gm) return;
  // On success the game manager already holds the new mode and the game scene is loaded again for
  // the same map.
  if (gm->SetupTimeModeCurrentMap()) {
    engine::Scenes().LoadScene(MyConst::SCENE_GAME);
    return;
  }
  // The player stays on the classic win panel, so the mode goes back to CLASSIC whatever the
  // failed setup left in it; the toast then answers the press.
  gm->currentMode = GameMode::CLASSIC;
  if (panelWinClassicLv1 && transToastWinclassic) SpawnToast(*panelWinClassicLv1, *transToastWinclassic);
}

void UIManager::ChangeToPairMode() {
  GameManager* gm = Game();
  if (!gm) return;
  if (gm->SetupPairModeCurrentMap()) {
    engine::Scenes().LoadScene(MyConst::SCENE_GAME);
    return;
  }
  // As in `ChangeToTimeMode`, a failed setup must not leave another mode behind the classic panel
  // that is still open.
  gm->currentMode = GameMode::CLASSIC;
  if (panelWinClassicLv1 && transToastWinclassic) SpawnToast(*panelWinClassicLv1, *transToastWinclassic);
}

void UIManager::ShowHomeSpecial() {
  // Hands home the mode itself, whereas the home buttons of the time and pair popups set
  // `modeShow` and leave `currentMode` alone.
  if (GameManager* gm = Game()) gm->currentMode = GameMode::SPECIAL;
  LoadHomeScene();
}

void UIManager::ShowHomeDark() {
  if (GameManager* gm = Game()) gm->currentMode = GameMode::DARK;
  LoadHomeScene();
}

// ---- Time-mode win ----

void UIManager::ShowPopupTime() {
  SetText(txtLevelTimeComplete, "Level " + std::to_string(Game() ? Game()->lvMapComplete : 1) + " complete");
  PauseCappingAds();
  SetActive(popupTime, true);
  UpdateBoosterText();
}

void UIManager::ReplayWinTimeMode() {
  PlayClick();
  // Cleared before the level number changes, while the game manager still stands on the level just
  // won.
  TimeClear();
  StepLevelNumber();
  Reload();
}

void UIManager::ButtonPairOnWinTimeMode() {
  PlayClick();
  TimeClear();
  // `modeShow` is 1 from here, 2 from the pair popup's time button and 0 from the home button of
  // either popup.
  if (GameManager* gm = Game()) gm->modeShow = 1;
  LoadHomeByIndex();
}

void UIManager::ButtonHomeOnWinTimeMode() {
  PlayClick();
  TimeClear();
  if (GameManager* gm = Game()) gm->modeShow = 0;
  LoadHomeByIndex();
}

// ---- Pair-mode win ----

void UIManager::OnWinPairMode() { PairClear(); }

void UIManager::ShowPopupPairWin() {
  PauseCappingAds();
  SetActive(popupPairWin, true);
}

void UIManager::NextLeveWinPairMode() {
  PlayClick();
  PairClear();
  StepLevelNumber();
  Reload();
}

void UIManager::ButtonTimeOnWinPairMode() {
  PlayClick();
  // The time clear, unlike the pair clear behind this popup's other buttons, also drops the map's
  // remaining seconds.
  TimeClear();
  if (GameManager* gm = Game()) {
    gm->modeShow = 2;
    gm->UIHomeIndex = 2;
  }
  LoadHomeByIndex();
}

void UIManager::ButtonHomeOnWinPairMode() {
  PlayClick();
  PairClear();
  if (GameManager* gm = Game()) gm->modeShow = 0;
  LoadHomeByIndex();
}

// ---- Special, dark, daily and daily-event wins ----

namespace {

// A new copy of the template under the in-game screen, shown; null (logged) when no
// template has that name.
PopupBase* ShowTemplatePopup(UIManager& ui, const std::string& name, const LevelMapData* setup = nullptr) {
  const engine::Template* t = engine::Engine::Current().templates().Find(name);
  if (!t) {
    engine::Log::Error("UIManager: no popup template named \"" + name + "\"");
    return nullptr;
  }
  // Without a screen root the popup goes under the manager's own node.
  engine::Node* parent = ui.screenRoot ? ui.screenRoot.get() : &ui.node();
  engine::Node& copy = engine::Instantiate(*t, parent);
  PopupBase* popup = copy.GetComponent<PopupBase>();
  // A copy without a `PopupBase` also gives null, which keeps `ShowpopupTutSpecial` from recording
  // a tutorial that was not shown.
  if (!popup) return nullptr;
  // Set up before it is shown, so the popup has its map's data when it appears.
  if (setup) popup->Setup(*setup);
  popup->Show();
  return popup;
}

}  // namespace

void UIManager::ShowPopupWinSpecial() {
  // An open time-lost popup blocks the win popup, so the two results never stand together.
  // Returning before the clear also leaves the stored progress as it is.
  if (popupTimeLost && popupTimeLost->activeSelf()) return;
  TimeClear();
  if (GameConfig* config = Config()) ShowTemplatePopup(*this, config->popWinSpecial);
}

void UIManager::ShowPopupWinDailyEvent() {
  GameConfig* config = Config();
  // An empty name means that no such popup is configured; returning here keeps it from being
  // logged as a missing template.
  if (!config || config->popWinDailyEvent.empty()) return;
  ShowTemplatePopup(*this, config->popWinDailyEvent);
}

// ---- Time lost ----

void UIManager::ShowPopupTimeLost() {
  // A win that is already decided takes precedence over the clock running out.
  if (Core() && Core()->isWin) return;
  PauseCappingAds();
  // Kept in the field because `ActiveAddTimeBooster` decides by it whether to spend a booster or
  // open the offer.
  hourCount = engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR, 0);
  SetActive(popupTimeLost, true);

  const GameConfig* config = Config();
  const GameMode mode = Mode();
  const std::optional<LevelMapData> entry = CurrentEntry();
  const SpecialType type = entry ? entry->specialType : SpecialType::NONE;
  // A copy of the label's present text, which `TimeTitle` hands back for types without a title, so
  // those maps keep the title from the scene.
  const std::string keepTitle = txtTittlePopupTimeLost ? txtTittlePopupTimeLost->text : "";
  // 30 becomes "+30 sec".
  auto seconds = [](int32_t s) { return "+" + std::to_string(s) + " sec"; };
  if (IsSpecialOrDark(mode)) {
    if (config) SetText(txtAddTimeBooster, seconds(config->boosterTimeSpecial));
    SetText(txtTittlePopupTimeLost, TimeTitle(type, keepTitle));
    if (entry && imtImagePopupTimeLost) imtImagePopupTimeLost->SetPicture(entry->lvSprite);
    // The loss is reported for special and dark maps only, not for DAILY or TIME.
    if (entry && FirebaseManager::Exists()) FirebaseManager::instance->lost_special(entry->lvName);
  } else if (mode == GameMode::DAILY) {
    if (config) SetText(txtAddTimeBooster, seconds(config->boosterTimeDaily));
    SetText(txtTittlePopupTimeLost, TimeTitle(type, keepTitle));
  } else if (mode == GameMode::TIME) {
    if (config) SetText(txtAddTimeBooster, seconds(config->boosterTime));
    SetText(txtTittlePopupTimeLost, "Time out");
  }
  SetText(txtHourCount, std::to_string(hourCount));
}

void UIManager::ActiveAddTimeBooster() {
  // The spending branch resumes capping again through `HidePopupTimeLost`; in the offer branch it
  // stays paused under the panel.
  PauseCappingAds();
  const GameMode mode = Mode();
  // A negative count (a tampered store) owns no booster either.
  if (hourCount > 0) {
    const GameConfig* config = Config();
    if (IsSpecialOrDark(mode)) {
      ExtendLevelTimer(config ? config->boosterTimeSpecial : 0, true);
    } else if (mode == GameMode::DAILY) {
      ExtendLevelTimer(config ? config->boosterTimeDaily : 0, true);
    } else if (mode == GameMode::TIME) {
      ExtendLevelTimer(config ? config->boosterTime : 0, false);
    }
    // Counts down from the stored number, not from `hourCount`, so a change made since the popup
    // opened is kept: 3 in the store becomes 2. `hourCount` is read afresh at the next time-lost
    // popup.
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HOUR, engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR, 0) - 1);
    HidePopupTimeLost();
  } else {
    ShowPanelIAPBooster(Booster::HOUR);
    // The offer opens over this popup (and the no-internet popup over the offer).
    if (panelIAPBooster) panelIAPBooster->node().SetAsLastSibling();
    if (panelNoInternet) panelNoInternet->SetAsLastSibling();
  }
  // If `isWin` stayed set, `ShowPopupTimeLost` would return at once when the added time runs out.
  if (CoreGameManager* core = Core()) core->isWin = false;
  if (IsSpecialOrDark(mode)) UpdateUIPanelProgress();
}

void UIManager::ButtonMissout() {
  // The advert can outlast the screen, so its callback holds a weak reference and does nothing
  // once the screen is gone.
  const engine::Weak<UIManager> self(this);
  ads::ForceShowInterstitial("specialLost", [self] {
    if (!self) return;
    self->PauseCappingAds();
    // The same index `OnButtonHome` uses for these modes; in other modes the index keeps its
    // value.
    if (GameManager* gm = Game(); gm && IsSpecialOrDark(gm->currentMode)) gm->UIHomeIndex = 3;
    self->LoadHomeScene();
  });
}

void UIManager::HidePopupTimeLost() {
  // Undoes the pause made by `ShowPopupTimeLost`, so each way of closing the popup should pass
  // through here.
  ResumeCappingAds();
  PlayClick();
  SetActive(popupTimeLost, false);
}

void UIManager::UpdatePanelTimeLost() {
  SetText(txtHourCount, std::to_string(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR, 0)));
}

// ---- Home button ----

void UIManager::OnButtonHome() {
  GameManager* gm = Game();
  const GameMode mode = Mode();
  const bool daily = mode == GameMode::DAILY || mode == GameMode::EVENT_DAILY;
  if (daily || IsSpecialOrDark(mode)) {
    // Set before the popup opens, because this method returns without loading home. The index is 4
    // for both daily modes, 3 for special and dark, and 2 for the rest, which go home at once.
    if (gm) gm->UIHomeIndex = daily ? 4 : 3;
    if (GameConfig* config = Config()) ShowTemplatePopup(*this, config->popHomeSpecial);
    return;
  }
  if (gm) gm->UIHomeIndex = 2;
  LoadHomeScene();
}

// ---- Special-map tutorial ----

void UIManager::ShowpopupTutSpecial() {
  const std::optional<LevelMapData> entry = CurrentEntry();
  GameConfig* config = Config();
  if (!entry || !config) return;
  // If the popup could not be shown, nothing is recorded and the tutorial can still appear next
  // time.
  if (!ShowTemplatePopup(*this, config->popTutSpecial, &*entry)) return;
  // Written on the first showing, so leaving the level halfway never shows it again.
  const std::string* key = nullptr;
  switch (entry->specialType) {
    case SpecialType::BALLOON: key = &MyConst::KEY_PLAYED_BALLON; break;
    case SpecialType::THIEF: key = &MyConst::KEY_PLAYED_THIEF; break;
    case SpecialType::BENDY: key = &MyConst::KEY_PLAYED_BENDY; break;
    // Other map types have no key, so showing their popup leaves no record.
    default: break;
  }
  if (key) engine::Prefs().SetString(*key, "done");
}

// ---- New area ----

void UIManager::ShowPanelNewArea(const std::string& picture, std::function<void()> action) {
  // Capping stays paused until `HidePanelNewArea`; the button's action does not close the panel by
  // itself.
  PauseCappingAds();
  if (!panelNewArea) return;
  panelNewArea->node().SetActive(true);
  if (panelNewArea->imgNewArea) panelNewArea->imgNewArea->SetPicture(picture);
  if (engine::Button* button = panelNewArea->btUnlockNewArea.get()) {
    // Only the latest showing's action runs.
    button->RemoveAllListeners();
    if (action) button->AddListener(std::move(action));
  }
}

void UIManager::HidePanelNewArea() {
  ResumeCappingAds();
  if (panelNewArea) panelNewArea->node().SetActive(false);
}
