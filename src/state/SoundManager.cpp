/*
 * Routes music and effects to two separately muted channels. Start mutes or unmutes them from the
 * game manager's switches before the loop begins; without a manager Init leaves both channels as
 * they are and the music still starts.
 */
#include "state/SoundManager.h"

#include "records/GameMode.h"
#include "records/SpecialType.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"

void SoundManager::Start() {
  Init();
  if (!clipMusic.empty()) engine::Sound().Play(asMusic, clipMusic, true);
}

void SoundManager::Init() {
  if (!GameManager::Exists()) return;
  TurnMusicOn(GameManager::instance->IsMusicOn());
  TurnSoundOn(GameManager::instance->IsSoundOn());
}

// The switch says "on" while the channel takes "muted", hence the negation.
void SoundManager::TurnMusicOn(bool isOn) { engine::Sound().SetMuted(asMusic, !isOn); }
void SoundManager::TurnSoundOn(bool isOn) { engine::Sound().SetMuted(asSound, !isOn); }

void SoundManager::PlaySoundTrue() {
  if (!GameManager::Exists()) return;
  const auto entry = CurrentLevelEntry();
  const bool balloon = Mode() == GameMode::SPECIAL && entry && entry->specialType == SpecialType::BALLOON;
  PlayEffect(balloon ? clipSoundBalloonPop : clipSoundTrue);
}

void SoundManager::PlayEffect(const std::string& clip) { engine::Sound().Play(asSound, clip); }
