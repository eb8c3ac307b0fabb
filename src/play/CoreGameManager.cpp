#include "play/CoreGameManager.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "platform/ui/UiEvents.h"
#include "play/CameraControl.h"
#include "play/HighlighPair.h"
#include "play/MapManager.h"
#include "play/PointBlocking.h"
#include "play/PointConfig.h"
#include "play/ScrollControl.h"
#include "screens/SoundManager.h"
#include "screens/UIManager.h"
#include "state/DataManager.h"
#include "state/DataManager2.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

// The capping step at a position: the positions walk from the last element towards the
// first and then stay on it. A stored position past the end (the list got shorter) uses the last.
int32_t CappingLimit(const std::vector<int32_t>& limits, int32_t position) {
  const auto last = static_cast<int32_t>(limits.size()) - 1;
  return limits[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

HighlighPair* MarkerOf(const engine::Weak<engine::Node>& node) {
  return node ? node->GetComponent<HighlighPair>() : nullptr;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void CoreGameManager::OnEnable() {
  downToken_ = engine::Input().fingerDown.Subscribe([this](const engine::Finger& f) { OnFingerDown(f); });
  upToken_ = engine::Input().fingerUp.Subscribe([this](const engine::Finger& f) { OnFingerUp(f); });
}

void CoreGameManager::OnDisable() {
  engine::Input().fingerDown.Unsubscribe(downToken_);
  engine::Input().fingerUp.Unsubscribe(upToken_);
  downToken_ = upToken_ = 0;
}

void CoreGameManager::Start() {
  DestroyRegionDetection();

  isWin = false;
  FetchManagers();
  isVibOn = gameManager && gameManager->IsVibOn();
  currentMode = gameManager ? gameManager->currentMode : GameMode::NONE;
  if (GameConfig::Exists()) {
    hlPair1 = MarkerOf(GameConfig::instance->hlPair1);
    hlPair2 = MarkerOf(GameConfig::instance->hlPair2);
  }

  ResetInterstitialTimer();

  if (limitFound.empty() || limitWrong.empty())
    engine::Log::Error("CoreGameManager: limitFound and limitWrong need at least one step; no capping advert is asked for");
  auto& prefs = engine::Prefs();
  countFoundIndex = prefs.GetInt(MyConst::KEY_INDEX_FOUND, static_cast<int32_t>(limitFound.size()) - 1);
  countWrongIndex = prefs.GetInt(MyConst::KEY_INDEX_WRONG, static_cast<int32_t>(limitWrong.size()) - 1);

  isWrongClick = false;
  if (currentMode == GameMode::CLASSIC) isTut = !prefs.HasKey(MyConst::KEY_1st_CLASSIC);

  UseCapping(currentMode == GameMode::PAIR);
  SaveCappingPositions();

  switch (currentMode) {
    case GameMode::DAILY: ReportLevelStart(DailyLabel()); break;
    case GameMode::EVENT_DAILY:
      ReportLevelStart("EventDailyMap" + std::to_string(gameManager ? gameManager->currentEventDailyMapIndex : 0));
      break;
    default: ReportLevelStart(LevelLabel()); break;
  }
  if (currentMode == GameMode::SPECIAL || currentMode == GameMode::DARK)
    if (const auto entry = CurrentEntry()) ReportSpecialPlay(entry->lvName);

  StartRoutine(RepairUntilReady());
}

void CoreGameManager::FetchManagers() {
  if (!mapManager && MapManager::Exists()) mapManager = MapManager::instance;
  if (!gameManager && GameManager::Exists()) gameManager = GameManager::instance;
  if (!dataManager && DataManager::Exists()) dataManager = DataManager::instance;
  // The needle is shared with the map, whose searches measure from it.
  if (mapManager) {
    if (!compass && mapManager->compass) compass = mapManager->compass;
    if (compass && !mapManager->compass) mapManager->compass = compass;
  }
}

bool CoreGameManager::IsInitOk() const {
  return mapManager && HasScreenController() && dataManager && gameManager && compass;
}

void CoreGameManager::FixNull() { FetchManagers(); }

void CoreGameManager::ActiveFixNull() { StartRoutine(RepairUntilReady()); }

engine::Routine CoreGameManager::RepairUntilReady() {
  co_await engine::NextFrame();
  while (!IsInitOk()) {
    FetchManagers();
    co_await engine::NextFrame();
  }
}

void CoreGameManager::SaveCappingPositions() {
  engine::Prefs().SetInt(MyConst::KEY_INDEX_FOUND, countFoundIndex);
  engine::Prefs().SetInt(MyConst::KEY_INDEX_WRONG, countWrongIndex);
}

bool CoreGameManager::IsPointerOverUIObject(engine::Vec2 screen) { return engine::IsPointerOverUi(screen); }

bool CoreGameManager::IsBlock(const PointConfig& point) const { return IsPointBlocked(point, layerSelect); }

void CoreGameManager::PlaySoundTrue() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundTrue();
}

void CoreGameManager::PlaySoundWrong() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundWrong();
}

void CoreGameManager::PlaySoundWin() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundWin();
}

void CoreGameManager::ScrollFindListTo(ItemGroup kind, bool withHighlight) {
  if (ScrollControl::Exists()) ScrollControl::instance->ScroolTo(kind, withHighlight);
}

void CoreGameManager::MoveCameraEndDark() {
  if (CameraControl::Exists()) CameraControl::instance->MoveCameraEndDark();
}

// ---- Taps ----

void CoreGameManager::OnFingerDown(const engine::Finger& finger) {
  HideFoundPopup();
  if (GameConfig::Exists() && GameConfig::instance->SpotLight) GameConfig::instance->SpotLight->SetActive(false);

  const engine::Vec2 screen = finger.screenPosition;
  if (IsPointerOverUIObject(screen) || isBoosterTut) return;
  if (engine::Input().IsOverUi(screen)) return;

  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  const auto hit = engine::Engine::Current().physics().Raycast2D(world, {0, 0}, kRayDistance, layerSelect);
  if (!hit) {
    isWrongClick = true;
    return;
  }
  // Item visuals are their point's children; anything else (blockers, scenery) takes the tap.
  engine::Node* parent = hit.collider->node().parent();
  PointConfig* point = parent ? parent->GetComponent<PointConfig>() : nullptr;
  if (!point) return;
  pointClick = point;

  if (currentMode == GameMode::PAIR) {
    PairTap(*point, screen);
  } else {
    FoundTap(*point, screen);
  }
}

void CoreGameManager::OnFingerUp(const engine::Finger& finger) {
  if (isWrongClick && finger.age < kWrongTapSeconds) {
    const engine::Vec2 screen = finger.screenPosition;
    if (!engine::Input().IsOverUi(screen) && !IsPointerOverUIObject(screen)) {
      ShowWrongMark(screen);
      OnWrong();
    }
  }
  isWrongClick = false;
}

void CoreGameManager::FoundTap(PointConfig& point, engine::Vec2 screen) {
  if (isTut) {
    if (&point != TutorialPoint()) return;
    point.FoundItem();
    PlaySoundTrue();
    CommonFindSteps(point, screen);
    ActiveStep2ClassicTut();
    isTut = false;
    return;
  }
  PlaySoundTrue();
  point.FoundItem();
  CommonFindSteps(point, screen);
  FindHiddenObj(screen);
}

void CoreGameManager::CommonFindSteps(PointConfig& point, engine::Vec2 screen) {
  if (isVibOn) engine::Haptics::LightImpact();
  OnFound();
  ShowFoundPopup(point.itemInfo.itemGroup, screen);
}

void CoreGameManager::PairTap(PointConfig& point, engine::Vec2 screen) {
  const ItemGroup kind = point.itemInfo.itemGroup;
  PointConfig* selected = point1.get();
  if (!selected) {
    ScrollFindListTo(kind, true);
    point1 = &point;
    ShowHighlightPair(point, true);
    return;
  }
  if (selected == &point) return;
  if (selected->itemInfo.itemGroup != kind) {
    point1 = &point;
    ShowHighlightPair(point, true);
    ScrollFindListTo(kind, true);
    return;
  }

  // The twin: both are found, and the pair counts once towards the chest.
  ShowHighlightPair(point, false);
  const engine::Weak<CoreGameManager> self(this);
  engine::Tweens()
      .DelayedCall(kPairMarkerSeconds,
                   [self] {
                     if (self) self->HideHighlightPair();
                   })
      .SetLink(*this);
  if (isVibOn) engine::Haptics::LightImpact();
  selected->FoundItem();
  point.FoundItem();
  PlaySoundTrue();
  if (dataManager) dataManager->UpdateChessProgress();
  if (const engine::Camera* camera = engine::Camera::main())
    ShowFoundPopup(kind, camera->WorldToScreenPoint(selected->node().position()).xy());
  ShowFoundPopup(kind, screen);
  engine::Tweens()
      .DelayedCall(kScrollHighlightSeconds,
                   [] {
                     if (GameConfig::Exists() && GameConfig::instance->scrollHighLight)
                       GameConfig::instance->scrollHighLight->SetActive(false);
                   })
      .SetLink(*this);
  point1.reset();
}

void CoreGameManager::ShowHighlightPair(PointConfig& point, bool isFirst) {
  HighlighPair* marker = (isFirst ? hlPair1 : hlPair2).get();
  if (!marker) return;
  marker->node().SetActive(true);
  marker->node().SetPosition(point.node().position());
  marker->Setup(point.itemInfo.itemGroup);
}

void CoreGameManager::HideHighlightPair() {
  if (hlPair1) hlPair1->node().SetActive(false);
  if (hlPair2) hlPair2->node().SetActive(false);
}

// ---- Capping counters ----

void CoreGameManager::OnFound() {
  ++countFound;
  countWrong = 0;
  if (limitFound.empty() || countFound < CappingLimit(limitFound, countFoundIndex)) return;
  const std::string placement = "foundCapping";
  if (gameManager && gameManager->isTestCappingVer) {
    ShowPopCappingAds(placement);
  } else {
    ShowInterstitial(placement, {});
  }
  --countFoundIndex;
  engine::Prefs().SetInt(MyConst::KEY_INDEX_FOUND, countFoundIndex);
  countFound = countWrong = 0;
}

void CoreGameManager::OnWrong() {
  PlaySoundWrong();
  ++countWrong;
  if (limitWrong.empty() || countWrong < CappingLimit(limitWrong, countWrongIndex)) return;
  const std::string placement = "failCapping";
  if (gameManager && gameManager->isTestCappingVer) {
    ShowPopCappingAds(placement);
  } else {
    ShowInterstitial(placement, {});
  }
  --countWrongIndex;
  engine::Prefs().SetInt(MyConst::KEY_INDEX_WRONG, countWrongIndex);
  countFound = countWrong = 0;
}

// ---- Wins ----

std::string CoreGameManager::LevelLabel() const {
  const int32_t map = gameManager ? gameManager->GetCurrentLevel() : 0;
  const int32_t level = gameManager ? gameManager->lvMapComplete : 1;
  return "Map" + std::to_string(map + 1) + "_Level" + std::to_string(level) + "_" + ToString(currentMode);
}

std::string CoreGameManager::DailyLabel() const {
  const int32_t day = gameManager ? gameManager->lvDaily_Day : 0;
  const int32_t month = gameManager ? gameManager->lvDaily_Month : 0;
  return "Daily_Day" + std::to_string(day) + "_Month" + std::to_string(month);
}

bool CoreGameManager::BeginWin() {
  if (isWin) return false;
  isWin = true;
  PlaySoundWin();
  return true;
}

std::optional<LevelMapData> CoreGameManager::CurrentEntry() {
  auto entry = gameManager ? gameManager->CurrentLevel() : std::nullopt;
  if (!entry) engine::Log::Error("CoreGameManager: no catalogue entry is being played; the win records nothing for it");
  return entry;
}

// A replay of the map starts fresh.
void CoreGameManager::DeleteMapProgress(const LevelMapData& entry) {
  auto& prefs = engine::Prefs();
  prefs.DeleteKey(entry.lvName + MyConst::LEVEL_PROGRESS);
  prefs.DeleteKey(entry.lvName + ToString(currentMode));
  prefs.DeleteKey(entry.lvName);
  if (dataManager) prefs.DeleteKey(dataManager->currentLevel + MyConst::LEVEL_PROGRESS);
}

void CoreGameManager::RaiseLevelNumber(const LevelMapData& entry) {
  const std::string key = MyConst::KEY_LV_MAP + entry.lvName + ToString(entry.lvGameMode);
  auto& prefs = engine::Prefs();
  prefs.SetInt(key, std::min(prefs.GetInt(key, 1) + 1, kMaxLevelNumber));
}

void CoreGameManager::ReportChallenge(const LevelMapData& entry, GameMode mode) {
  if (Contains(entry.lvName, "Thief")) {
    CompleteChallengeMode(mode, SpecialType::THIEF);
  } else if (Contains(entry.lvName, "Balloon")) {
    CompleteChallengeMode(mode, SpecialType::BALLOON);
  }
}

void CoreGameManager::OnClassicGameWin() {
  if (!BeginWin()) return;
  auto& prefs = engine::Prefs();
  prefs.SetInt(MyConst::KEY_COUNT_WIN_CLASSIC, prefs.GetInt(MyConst::KEY_COUNT_WIN_CLASSIC, 0) + 1);
  const auto entry = CurrentEntry();
  if (entry) DeleteMapProgress(*entry);
  if (gameManager) gameManager->UnlockNextLevel();
  if (entry) RaiseLevelNumber(*entry);
  if (prefs.HasKey(MyConst::KEY_1st_WIN)) {
    ShowPanelWinClassicLevel1();
  } else {
    prefs.SetString(MyConst::KEY_1st_WIN, "done");
    ShowPopupWin();
  }
  if (gameManager) gameManager->UIHomeIndex = 2;
  CompleteLevelMode(GameMode::CLASSIC);
  if (entry) CompleteLevelName(GameMode::CLASSIC, entry->lvName);
  ReportLevelEnd(LevelLabel());
  if (mapManager && mapManager->isMap1Lv1) ReportMap1Tutorial();
  // Last: it compares the map with the furthest unlocked one, which the unlock just moved.
  if (gameManager) gameManager->EndGameSave();
  if (entry) ReportClassicLevelEnd(entry->lvName);
}

void CoreGameManager::OnPairModeGameWin() {
  if (!BeginWin()) return;
  OnWinPairMode();
  ShowPopupPairWin();
  const auto entry = CurrentEntry();
  if (entry && gameManager->IsValidNextLevel()) RaiseLevelNumber(*entry);
  CompleteLevelMode(GameMode::PAIR);
  if (entry) CompleteLevelName(GameMode::PAIR, entry->lvName);
  ReportLevelEnd(LevelLabel());
  if (gameManager) gameManager->EndGameSave();
}

void CoreGameManager::OnTimeModeGameWin() {
  if (!BeginWin()) return;
  const auto entry = CurrentEntry();
  StopTimerAsWin();
  ShowPopupTime();
  if (entry && gameManager->IsValidNextLevel()) RaiseLevelNumber(*entry);
  CompleteLevelMode(GameMode::TIME);
  if (entry) CompleteLevelName(GameMode::TIME, entry->lvName);
  ReportLevelEnd(LevelLabel());
  if (gameManager) gameManager->EndGameSave();
}

void CoreGameManager::OnSpecialGameWin() {
  if (!BeginWin()) return;
  const auto entry = CurrentEntry();
  if (entry) {
    engine::Prefs().SetString(MyConst::KEY_SPECIAL_WIN + entry->lvName, "cleared");
    DeleteMapProgress(*entry);
  }
  StopTimerAsWin();
  ShowPopupWinSpecial();
  if (entry) ReportChallenge(*entry, GameMode::SPECIAL);
  ReportLevelEnd(LevelLabel());
  if (entry) ReportSpecialWin(entry->lvName);
}

void CoreGameManager::OnDarkGameWin() {
  if (!BeginWin()) return;
  StopTimerAsWin();
  const auto entry = CurrentEntry();
  if (entry) engine::Prefs().SetString(MyConst::KEY_SPECIAL_WIN + entry->lvName, "cleared");
  // A dark day of the calendar is won through here too; the calendar must see it.
  if (currentMode == GameMode::DAILY) MarkDailyWon();
  if (mapManager) {
    mapManager->WingameDark();
    MoveCameraEndDark();
  }
  const engine::Weak<CoreGameManager> self(this);
  engine::Tweens()
      .DelayedCall(kDarkRevealSeconds,
                   [self] {
                     if (self) self->ShowPopupWinSpecial();
                   })
      .SetLink(*this);
  if (entry) ReportChallenge(*entry, GameMode::DARK);
  ReportLevelEnd(LevelLabel());
}

void CoreGameManager::MarkDailyWon() {
  if (!gameManager || !DataManager2::Exists()) return;
  DataManager2& profile = *DataManager2::instance;
  auto& months = profile.gameSave.listData_Month;
  const int32_t month = gameManager->lvDaily_IDGameSave, day = gameManager->lvDaily_Day - 1;
  if (month < 0 || static_cast<std::size_t>(month) >= months.size() || day < 0 ||
      static_cast<std::size_t>(day) >= months[static_cast<std::size_t>(month)].listData_Day.size()) {
    engine::Log::Error("CoreGameManager: the profile has no calendar day " + std::to_string(day + 1) + " in month entry " +
                       std::to_string(month) + "; the win is not marked");
    return;
  }
  months[static_cast<std::size_t>(month)].listData_Day[static_cast<std::size_t>(day)].isWin = true;
  // Written now: a win kept only in memory is lost if the game is killed before it pauses.
  profile.SaveData();
}

void CoreGameManager::OnDailyGameWin() {
  if (!BeginWin()) return;
  MarkDailyWon();
  StopTimerAsWin();
  ShowPopupWinSpecial();
  ReportLevelEnd(DailyLabel());
}

void CoreGameManager::OnEventDailyGameWin() {
  if (!BeginWin()) return;
  PauseDailyEventClock();
  if (!gameManager) return;
  GameManager& gm = *gameManager;
  ReportLevelEnd("EventDailyMap" + std::to_string(gm.currentEventDailyMapIndex));
  if (gm.currentEventDailyMapIndex >= static_cast<int32_t>(gm.eventDailyMapsDatas.size()) - 1) {
    ShowPopupWinDailyEvent();
    ReportDailyEventWin(gm.timeTotalPlayed);
    return;
  }
  gm.WinLevelEventDaily();
  const engine::Weak<CoreGameManager> self(this);
  ForceShowInterstitial("windailyEventLv" + std::to_string(gm.currentEventDailyMapIndex), [self] {
    if (self) self->Reload();
  });
}

// ---- The in-game screen ----

namespace {
UIManager* Screen() { return UIManager::Exists() ? UIManager::instance.get() : nullptr; }
}  // namespace

bool CoreGameManager::HasScreenController() const { return UIManager::Exists(); }
void CoreGameManager::HideFoundPopup() {
  if (auto* ui = Screen()) ui->HideObjSpawn();
}
void CoreGameManager::ShowFoundPopup(ItemGroup kind, engine::Vec2 screen) {
  if (auto* ui = Screen()) ui->Spawn(screen, kind);
}
void CoreGameManager::ShowWrongMark(engine::Vec2 screen) {
  if (auto* ui = Screen()) ui->OnWrongClick(screen);
}
PointConfig* CoreGameManager::TutorialPoint() const {
  auto* ui = Screen();
  return ui ? ui->pointTut.get() : nullptr;
}
void CoreGameManager::ActiveStep2ClassicTut() {
  if (auto* ui = Screen()) ui->ActiveStep2ClassicTut();
}
void CoreGameManager::ShowPopupWin() {
  if (auto* ui = Screen()) ui->ShowPopupWin();
}
void CoreGameManager::ShowPanelWinClassicLevel1() {
  if (auto* ui = Screen()) ui->ShowPanelWinClassicLevel1();
}
void CoreGameManager::OnWinPairMode() {
  if (auto* ui = Screen()) ui->OnWinPairMode();
}
void CoreGameManager::ShowPopupPairWin() {
  if (auto* ui = Screen()) ui->ShowPopupPairWin();
}
void CoreGameManager::ShowPopupTime() {
  if (auto* ui = Screen()) ui->ShowPopupTime();
}
void CoreGameManager::ShowPopupWinSpecial() {
  if (auto* ui = Screen()) ui->ShowPopupWinSpecial();
}
void CoreGameManager::ShowPopupWinDailyEvent() {
  if (auto* ui = Screen()) ui->ShowPopupWinDailyEvent();
}
void CoreGameManager::Reload() {
  if (auto* ui = Screen()) ui->Reload();
}

// ---- Boosters ----

// The hint flight, the compass needle and the highlight marks come with the boosters.
void CoreGameManager::ActiveHint() {}
void CoreGameManager::ActiveCompass() {}
void CoreGameManager::ActiveHighlight() {}
