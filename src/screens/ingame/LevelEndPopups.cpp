// Where the level-end buttons lead: the next level number, the next map, the same map in
// another mode, or home with the right list or panel open.
#include "screens/ingame/LevelEndPopups.h"

#include <algorithm>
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
#include "screens/ingame/Boosters.h"
#include "services/FirebaseManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

bool IsSpecialOrDark(GameMode mode) { return mode == GameMode::SPECIAL || mode == GameMode::DARK; }

std::optional<LevelMapData> CurrentEntry() {
  return GameManager::Exists() ? GameManager::instance->CurrentLevel() : std::nullopt;
}

void LoadHomeByIndex() { engine::Scenes().LoadScene(MyConst::SCENE_HOME); }

// The game scene again, or home through the pre-loaded scene: the screen's scene changes.
void Reload() {
  if (UIManager* ui = Ui()) ui->Reload();
}
void LoadHomeScene() {
  if (UIManager* ui = Ui()) ui->LoadHomeScene();
}

Boosters* BoostersPart() {
  UIManager* ui = Ui();
  return ui ? ui->boosters() : nullptr;
}

// Where template popups go: under the in-game screen.
engine::Node& ScreenOf(const engine::Component& part) {
  UIManager* ui = Ui();
  return ui ? ui->ScreenNode() : part.node();
}

// A quick tap that went down just before the popup must not land as a wrong tap later.
void ClearPendingWrongTap() {
  if (CoreGameManager* core = Core()) core->isWrongClick = false;
}

// What a level end clears from the stored progress, so the next play of the map starts
// fresh; the time clear also drops the remaining seconds.
void ClearLevelKeys(bool withTime) {
  ClearPendingWrongTap();
  const std::optional<LevelMapData> entry = CurrentEntry();
  if (!entry) {
    engine::Log::Error("UIManager: no level is being played; no progress is cleared");
    return;
  }
  const std::string& m = entry->lvName;
  const std::string x = ToString(Mode());
  engine::KeyValueStore& prefs = engine::Prefs();
  prefs.DeleteKey(m + MyConst::LEVEL_PROGRESS);
  prefs.DeleteKey(m + x + MyConst::LEVEL_PROGRESS);
  prefs.DeleteKey(m);
  if (withTime) prefs.DeleteKey(MyConst::KEY_REMAIN_TIME + m);
  prefs.DeleteKey(m + x);
  prefs.DeleteKey(m + x + MyConst::LEVEL_LOOKED);
}
void TimeClear() { ClearLevelKeys(true); }
void PairClear() { ClearLevelKeys(false); }

// One level number up, at most the last; taken back when the catalogue of that level
// number has no entry for the map, so the reload plays the highest one that exists.
void StepLevelNumber() {
  GameManager* gm = Game();
  if (!gm || gm->lvMapComplete > CoreGameManager::kMaxLevelNumber - 1) return;
  ++gm->lvMapComplete;
  if (!gm->ValidLevelData(gm->currentMode, gm->lvMapComplete, gm->currentLevel)) --gm->lvMapComplete;
}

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

void LevelEndPopups::ShowLevelEnd(GameMode mode, bool firstWin) {
  switch (mode) {
    case GameMode::CLASSIC:
      if (firstWin) {
        ShowPopupWin();
      } else {
        ShowPanelWinClassicLevel1();
      }
      break;
    case GameMode::PAIR:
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

// ---- Classic win ----

void LevelEndPopups::ShowPopupWin() {
  UIManager::PauseCappingAds();
  if (GameManager* gm = Game()) {
    if (gm->isMaxLevel()) {
      if (refs.imgNextWorld && Config()) refs.imgNextWorld->SetPicture(Config()->sprComingSoon);
    } else if (const auto next = gm->GetNextLevelMapData()) {
      if (refs.imgNextWorld) refs.imgNextWorld->SetPicture(next->lvSprite);
      SetText(refs.txtMapNameMap2, next->lvName);
    }
  }
  SetActive(refs.popupWin, true);
}

void LevelEndPopups::RetryOnWin() {
  PlayClick();
  ClearPendingWrongTap();
  GameManager* gm = Game();
  if (gm && gm->NextLevel()) {
    Reload();
  } else {
    LoadHomeByIndex();
  }
}

void LevelEndPopups::ReplayOnWin() { Reload(); }

void LevelEndPopups::ShowPanelWinClassicLevel1() {
  UIManager::PauseCappingAds();
  SetActive(refs.panelWinClassicLv1, true);
  ShowLevelCompleteLabels(refs.txtTextLevelPanelWinClassic);
}

void LevelEndPopups::ShowPanelWinClassicLevel2() {
  UIManager::PauseCappingAds();
  SetActive(refs.panelWinClassicLv2, true);
  ShowLevelCompleteLabels(refs.txtTextLevelPanelWinClassic);
}

void LevelEndPopups::NextLevelClassic() {
  PlayClick();
  StepLevelNumber();
  Reload();
}

void LevelEndPopups::ChangeToTimeMode() {
  GameManager* gm = Game();
  if (!gm) return;
  if (gm->SetupTimeModeCurrentMap()) {
    engine::Scenes().LoadScene(MyConst::SCENE_GAME);
    return;
  }
  gm->currentMode = GameMode::CLASSIC;
  ToastNoSuchMode();
}

void LevelEndPopups::ChangeToPairMode() {
  GameManager* gm = Game();
  if (!gm) return;
  if (gm->SetupPairModeCurrentMap()) {
    engine::Scenes().LoadScene(MyConst::SCENE_GAME);
    return;
  }
  gm->currentMode = GameMode::CLASSIC;
  ToastNoSuchMode();
}

// The map has no version in the mode asked for: a toast on the panel says so.
void LevelEndPopups::ToastNoSuchMode() {
  UIManager* ui = Ui();
  if (ui && refs.panelWinClassicLv1 && refs.transToastWinclassic)
    ui->SpawnToast(*refs.panelWinClassicLv1, *refs.transToastWinclassic);
}

void LevelEndPopups::ShowHomeSpecial() {
  if (GameManager* gm = Game()) gm->currentMode = GameMode::SPECIAL;
  LoadHomeScene();
}

void LevelEndPopups::ShowHomeDark() {
  if (GameManager* gm = Game()) gm->currentMode = GameMode::DARK;
  LoadHomeScene();
}

// ---- Time-mode win ----

void LevelEndPopups::ShowPopupTime() {
  SetText(refs.txtLevelTimeComplete, "Level " + std::to_string(Game() ? Game()->lvMapComplete : 1) + " complete");
  UIManager::PauseCappingAds();
  SetActive(refs.popupTime, true);
  if (Boosters* boosters = BoostersPart()) boosters->UpdateBoosterText();
}

void LevelEndPopups::ReplayWinTimeMode() {
  PlayClick();
  TimeClear();
  StepLevelNumber();
  Reload();
}

void LevelEndPopups::ButtonPairOnWinTimeMode() {
  PlayClick();
  TimeClear();
  if (GameManager* gm = Game()) gm->modeShow = 1;
  LoadHomeByIndex();
}

void LevelEndPopups::ButtonHomeOnWinTimeMode() {
  PlayClick();
  TimeClear();
  if (GameManager* gm = Game()) gm->modeShow = 0;
  LoadHomeByIndex();
}

// ---- Pair-mode win ----

void LevelEndPopups::OnWinPairMode() { PairClear(); }

void LevelEndPopups::ShowPopupPairWin() {
  UIManager::PauseCappingAds();
  SetActive(refs.popupPairWin, true);
}

void LevelEndPopups::NextLeveWinPairMode() {
  PlayClick();
  PairClear();
  StepLevelNumber();
  Reload();
}

void LevelEndPopups::ButtonTimeOnWinPairMode() {
  PlayClick();
  TimeClear();
  if (GameManager* gm = Game()) {
    gm->modeShow = 2;
    gm->UIHomeIndex = 2;
  }
  LoadHomeByIndex();
}

void LevelEndPopups::ButtonHomeOnWinPairMode() {
  PlayClick();
  PairClear();
  if (GameManager* gm = Game()) gm->modeShow = 0;
  LoadHomeByIndex();
}

// ---- Special, dark, daily and daily-event wins ----

namespace {

// A new copy of the template under the in-game screen, shown; null (logged) when no
// template has that name.
PopupBase* ShowTemplatePopup(engine::Node& screen, const std::string& name, const LevelMapData* setup = nullptr) {
  const engine::Template* t = engine::Engine::Current().templates().Find(name);
  if (!t) {
    engine::Log::Error("UIManager: no popup template named \"" + name + "\"");
    return nullptr;
  }
  engine::Node& copy = engine::Instantiate(*t, &screen);
  PopupBase* popup = copy.GetComponent<PopupBase>();
  if (!popup) return nullptr;
  if (setup) popup->Setup(*setup);
  popup->Show();
  return popup;
}

}  // namespace

void LevelEndPopups::ShowPopupWinSpecial() {
  if (refs.popupTimeLost && refs.popupTimeLost->activeSelf()) return;
  TimeClear();
  if (GameConfig* config = Config()) ShowTemplatePopup(ScreenOf(*this), config->popWinSpecial);
}

void LevelEndPopups::ShowPopupWinDailyEvent() {
  GameConfig* config = Config();
  if (!config || config->popWinDailyEvent.empty()) return;
  ShowTemplatePopup(ScreenOf(*this), config->popWinDailyEvent);
}

// ---- Time lost ----

void LevelEndPopups::ShowPopupTimeLost() {
  if (Core() && Core()->isWin) return;
  UIManager::PauseCappingAds();
  const int32_t hourCount = engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR, 0);
  if (Boosters* boosters = BoostersPart()) boosters->hourCount = hourCount;
  SetActive(refs.popupTimeLost, true);

  const GameConfig* config = Config();
  const GameMode mode = Mode();
  const std::optional<LevelMapData> entry = CurrentEntry();
  const SpecialType type = entry ? entry->specialType : SpecialType::NONE;
  const std::string keepTitle = refs.txtTittlePopupTimeLost ? refs.txtTittlePopupTimeLost->text : "";
  auto seconds = [](int32_t s) { return "+" + std::to_string(s) + " sec"; };
  if (IsSpecialOrDark(mode)) {
    if (config) SetText(refs.txtAddTimeBooster, seconds(config->boosterTimeSpecial));
    SetText(refs.txtTittlePopupTimeLost, TimeTitle(type, keepTitle));
    if (entry && refs.imtImagePopupTimeLost) refs.imtImagePopupTimeLost->SetPicture(entry->lvSprite);
    if (entry && FirebaseManager::Exists()) FirebaseManager::instance->lost_special(entry->lvName);
  } else if (mode == GameMode::DAILY) {
    if (config) SetText(refs.txtAddTimeBooster, seconds(config->boosterTimeDaily));
    SetText(refs.txtTittlePopupTimeLost, TimeTitle(type, keepTitle));
  } else if (mode == GameMode::TIME) {
    if (config) SetText(refs.txtAddTimeBooster, seconds(config->boosterTime));
    SetText(refs.txtTittlePopupTimeLost, "Time out");
  }
  ShowHourCount(hourCount);
}

void LevelEndPopups::ActiveAddTimeBooster() {
  UIManager::PauseCappingAds();
  const GameMode mode = Mode();
  Boosters* boosters = BoostersPart();
  // A negative count (a tampered store) owns no booster either.
  if (boosters && boosters->hourCount > 0) {
    const GameConfig* config = Config();
    // Special and daily maps restart their clock from scratch unless it was refilled.
    if (PanelTime* timer = LevelTimer()) {
      if (IsSpecialOrDark(mode)) {
        timer->UseBoosterTime();
        timer->AddTime(config ? config->boosterTimeSpecial : 0);
      } else if (mode == GameMode::DAILY) {
        timer->UseBoosterTime();
        timer->AddTime(config ? config->boosterTimeDaily : 0);
      } else if (mode == GameMode::TIME) {
        timer->AddTime(config ? config->boosterTime : 0);
      }
    }
    engine::Prefs().SetInt(MyConst::KEY_BOOTSTER_HOUR, engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR, 0) - 1);
    HidePopupTimeLost();
  } else if (boosters) {
    boosters->ShowPanelIAPBooster(Booster::HOUR);
    // The offer opens over this popup (and the no-internet popup over the offer).
    if (boosters->refs.panelIAPBooster) boosters->refs.panelIAPBooster->node().SetAsLastSibling();
    if (UIManager* ui = Ui(); ui && ui->refs.panelNoInternet) ui->refs.panelNoInternet->SetAsLastSibling();
  }
  if (CoreGameManager* core = Core()) core->isWin = false;
  if (UIManager* ui = Ui(); ui && IsSpecialOrDark(mode)) ui->UpdateUIPanelProgress();
}

void LevelEndPopups::ButtonMissout() {
  const engine::Weak<LevelEndPopups> self(this);
  ads::ForceShowInterstitial("specialLost", [self] {
    if (!self) return;
    UIManager::PauseCappingAds();
    if (GameManager* gm = Game(); gm && IsSpecialOrDark(gm->currentMode)) gm->UIHomeIndex = 3;
    LoadHomeScene();
  });
}

void LevelEndPopups::HidePopupTimeLost() {
  UIManager::ResumeCappingAds();
  PlayClick();
  SetActive(refs.popupTimeLost, false);
}

void LevelEndPopups::UpdatePanelTimeLost() { ShowHourCount(engine::Prefs().GetInt(MyConst::KEY_BOOTSTER_HOUR, 0)); }

// A count stored below 0 owns none, and shows so.
void LevelEndPopups::ShowHourCount(int32_t count) { SetText(refs.txtHourCount, std::to_string(std::max(count, 0))); }

// ---- Home button ----

void LevelEndPopups::OnButtonHome() {
  GameManager* gm = Game();
  const GameMode mode = Mode();
  const bool daily = mode == GameMode::DAILY || mode == GameMode::EVENT_DAILY;
  if (daily || IsSpecialOrDark(mode)) {
    if (gm) gm->UIHomeIndex = daily ? 4 : 3;
    if (GameConfig* config = Config()) ShowTemplatePopup(ScreenOf(*this), config->popHomeSpecial);
    return;
  }
  if (gm) gm->UIHomeIndex = 2;
  LoadHomeScene();
}

// ---- Special-map tutorial ----

void LevelEndPopups::ShowpopupTutSpecial() {
  const std::optional<LevelMapData> entry = CurrentEntry();
  GameConfig* config = Config();
  if (!entry || !config) return;
  if (!ShowTemplatePopup(ScreenOf(*this), config->popTutSpecial, &*entry)) return;
  // Written on the first showing, so leaving the level halfway never shows it again.
  const std::string* key = nullptr;
  switch (entry->specialType) {
    case SpecialType::BALLOON: key = &MyConst::KEY_PLAYED_BALLON; break;
    case SpecialType::THIEF: key = &MyConst::KEY_PLAYED_THIEF; break;
    case SpecialType::BENDY: key = &MyConst::KEY_PLAYED_BENDY; break;
    default: break;
  }
  if (key) engine::Prefs().SetString(*key, "done");
}

// ---- New area ----

void LevelEndPopups::ShowPanelNewArea(const std::string& picture, std::function<void()> action) {
  UIManager::PauseCappingAds();
  if (!refs.panelNewArea) return;
  refs.panelNewArea->node().SetActive(true);
  if (refs.panelNewArea->imgNewArea) refs.panelNewArea->imgNewArea->SetPicture(picture);
  if (engine::Button* button = refs.panelNewArea->btUnlockNewArea.get()) {
    // Only the latest showing's action runs.
    button->RemoveAllListeners();
    if (action) button->AddListener(std::move(action));
  }
}

void LevelEndPopups::HidePanelNewArea() {
  UIManager::ResumeCappingAds();
  if (refs.panelNewArea) refs.panelNewArea->node().SetActive(false);
}
