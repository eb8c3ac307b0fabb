#include "play/PanelTime.h"

#include <optional>

#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "play/CoreGameManager.h"
#include "play/LevelEvents.h"
#include "play/MapManager.h"
#include "play/StoredSeconds.h"
#include "state/DataManager.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"
#include "state/TimeSupport.h"

namespace {

void Show(const engine::Weak<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// What is left of the map's last clock; a stored 0 or less is a clock that ran out.
std::optional<int32_t> StoredRemain(const std::string& lvName) {
  const auto stored = ReadStoredSeconds(MyConst::KEY_REMAIN_TIME + lvName, 0);
  if (stored && *stored > 0) return stored;
  return std::nullopt;
}

const std::string* IntroductionKey(SpecialType type) {
  switch (type) {
    case SpecialType::BALLOON: return &MyConst::KEY_PLAYED_BALLON;
    case SpecialType::THIEF: return &MyConst::KEY_PLAYED_THIEF;
    case SpecialType::BENDY: return &MyConst::KEY_PLAYED_BENDY;
    default: return nullptr;
  }
}

// Every item found counts as won already: the win itself waits a second for the progress
// bar, and a clock running out in that second must not take the level away.
bool IsWon() {
  if (CoreGameManager::Exists() && CoreGameManager::instance->isWin) return true;
  if (!DataManager::Exists()) return false;
  const DataManager& data = *DataManager::instance;
  return data.FullProgress() > 0 && data.CurrentProgress() >= data.FullProgress();
}

}  // namespace

void PanelTime::Awake() {
  Show(refs.panel, false);
  Show(refs.panelSpecial, false);
}

void PanelTime::Init() {
  // One countdown at a time: a new start ends the last one and everything it waited for.
  StopAllRoutines();
  const GameManager* gm = Game();
  const GameMode mode = Mode();
  const auto entry = CurrentLevelEntry();
  lvName_ = entry ? entry->lvName : std::string();
  fullTime_ = gm ? (mode == GameMode::DAILY ? gm->dailyTime : gm->specialTime) : 0;

  if (mode == GameMode::TIME) {
    Show(refs.panel, true);
    Show(refs.timeDisplay, true);
    Show(refs.panelSpecial, false);
    engine::KeyValueStore& prefs = engine::Prefs();
    if (prefs.HasKey(MyConst::KEY_1st_TIME)) {
      remainTime = StoredRemain(lvName_).value_or(gm ? gm->gameTime : 0);
      StartCountdown();
    } else {
      // The clock starts when the introduction is closed (ActiveTimemode).
      remainTime = gm ? gm->gameTime : 0;
      ShowTime();
      Show(refs.panelTutTime, true);
      prefs.SetString(MyConst::KEY_1st_TIME, "done");
    }
  } else if (mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY) {
    Show(refs.panel, true);
    Show(refs.panelSpecial, true);
    Show(refs.timeDisplay, false);
    // A special map never resumes an old clock, except the one an HOUR booster just refilled.
    const auto refilled = useBoosterTime ? StoredRemain(lvName_) : std::nullopt;
    remainTime = refilled.value_or(gm ? (mode == GameMode::DAILY ? gm->dailyTime : gm->specialTime) : 0);
    StartCountdown();
    StartRoutine(SpecialStartUp());
  }

  if (IsDarkMap()) {
    if (MapManager::Exists()) MapManager::instance->SetupDark();
    StartRoutine(DarkWhenMapReady());
  }
}

void PanelTime::AddTime(int32_t seconds) {
  StopAllRoutines();
  remainTime = seconds;
  if (!lvName_.empty()) engine::Prefs().SetInt(MyConst::KEY_REMAIN_TIME + lvName_, remainTime);
  Init();
}

void PanelTime::ActiveTimemode() {
  StopAllRoutines();
  if (const GameManager* gm = Game()) remainTime = gm->gameTime;
  StartCountdown();
  Show(refs.panelTutTime, false);
}

void PanelTime::OnTimeModeWin() { StopAllRoutines(); }

void PanelTime::StartCountdown() {
  ShowTime();
  StartRoutine(Countdown());
}

void PanelTime::ShowTime() {
  const std::string text = TimeSupport::FormatTimeMMSS(remainTime);
  if (refs.txtTime) refs.txtTime->text = text;
  if (refs.txtTimeSpecial) refs.txtTimeSpecial->text = text;
  if (refs.imgTimeRemain) refs.imgTimeRemain->SetFill(fullTime_ > 0 ? static_cast<float>(remainTime) / fullTime_ : 0);
}

// Pausing skips the decrease, not the tick: the time left is stored every second either way.
engine::Routine PanelTime::Countdown() {
  for (;;) {
    if (remainTime <= 0) {
      if (!IsWon()) {
        if (SoundManager::Exists()) SoundManager::instance->PlaySoundLost();
        engine::Announce(TimeRanOut{});
      }
      co_return;
    }
    co_await engine::NextFrame();
    if (!isPause) --remainTime;
    if (!lvName_.empty()) engine::Prefs().SetInt(MyConst::KEY_REMAIN_TIME + lvName_, remainTime);
    if (remainTime >= 0) ShowTime();
    co_await engine::Seconds(1);
  }
}

// The clock waits while the map's kind is introduced for the first time.
engine::Routine PanelTime::SpecialStartUp() {
  co_await engine::NextFrame();
  isPause = true;
  co_await engine::Until([] { return MapManager::Exists(); });
  const auto entry = CurrentLevelEntry();
  const std::string* key = IntroductionKey(entry ? entry->specialType : SpecialType::NONE);
  // A map of no special kind has nothing to introduce: its clock runs at once.
  if (!key || engine::Prefs().HasKey(*key)) {
    isPause = false;
    co_return;
  }
  engine::Announce(SpecialIntroductionDue{});
}

// Once more when the map is surely there: its drawers may be placed after the clock starts.
engine::Routine PanelTime::DarkWhenMapReady() {
  co_await engine::NextFrame();
  co_await engine::Until([] { return MapManager::Exists(); });
  MapManager::instance->SetupDark();
}
