/*
 * Draws the found count against a target and turns a finished map into a win. Refresh reads the
 * counts from the data manager; once the found count equals the whole map's total it punches the
 * bar, and the end of that tween calls StartWin with the mode read when the punch began.
 * `punching_` keeps further refreshes during the punch from starting a second win.
 */
#include "screens/PanelProgress.h"

#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "play/CoreGameManager.h"
#include "records/LevelMapData.h"
#include "state/DataManager.h"
#include "state/GameManager.h"

namespace {

constexpr float kPunchStrength = 0.1f;  // of the bar's own size
constexpr int kPunchVibrato = 6;

std::string Fraction(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }

// A total of zero gives an empty bar instead of a division by zero.
float Ratio(int32_t a, int32_t b) { return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.f; }

// The win of the mode being played; a daily map that is a dark one wins as a dark map.
void StartWin(GameMode mode) {
  if (!CoreGameManager::Exists()) return;
  CoreGameManager& core = *CoreGameManager::instance;
  switch (mode) {
    case GameMode::CLASSIC: core.OnClassicGameWin(); break;
    case GameMode::PAIR: core.OnPairModeGameWin(); break;
    case GameMode::TIME: core.OnTimeModeGameWin(); break;
    case GameMode::SPECIAL: core.OnSpecialGameWin(); break;
    case GameMode::DARK: core.OnDarkGameWin(); break;
    case GameMode::DAILY: {
      const std::optional<LevelMapData> entry = GameManager::Exists() ? GameManager::instance->CurrentLevel() : std::nullopt;
      // Without a current level, or without "dark" in its name, the map wins as an ordinary daily
      // one.
      if (entry && entry->lvName.find("dark") != std::string::npos) {
        core.OnDarkGameWin();
      } else {
        core.OnDailyGameWin();
      }
      break;
    }
    case GameMode::EVENT_DAILY: core.OnEventDailyGameWin(); break;
    default: break;
  }
}

}  // namespace

void PanelProgress::Refresh() {
  if (!DataManager::Exists()) return;
  const DataManager& data = *DataManager::instance;
  const GameManager* gm = GameManager::Exists() ? GameManager::instance.get() : nullptr;
  const GameMode mode = gm ? gm->currentMode : GameMode::NONE;
  const int32_t found = data.CurrentProgress();
  const int32_t full = data.FullProgress();

  // A first classic play counts towards the next area; every other play towards the whole map.
  const bool byArea = mode == GameMode::CLASSIC && gm && gm->lvMapComplete == 1;
  // The target only affects the drawing; the win test below compares with `full`. With 40 found,
  // an area target of 40 and a map total of 100, the bar reads 40/40 but no win starts.
  const int32_t target = byArea ? data.GetCurrentLevelProgressInfo() : full;
  if (imgProgress) imgProgress->SetFill(Ratio(found, target));
  // Pair mode shows pairs: 6 found of 20 reads "3/10", and an odd find is rounded down until its
  // partner is found.
  if (txtProgress) txtProgress->text = mode == GameMode::PAIR ? Fraction(found / 2, full / 2) : Fraction(found, target);

  if (found != full || punching_) return;
  punching_ = true;
  engine::Node& bar = node();
  const engine::Weak<PanelProgress> self(this);
  engine::Tweens()
      .PunchScale(bar, bar.localScale * kPunchStrength, kPunchSeconds, kPunchVibrato, 1)
      .SetLink(*this)
      .OnComplete([self, mode] {
        if (!self) return;
        // Cleared before the win starts, so a later full bar can punch again.
        self->punching_ = false;
        StartWin(mode);
      });
}
