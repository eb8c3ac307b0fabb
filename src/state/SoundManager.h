#pragma once
// The game's sound effects and the mute switches of its two channels. Every effect goes on
// the one effects channel, so a new effect cuts off the one still playing.
#include <string>

#include "platform/Audio.h"
#include "platform/SceneSingleton.h"

class SoundManager : public engine::SceneSingleton<SoundManager> {
public:
  engine::AudioChannel asMusic = engine::AudioChannel::Music;
  engine::AudioChannel asSound = engine::AudioChannel::Effects;
  // The music loop the scene puts on the music channel; it starts with the manager.
  std::string clipMusic = "sounds/music";
  std::string clipSoundClick = "sounds/click";
  std::string clipSoundChest = "sounds/chest";
  std::string clipSoundWin = "sounds/win";
  std::string clipSoundLost = "sounds/lost";
  std::string clipSoundWrong = "sounds/wrong";
  std::string clipSoundTrue = "sounds/true";
  std::string clipSoundBalloonPop = "sounds/balloon_pop";
  std::string clipSoundPick = "sounds/pick";

  // Applies the stored switches, then starts the music loop.
  void Start() override;

  // Applies the stored music and sound switches to the two channels.
  void Init();
  void TurnMusicOn(bool isOn);
  void TurnSoundOn(bool isOn);

  void PlaySoundClick() { PlayEffect(clipSoundClick); }
  void PlaySoundChest() { PlayEffect(clipSoundChest); }
  void PlaySoundWin() { PlayEffect(clipSoundWin); }
  void PlaySoundLost() { PlayEffect(clipSoundLost); }
  void PlaySoundWrong() { PlayEffect(clipSoundWrong); }
  // A found item; balloons pop instead on a BALLOON map in SPECIAL. Silent without a game manager.
  void PlaySoundTrue();
  void PlaySoundBalloonPop() { PlayEffect(clipSoundBalloonPop); }
  // A PAIR selection made or moved.
  void PlaySoundPick() { PlayEffect(clipSoundPick); }

private:
  void PlayEffect(const std::string& clip);
};
