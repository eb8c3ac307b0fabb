/*
 * Runs one played level: it turns touches into finds, pair selections and wrong taps, counts them
 * towards capping adverts, records the win of each mode and drives the hint, compass and highlight
 * boosters. A touch on an item goes from OnFingerDown to FindOnTouch, at once or through a pending
 * find that OnFingerUp completes; a touch on nothing is judged only on release. isWin is shared by
 * all of this: BeginWin sets it once, after which further win calls, pending finds and the compass
 * stop. Managers may appear late, so references are fetched repeatedly and tested before use.
 */
#include "play/CoreGameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ads/AdEvents.h"
#include "ads/AdsManager.h"
#include "platform/Announce.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/ui/UiEvents.h"
#include "play/CameraControl.h"
#include "play/HighlighPair.h"
#include "play/LevelEvents.h"
#include "play/MapManager.h"
#include "play/PanelTime.h"
#include "play/PointBlocking.h"
#include "play/PointConfig.h"
#include "play/ScrollControl.h"
#include "services/AppsflyerEventRegister.h"
#include "services/FirebaseManager.h"
#include "services/IronRuler.h"
#include "state/ComfortStore.h"
#include "state/DataManager.h"
#include "state/DataManager2.h"
#include "state/GameConfig.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

namespace {

// The capping step at a position: the positions walk from the last element towards the
// first and then stay on it. A stored position past the end (the list got shorter) uses the last.
int32_t CappingLimit(const std::vector<int32_t>& limits, int32_t position) {
  // The list must not be empty, which both callers test first. With limits 10, 8, 5 the position
  // starts at 2 and gives 5, then 8, then 10, and goes on giving 10 for -1 and below.
  const auto last = static_cast<int32_t>(limits.size()) - 1;
  return limits[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

HighlighPair* MarkerOf(const engine::Weak<engine::Node>& node) {
  return node ? node->GetComponent<HighlighPair>() : nullptr;
}

FirebaseManager* Analytics() { return FirebaseManager::Exists() ? FirebaseManager::instance.get() : nullptr; }

}  // namespace

void CoreGameManager::OnEnable() {
  downToken_ = engine::Input().fingerDown.Subscribe([this](const engine::Finger& f) { OnFingerDown(f); });
  upToken_ = engine::Input().fingerUp.Subscribe([this](const engine::Finger& f) { OnFingerUp(f); });
  // Whenever capping runs again, finds count towards the next capping advert from 0.
  listening_.To<CappingResumed>([this](const CappingResumed&) { ResetCountFound(); });
  // Read once here, because ComfortChanged reports only later changes.
  if (GameManager::Exists()) findOnRelease = GameManager::instance->Comfort().findOnRelease;
  listening_.To<ComfortChanged>([this](const ComfortChanged& e) {
    findOnRelease = e.settings.findOnRelease;
    // A find waiting for its release began under the old setting, so it is dropped.
    pending_.reset();
  });
}

void CoreGameManager::OnDisable() {
  engine::Input().fingerDown.Unsubscribe(downToken_);
  engine::Input().fingerUp.Unsubscribe(upToken_);
  downToken_ = upToken_ = 0;
  listening_.Clear();
  // The release of a finger is not heard while this is disabled, so a find left pending could
  // otherwise outlive its touch.
  pending_.reset();
}

void CoreGameManager::Start() {
  // The first launch's consent controller has done its work once a level is played, unless
  // its question is still open (a first launch goes straight into the first map): then it
  // stays over the level until the player answers.
  if (IronRuler::Exists() && IronRuler::instance->isComplete) engine::Destroy(IronRuler::instance->node());

  isWin = false;
  // Must come before the reads of gameManager below, which fall back to no vibration and
  // GameMode::NONE when it is missing.
  FetchManagers();
  isVibOn = gameManager && gameManager->IsVibOn();
  currentMode = gameManager ? gameManager->currentMode : GameMode::NONE;
  if (GameConfig::Exists()) {
    hlPair1 = MarkerOf(GameConfig::instance->hlPair1);
    hlPair2 = MarkerOf(GameConfig::instance->hlPair2);
  }

  if (AdsManager::Exists()) {
    // The orchestrator holds back interstitials while a challenge is played, and stops its
    // timer once the level is won.
    AdsManager::instance->LevelStarted(*this, [this] { return isWin; });
    AdsManager::instance->_timeWatchAdsInter = 0;
  }

  if (limitFound.empty() || limitWrong.empty())
    engine::Log::Error("CoreGameManager: limitFound and limitWrong need at least one step; no capping advert is asked for");
  auto& prefs = engine::Prefs();
  // With nothing stored, the position starts at the last step, where the walk described at
  // CappingLimit begins.
  countFoundIndex = prefs.GetInt(MyConst::KEY_INDEX_FOUND, static_cast<int32_t>(limitFound.size()) - 1);
  countWrongIndex = prefs.GetInt(MyConst::KEY_INDEX_WRONG, static_cast<int32_t>(limitWrong.size()) - 1);

  isWrongClick = false;
  // The tutorial runs as long as the first classic key has not been stored; other modes leave
  // isTut unchanged.
  if (currentMode == GameMode::CLASSIC) isTut = !prefs.HasKey(MyConst::KEY_1st_CLASSIC);

  if (AdsManager::Exists()) {
    if (currentMode == GameMode::PAIR) {
      AdsManager::instance->UpdatePairCapping();
    } else {
      AdsManager::instance->UpdateDefaultCapping();
    }
  }
  // Written back even when unchanged, so a first run stores its starting positions too.
  SaveCappingPositions();

  if (FirebaseManager* analytics = Analytics()) {
    switch (currentMode) {
      case GameMode::DAILY: analytics->checkpoint_start_level(DailyLabel()); break;
      case GameMode::EVENT_DAILY:
        analytics->checkpoint_start_level("EventDailyMap" +
                                          std::to_string(gameManager ? gameManager->currentEventDailyMapIndex : 0));
        break;
      default: analytics->checkpoint_start_level(LevelLabel()); break;
    }
    if (currentMode == GameMode::SPECIAL || currentMode == GameMode::DARK)
      if (const auto entry = CurrentEntry()) analytics->play_special(entry->lvName);
  }

  // Keeps fetching whatever was not there yet when the level started.
  StartRoutine(RepairUntilReady());
}

// Fills only references that are still empty, so it can be called as often as needed and does not
// replace one that was set by hand.
void CoreGameManager::FetchManagers() {
  if (!mapManager && MapManager::Exists()) mapManager = MapManager::instance;
  if (!gameManager && GameManager::Exists()) gameManager = GameManager::instance;
  if (!dataManager && DataManager::Exists()) dataManager = DataManager::instance;
  // The needle is shared with the map, whose searches measure from it.
  if (mapManager) {
    // Whichever side has the needle gives it to the other; if both already have one, neither is
    // changed.
    if (!compass && mapManager->compass) compass = mapManager->compass;
    if (compass && !mapManager->compass) mapManager->compass = compass;
  }
}

// FetchManagers does not supply screenController, so the repair routine keeps waiting until that
// one is set elsewhere.
bool CoreGameManager::IsInitOk() const { return mapManager && screenController && dataManager && gameManager && compass; }

void CoreGameManager::FixNull() { FetchManagers(); }

void CoreGameManager::ActiveFixNull() { StartRoutine(RepairUntilReady()); }

// Tries once per frame and ends when everything is present. ActiveCompass may start it again while
// an earlier run is waiting; both only fill empty references.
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

void CoreGameManager::PlaySoundPick() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundPick();
}

void CoreGameManager::ScrollFindListTo(ItemGroup kind, bool withHighlight) {
  if (ScrollControl::Exists()) ScrollControl::instance->ScroolTo(kind, withHighlight);
}

void CoreGameManager::MoveCameraEndDark() {
  if (CameraControl::Exists()) CameraControl::instance->MoveCameraEndDark();
}

// ---- Taps ----

void CoreGameManager::OnFingerDown(const engine::Finger& finger) {
  // A second finger makes the touch a pinch, which never finds.
  pending_.reset();
  // Announced for every touch, before the interface test, and the spotlight goes out for every
  // touch too.
  engine::Announce(TapStarted{});
  if (GameConfig::Exists() && GameConfig::instance->SpotLight) GameConfig::instance->SpotLight->SetActive(false);

  const engine::Vec2 screen = finger.screenPosition;
  if (IsPointerOverUIObject(screen) || isBoosterTut) return;
  if (engine::Input().IsOverUi(screen)) return;

  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  // The ray has no direction, so it tests just the touched point, and only against the layers in
  // layerSelect.
  const auto hit = engine::Engine::Current().physics().Raycast2D(world, {0, 0}, kRayDistance, layerSelect);
  if (!hit) {
    // Only marked here: the touch may turn out to be a drag, so OnFingerUp decides whether it was
    // a wrong tap. A touch on a blocker returns further down without the mark and costs the player
    // nothing.
    isWrongClick = true;
    return;
  }
  // Item visuals are their point's children; anything else (blockers, scenery) takes the tap.
  engine::Node* parent = hit.collider->node().parent();
  PointConfig* point = parent ? parent->GetComponent<PointConfig>() : nullptr;
  if (!point) return;
  if (findOnRelease) {
    // The finger's start position is stored, so that the watch can tell a tap from a drag.
    pending_ = PendingFind{point, finger.index, finger.startScreenPosition};
    return;
  }
  FindOnTouch(*point, screen);
}

void CoreGameManager::FindOnTouch(PointConfig& point, engine::Vec2 screen) {
  pointClick = &point;
  if (currentMode == GameMode::PAIR) {
    PairTap(point, screen);
  } else {
    FoundTap(point, screen);
  }
}

// A finger that drags away and back is still a drag: the watch runs every frame.
void CoreGameManager::WatchPendingFind() {
  if (!pending_) return;
  const engine::Touch& touch = engine::Input();
  const engine::Finger* finger = touch.Find(pending_->finger);
  // The find is dropped if the finger is gone, the wheel turns, a second finger is down, or the
  // finger is more than tapPixels from its start. The distance is taken from the start and not
  // from the last frame, so a slow drag counts as well.
  if (!finger || touch.wheelNotches() != 0 || touch.fingers().size() > 1 ||
      (finger->screenPosition - pending_->start).Length() > touch.tapPixels)
    pending_.reset();
}

void CoreGameManager::OnFingerUp(const engine::Finger& finger) {
  if (pending_ && pending_->finger == finger.index) {
    // Checked once more, since the finger may have moved after the last Update.
    WatchPendingFind();
    PointConfig* point = pending_ ? pending_->point.get() : nullptr;
    pending_.reset();
    // While the finger was down the point may have been destroyed or found by other means, or the
    // level won.
    if (point && !point->itemInfo.isFound && !isWin) FindOnTouch(*point, finger.screenPosition);
  }
  // A touch held for kWrongTapSeconds or longer is taken as a look round the map and not as a
  // wrong guess.
  if (isWrongClick && finger.age < kWrongTapSeconds) {
    const engine::Vec2 screen = finger.screenPosition;
    if (!engine::Input().IsOverUi(screen) && !IsPointerOverUIObject(screen)) {
      engine::Announce(WrongTap{screen});
      OnWrong();
    }
  }
  // Cleared on every release, so that a miss cannot be charged to a later touch.
  isWrongClick = false;
}

void CoreGameManager::FoundTap(PointConfig& point, engine::Vec2 screen) {
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // the find with its counters
  if (isTut) {
    // In the tutorial only the item it points at can be found; another item is ignored without
    // counting as wrong.
    if (&point != pointTut.get()) return;
    point.FoundItem();
    PlaySoundTrue();
    CommonFindSteps(point, screen);
    engine::Announce(TutorialItemFound{});
    // Cleared after the announcement, so listeners that look at isTut still see the tutorial
    // running.
    isTut = false;
    return;
  }
  PlaySoundTrue();
  point.FoundItem();
  CommonFindSteps(point, screen);
  engine::Announce(RegularFind{screen});
}

void CoreGameManager::CommonFindSteps(PointConfig& point, engine::Vec2 screen) {
  if (isVibOn) engine::Haptics::LightImpact();
  // Counts before announcing, so a capping advert that has come due is asked for before listeners
  // hear of the find.
  OnFound();
  engine::Announce(ItemFound{point.itemInfo.itemGroup, screen});
}

void CoreGameManager::PairTap(PointConfig& point, engine::Vec2 screen) {
  const ItemGroup kind = point.itemInfo.itemGroup;
  // The selection is held weakly: a selected item that was destroyed reads as no selection, and
  // this tap becomes a first tap.
  PointConfig* selected = point1.get();
  // A selection is heard as well as seen: the player knows the first tap counted.
  if (!selected) {
    ScrollFindListTo(kind, true);
    point1 = &point;
    ShowHighlightPair(point, true);
    PlaySoundPick();
    return;
  }
  // A second tap on the selected item neither cancels the selection nor counts as wrong.
  if (selected == &point) return;
  // Another kind of item replaces the selection, again without a wrong tap.
  if (selected->itemInfo.itemGroup != kind) {
    point1 = &point;
    ShowHighlightPair(point, true);
    ScrollFindListTo(kind, true);
    PlaySoundPick();
    return;
  }

  // The twin: both are found, and the pair counts once towards the chest, in one commit.
  const engine::KeyValueStore::Transaction step(engine::Prefs());
  // Marks the second item beside the first; both markers then stay up for kPairMarkerSeconds.
  ShowHighlightPair(point, false);
  const engine::Weak<CoreGameManager> self(this);
  engine::Tweens()
      .DelayedCall(kPairMarkerSeconds,
                   [self] {
                     if (self) self->HideHighlightPair();
                   })
      .SetLink(*this);
  if (isVibOn) engine::Haptics::LightImpact();
  // This path does not go through CommonFindSteps, so the capping count made there is not made for
  // a pair.
  selected->FoundItem();
  point.FoundItem();
  PlaySoundTrue();
  if (dataManager) dataManager->UpdateChessProgress();
  if (const engine::Camera* camera = engine::Camera::main())
    engine::Announce(ItemFound{kind, camera->WorldToScreenPoint(selected->node().position()).xy()});
  // Each item of the pair gets its own event: the first from its place on screen, the second from
  // the finger. Without a main camera only this second one is sent.
  engine::Announce(ItemFound{kind, screen});
  engine::Tweens()
      .DelayedCall(kScrollHighlightSeconds,
                   [] {
                     if (GameConfig::Exists() && GameConfig::instance->scrollHighLight)
                       GameConfig::instance->scrollHighLight->SetActive(false);
                   })
      .SetLink(*this);
  // The next tap starts a new pair.
  point1.reset();
}

void CoreGameManager::ShowHighlightPair(PointConfig& point, bool isFirst) {
  HighlighPair* marker = (isFirst ? hlPair1 : hlPair2).get();
  // A scene without markers still plays: the selection itself is kept in point1.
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

// Under the capping test switch the screen's notice comes first and asks for the advert.
void CoreGameManager::AskCappingAdvert(const std::string& placement) {
  if (gameManager && gameManager->isTestCappingVer) {
    engine::Announce(CappingNoticeDue{placement});
  } else {
    ads::ShowInterstitial(placement, {});
  }
}

// A find clears the wrong count, so only wrong taps with no find between them add up. With limits
// 10, 8, 5 at position 2, the fifth find asks for an advert and the next one needs eight more.
void CoreGameManager::OnFound() {
  ++countFound;
  countWrong = 0;
  if (limitFound.empty() || countFound < CappingLimit(limitFound, countFoundIndex)) return;
  AskCappingAdvert("foundCapping");
  // The position goes on falling below 0, where CappingLimit keeps giving the first entry; the
  // saturating sum stops it from wrapping at the lowest integer.
  countFoundIndex = GameHelper::SaturatingAdd(countFoundIndex, -1);
  engine::Prefs().SetInt(MyConst::KEY_INDEX_FOUND, countFoundIndex);
  countFound = countWrong = 0;
}

// Works like OnFound with its own list and position, but a wrong tap leaves countFound alone until
// an advert is asked for.
void CoreGameManager::OnWrong() {
  PlaySoundWrong();
  ++countWrong;
  if (limitWrong.empty() || countWrong < CappingLimit(limitWrong, countWrongIndex)) return;
  AskCappingAdvert("failCapping");
  countWrongIndex = GameHelper::SaturatingAdd(countWrongIndex, -1);
  engine::Prefs().SetInt(MyConst::KEY_INDEX_WRONG, countWrongIndex);
  countFound = countWrong = 0;
}

// ---- Wins ----

std::string CoreGameManager::LevelLabel() const {
  const int32_t map = gameManager ? gameManager->GetCurrentLevel() : 0;
  const int32_t level = gameManager ? gameManager->lvMapComplete : 1;
  // Maps count from 0 in the code and from 1 in the label: map 0 at level 1 gives "Map1_Level1_"
  // and the mode's name. The sum is made in 64 bits so that the largest map number cannot
  // overflow.
  return "Map" + std::to_string(static_cast<std::int64_t>(map) + 1) + "_Level" + std::to_string(level) + "_" + ToString(currentMode);
}

std::string CoreGameManager::DailyLabel() const {
  const int32_t day = gameManager ? gameManager->lvDaily_Day : 0;
  const int32_t month = gameManager ? gameManager->lvDaily_Month : 0;
  return "Daily_Day" + std::to_string(day) + "_Month" + std::to_string(month);
}

// Returns true for the first win of a level only, and each win handler leaves on false before it
// records anything. isWin is set before the announcement, so listeners already see the level as
// won.
bool CoreGameManager::BeginWin(GameMode mode) {
  if (isWin) return false;
  isWin = true;
  PlaySoundWin();
  engine::Announce(LevelWon{mode});
  return true;
}

// Empty without a game manager or a current entry, so a filled result also means that gameManager
// is set.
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
  prefs.DeleteKey(entry.lvName + ToString(currentMode) + MyConst::LEVEL_LOOKED);
  prefs.DeleteKey(entry.lvName);
  // CameraControl::AreaProgress reads this key, so deleting it takes the map's area progress back
  // to 0.
  if (dataManager) prefs.DeleteKey(dataManager->currentLevel + MyConst::LEVEL_PROGRESS);
}

void CoreGameManager::RaiseLevelNumber(const LevelMapData& entry) {
  // The key uses the entry's own mode, while DeleteMapProgress uses the mode being played. The
  // number goes up by one, 4 to 5, and stays at kMaxLevelNumber once there.
  const std::string key = MyConst::KEY_LV_MAP + entry.lvName + ToString(entry.lvGameMode);
  engine::Prefs().SetInt(key, std::min(GameHelper::PlayerPref_intIn(key, 1, 1, kMaxLevelNumber) + 1, kMaxLevelNumber));
}

void CoreGameManager::ReportLevelEnd(const std::string& label) {
  if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_end_level(label);
}

void CoreGameManager::OnClassicGameWin() {
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // all of the win, or none of it
  if (!BeginWin(GameMode::CLASSIC)) return;
  auto& prefs = engine::Prefs();
  prefs.SetInt(MyConst::KEY_COUNT_WIN_CLASSIC,
               GameHelper::SaturatingAdd(GameHelper::PlayerPref_intIn(MyConst::KEY_COUNT_WIN_CLASSIC, 0, 0, INT32_MAX), 1));
  // The entry is a copy taken before the unlock, so everything below names the map just won even
  // if the unlock moves the current level on.
  const auto entry = CurrentEntry();
  if (entry) DeleteMapProgress(*entry);
  if (gameManager) gameManager->UnlockNextLevel();
  if (entry) RaiseLevelNumber(*entry);
  // Has to be read before the key is written on the next line.
  const bool firstWin = !prefs.HasKey(MyConst::KEY_1st_WIN);
  if (firstWin) prefs.SetString(MyConst::KEY_1st_WIN, "done");
  engine::Announce(LevelEnded{GameMode::CLASSIC, firstWin});
  if (gameManager) gameManager->UIHomeIndex = 2;
  engine::Announce(ModeWon{GameMode::CLASSIC, entry ? entry->lvName : std::string()});
  ReportLevelEnd(LevelLabel());
  if (mapManager && mapManager->isMap1Lv1)
    if (FirebaseManager* analytics = Analytics()) analytics->checkpoint_tut_next_item(185);
  // Last: it compares the map with the furthest unlocked one, which the unlock just moved.
  if (gameManager) gameManager->EndGameSave();
  if (entry && AppsflyerEventRegister::Exists()) AppsflyerEventRegister::instance->TrackEndLevelClassic(entry->lvName);
}

void CoreGameManager::OnPairModeGameWin() {
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // all of the win, or none of it
  if (!BeginWin(GameMode::PAIR)) return;
  engine::Announce(LevelEnded{GameMode::PAIR, false});
  const auto entry = CurrentEntry();
  // The entry test also covers gameManager, without which CurrentEntry returns nothing. Unlike a
  // classic win, this one does not delete the map's progress.
  if (entry && gameManager->IsValidNextLevel()) RaiseLevelNumber(*entry);
  engine::Announce(ModeWon{GameMode::PAIR, entry ? entry->lvName : std::string()});
  ReportLevelEnd(LevelLabel());
  if (gameManager) gameManager->EndGameSave();
}

void CoreGameManager::OnTimeModeGameWin() {
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // all of the win, or none of it
  if (!BeginWin(GameMode::TIME)) return;
  const auto entry = CurrentEntry();
  // Stops here for the timer to handle the win before LevelEnded is announced; a level without a
  // timer skips it.
  if (PanelTime* timer = LevelTimer()) timer->OnTimeModeWin();
  engine::Announce(LevelEnded{GameMode::TIME, false});
  if (entry && gameManager->IsValidNextLevel()) RaiseLevelNumber(*entry);
  engine::Announce(ModeWon{GameMode::TIME, entry ? entry->lvName : std::string()});
  ReportLevelEnd(LevelLabel());
  if (gameManager) gameManager->EndGameSave();
}

void CoreGameManager::OnSpecialGameWin() {
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // all of the win, or none of it
  if (!BeginWin(GameMode::SPECIAL)) return;
  const auto entry = CurrentEntry();
  if (entry) {
    // Stored per map, under the catalogue name. OnDarkGameWin writes the same kind of key, so both
    // modes share one record of cleared maps.
    engine::Prefs().SetString(MyConst::KEY_SPECIAL_WIN + entry->lvName, "cleared");
    DeleteMapProgress(*entry);
  }
  if (PanelTime* timer = LevelTimer()) timer->OnTimeModeWin();
  engine::Announce(LevelEnded{GameMode::SPECIAL, false});
  // Without an entry ModeWon is not sent at all, whereas the classic, pair and time wins send it
  // with an empty name.
  if (entry) engine::Announce(ModeWon{GameMode::SPECIAL, entry->lvName});
  ReportLevelEnd(LevelLabel());
  if (entry)
    if (FirebaseManager* analytics = Analytics()) analytics->win_special(entry->lvName);
}

void CoreGameManager::OnDarkGameWin() {
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // all of the win, or none of it
  if (!BeginWin(GameMode::DARK)) return;
  if (PanelTime* timer = LevelTimer()) timer->OnTimeModeWin();
  const auto entry = CurrentEntry();
  if (entry) engine::Prefs().SetString(MyConst::KEY_SPECIAL_WIN + entry->lvName, "cleared");
  // A dark day of the calendar is won through here too; the calendar must see it.
  if (currentMode == GameMode::DAILY) MarkDailyWon();
  // Without a map there is nothing to light up and the camera stays, but the end is still
  // announced after the same delay.
  if (mapManager) {
    mapManager->WingameDark();
    MoveCameraEndDark();
  }
  // The popup waits for the map to light up.
  engine::Tweens()
      .DelayedCall(kDarkRevealSeconds, [] { engine::Announce(LevelEnded{GameMode::DARK, false}); })
      .SetLink(*this);
  // Does not wait for the reveal, so ModeWon is heard before the delayed LevelEnded, the reverse
  // of the classic order.
  if (entry) engine::Announce(ModeWon{GameMode::DARK, entry->lvName});
  ReportLevelEnd(LevelLabel());
}

void CoreGameManager::MarkDailyWon() {
  if (!gameManager || !DataManager2::Exists()) return;
  DataManager2& profile = *DataManager2::instance;
  auto& months = profile.gameSave.listData_Month;
  // The month is already an index, but the day counts from 1: day 5 is entry 4.
  const int32_t month = gameManager->lvDaily_IDGameSave, day = gameManager->lvDaily_Day - 1;
  // The month is tested before it is used to look up the day list; the order of the tests keeps a
  // bad month from reading outside the list.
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
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // all of the win, or none of it
  // A daily win is recorded in the calendar alone and needs no catalogue entry.
  if (!BeginWin(GameMode::DAILY)) return;
  MarkDailyWon();
  if (PanelTime* timer = LevelTimer()) timer->OnTimeModeWin();
  engine::Announce(LevelEnded{GameMode::DAILY, false});
  ReportLevelEnd(DailyLabel());
}

void CoreGameManager::OnEventDailyGameWin() {
  const engine::KeyValueStore::Transaction step(engine::Prefs());  // all of the win, or none of it
  if (!BeginWin(GameMode::EVENT_DAILY)) return;
  // Without a game manager the win is still latched and announced, but the run cannot go on.
  if (!gameManager) return;
  GameManager& gm = *gameManager;
  ReportLevelEnd("EventDailyMap" + std::to_string(gm.currentEventDailyMapIndex));
  // With seven maps, index 6 is the last and ends the run. An empty list gives -1 on the right and
  // ends it as well.
  if (gm.currentEventDailyMapIndex >= static_cast<int32_t>(gm.eventDailyMapsDatas.size()) - 1) {
    engine::Announce(LevelEnded{GameMode::EVENT_DAILY, false});
    if (FirebaseManager* analytics = Analytics()) analytics->fb_win_daily_event(gm.timeTotalPlayed);
    if (AppsflyerEventRegister::Exists()) AppsflyerEventRegister::instance->af_win_event_daily(gm.timeTotalPlayed);
    return;
  }
  gm.WinLevelEventDaily();
  // The next map of the run, after an advert.
  const engine::Weak<CoreGameManager> self(this);
  // Reloading the scene is what starts the next map. It happens in the advert's callback, and only
  // if this level still exists by then.
  ads::ForceShowInterstitial("windailyEventLv" + std::to_string(gm.currentEventDailyMapIndex), [self] {
    if (self) engine::Scenes().ReloadActiveScene();
  });
}

// ---- Boosters ----

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
constexpr float kMarkSize = 2.6f;            // world units: it must read at the zoomed-out view
constexpr int kMarkSortingLayer = 11;        // over the items and their markers
constexpr float kMarkPulse = 1.18f, kMarkPulseSeconds = 0.45f;

CameraControl* Camera() { return CameraControl::Exists() ? CameraControl::instance.get() : nullptr; }

// Depth is left out, so a needle drawn in front of the items does not seem farther from them.
float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return (a.xy() - b.xy()).Length(); }

// The first point of the nearest search; null when it has no candidate.
PointConfig* Nearest(const MapManager& map) {
  const std::vector<PointAndDist> list = map.GetNearestPointNotFound();
  return list.empty() ? nullptr : list.front().point;
}

}  // namespace

// In PAIR with an item selected the hint goes to a partner for that item; otherwise, also in PAIR
// without a selection, it goes to the nearest item.
PointConfig* CoreGameManager::HintTarget() {
  FetchManagers();
  if (!mapManager) return nullptr;
  if (currentMode == GameMode::PAIR && point1) return mapManager->PointNotFound_3(*point1);
  return Nearest(*mapManager);
}

void CoreGameManager::ActiveHint() {
  PointConfig* target = HintTarget();
  // Nothing left to point at: the hint is spent with nothing to show.
  if (!target) return;
  // Without a camera control the hint has no effect either.
  if (CameraControl* camera = Camera()) camera->MoveCameraHint(*target);
}

void CoreGameManager::ActiveCompass() {
  ActiveFixNull();
  FetchManagers();
  activeCompass = true;
  if (compass) compass->SetActive(true);
  // Overwrites the member, so later uses in this level keep the test duration.
  if (gameManager && gameManager->isTest) compassTime = MyConst::FLOAT_COMPASS_TIME_TEST;
  // A second use while the needle is out starts the full time again; the old timer would otherwise
  // end it early.
  if (compassTimer_) compassTimer_->Kill();
  const engine::Weak<CoreGameManager> self(this);
  compassTimer_ = engine::Tweens()
                      .DelayedCall(compassTime,
                                   [self] {
                                     if (self) self->EndCompass();
                                   })
                      .SetLink(*this);
}

void CoreGameManager::EndCompass() {
  activeCompass = false;
  if (compass) compass->SetActive(false);
  // Cleared so that the next use searches afresh instead of turning towards an old target.
  targetPoint.reset();
  if (AdsManager::Exists()) AdsManager::instance->ActiveRateApp();
}

void CoreGameManager::Update() {
  // Runs ahead of the compass tests, which leave early on most frames without a compass in use.
  WatchPendingFind();
  if (!activeCompass || isWin || !mapManager) return;
  engine::Node* needle = compass.get();
  if (!needle) return;
  // The same size on screen at every zoom.
  if (const engine::Camera* camera = engine::Camera::main()) {
    // The needle grows with the view: at twice kNeedleViewSize its scale is 2, which cancels the
    // zoom.
    const float scale = camera->orthographicSize / kNeedleViewSize;
    needle->localScale = {scale, scale, 1};
  }
  if (currentMode == GameMode::PAIR) {
    TrackPair(*needle);
  } else {
    TrackNearest(*needle);
  }
}

// A target that is gone or found is replaced by the nearest item; the needle turns from the
// next frame on. With no candidate the old target stays.
void CoreGameManager::TrackNearest(engine::Node& needle) {
  const PointConfig* target = targetPoint.get();
  if (!target || target->itemInfo.isFound) {
    // The search runs only when a target is needed, not on every frame.
    if (PointConfig* nearest = Nearest(*mapManager)) targetPoint = nearest;
    return;
  }
  engine::Announce(CompassPointed{target->node().position()});
  TurnAndShake(needle, *target);
}

// In PAIR the needle points at the selection's twin, taken in point order; blocking is not
// tested there.
void CoreGameManager::TrackPair(engine::Node& needle) {
  const PointConfig* selected = point1.get();
  const PointConfig* target = targetPoint.get();
  if (target && !target->itemInfo.isFound) {
    // A target still to be found is kept unless it is the selected item itself or of another kind.
    // The local pointer changes with targetPoint, so the needle turns to the twin in this same
    // frame; with no twin the old target stays.
    if (selected && (target == selected || selected->itemInfo.itemGroup != target->itemInfo.itemGroup))
      if (PointConfig* twin = mapManager->PointNotFound_2(*selected)) {
        targetPoint = twin;
        target = twin;
      }
    TurnAndShake(needle, *target);
    return;
  }
  if (selected) {
    if (PointConfig* twin = mapManager->PointNotFound_2(*selected)) targetPoint = twin;
    return;
  }
  // With neither a usable target nor a selection, the nearest item serves until the player picks
  // one.
  if (PointConfig* nearest = Nearest(*mapManager)) targetPoint = nearest;
}

void CoreGameManager::TurnAndShake(engine::Node& needle, const PointConfig& target) {
  const engine::Vec3 n = needle.position(), t = target.node().position();
  // The angle runs from the target to the needle: a target straight to the left gives 0 degrees
  // and one straight below gives 90.
  needle.localRotation = std::atan2(n.y - t.y, n.x - t.x) * kRadiansToDegrees;
  // One shake runs at a time. When it ends the flag clears, and a needle that is still near its
  // target starts the next one.
  if (PlanarDistance(n, t) >= disShake || isCompasShaking) return;
  isCompasShaking = true;
  const engine::Weak<CoreGameManager> self(this);
  engine::Tweens()
      .ShakePosition(needle, kCompassShakeSeconds, shakeStreng, shakeVi, static_cast<float>(shakeRandom), true)
      .SetLink(*this)
      .OnComplete([self] {
        if (self) self->isCompasShaking = false;
      });
}

void CoreGameManager::ActiveHighlight(const HighlightSettings& settings) {
  // Stored before the search, so the cooldown applies even when there is nothing to mark.
  engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, settings.secondCooldownHighlight);
  engine::Announce(HighlightUsed{});
  FetchManagers();
  // A highlight still on screen gives way to the new one.
  if (highlightStep_) highlightStep_->Kill();
  ClearHighlightMarks();

  const std::vector<PointAndDist> nearest = mapManager ? mapManager->GetNearestPointNotFound() : std::vector<PointAndDist>{};
  if (nearest.empty()) {
    // Ending at once still announces HighlightEnded, so whoever heard HighlightUsed is not left
    // waiting.
    EndHighlight();
    return;
  }
  // Held weakly, because points may be destroyed during the zoom.
  std::vector<engine::Weak<PointConfig>> candidates;
  candidates.reserve(nearest.size());
  for (const PointAndDist& entry : nearest) candidates.emplace_back(entry.point);
  if (CameraControl* camera = Camera())
    camera->MoveCameraHighlightOut(*nearest.front().point, static_cast<float>(settings.zoomOutHighlight),
                                   kHighlightZoomSeconds);
  // Timed here rather than on the zoom itself, which a later camera move may take over.
  const engine::Weak<CoreGameManager> self(this);
  highlightStep_ = engine::Tweens()
                       .DelayedCall(kHighlightZoomSeconds,
                                    [self, candidates, settings] {
                                      if (self) self->MarkHighlights(candidates, settings);
                                    })
                       .SetLink(*this);
}

// In order of the search, skipping what was found or got covered meanwhile.
void CoreGameManager::MarkHighlights(const std::vector<engine::Weak<PointConfig>>& candidates,
                                     const HighlightSettings& settings) {
  ClearHighlightMarks();
  // A negative amount becomes 0 here; converted directly to an unsigned size it would be huge.
  const auto most = static_cast<std::size_t>(std::max(settings.amountHighlight, 0));
  for (const auto& weak : candidates) {
    if (listAllPoint_Highlight.size() >= most) break;
    PointConfig* point = weak.get();
    // Skipped points do not use up the amount: with 3 wanted and one of the first three already
    // found, the fourth is marked too.
    if (!point || !point->IsLive() || IsBlock(*point)) continue;
    listAllPoint_Highlight.emplace_back(point);
    engine::Node& mark = point->node().AddChild("highlightMark");
    auto& sprite = mark.AddComponent<engine::SpriteRenderer>();
    sprite.SetPicture(settings.effectHighlight);
    // The same size whatever the point's own scale.
    const engine::Vec3 scale = point->node().lossyScale();
    // The mark is a child and takes on its point's scale, so the size is divided by it: a scale of
    // 2 gives 1.3 and one of -0.5 gives 5.2. A zero scale keeps the full size, since it cannot be
    // divided by.
    auto across = [](float s) { return s != 0 ? kMarkSize / std::abs(s) : kMarkSize; };
    sprite.size = {across(scale.x), across(scale.y)};
    sprite.sortingLayer = kMarkSortingLayer;
    // Grows and shrinks without end; the pulse has no stop of its own and lasts until the mark
    // goes.
    engine::Tweens()
        .Scale(mark, kMarkPulse, kMarkPulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    listAllEffect.emplace_back(&mark);
  }
  const engine::Weak<CoreGameManager> self(this);
  highlightStep_ = engine::Tweens()
                       .DelayedCall(settings.highlightTime,
                                    [self] {
                                      if (self) self->EndHighlight();
                                    })
                       .SetLink(*this);
}

void CoreGameManager::EndHighlight() {
  // Must be read before ClearHighlightMarks empties the list. The first marked point may be gone
  // by now, and then the camera stays where it is.
  PointConfig* first = listAllPoint_Highlight.empty() ? nullptr : listAllPoint_Highlight.front().get();
  if (first)
    if (CameraControl* camera = Camera()) camera->MoveCameraHint_Higlight(*first);
  ClearHighlightMarks();
  engine::Announce(HighlightEnded{});
}

void CoreGameManager::ClearHighlightMarks() {
  // A mark that went away with its point reads as null here and is skipped.
  for (const auto& mark : listAllEffect)
    if (mark) engine::Destroy(*mark);
  listAllEffect.clear();
  listAllPoint_Highlight.clear();
}
