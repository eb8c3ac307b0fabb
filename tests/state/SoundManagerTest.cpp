/*
 * Follows the sound service from stored switches to what the two audio channels do. SoundScene
 * fills the store, builds the managers and runs one frame, after which music is playing and both
 * channels are muted or not. Effects share one channel, so a new one replaces the last. The clip
 * for a found item depends on the current mode and map in GameManager. Audio state is shared by
 * the process, so each scene resets it at both ends.
 */
#include "state/SoundManager.h"

#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "platform/Audio.h"
#include "platform/KeyValueStore.h"
#include "records/GameMode.h"
#include "records/SpecialType.h"
#include "scenes/BootScreen.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

using engine::AudioChannel;
using engine::Sound;

namespace {

// The sound service in a boot scene, after its first frame, on a store holding `music` and
// `sound` (-1: absent).
struct SoundScene {
  testing_support::EngineWithScene env;
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;

  SoundScene(int music = -1, int sound = -1, bool gameManager = true) {
    // Comes before anything is built, so play counts and mutes from an earlier scene can't reach
    // this one.
    Reset();
    if (music >= 0) engine::Prefs().SetInt(MyConst::KEY_MUSIC, music);
    if (sound >= 0) engine::Prefs().SetInt(MyConst::KEY_SOUND, sound);
    // Left out on request; gm then stays null and must not be used by the test.
    if (gameManager) gm = &env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
    // The constructor parameter hides the member of the same name, hence this->.
    this->sound = &AddSoundManager(env.scene().CreateRoot("SoundManager"));
    // The stored switches must already be in place, since the music has started by the end of this
    // frame.
    env.engine.Frame();
  }
  ~SoundScene() { Reset(); }
  static void Reset() {
    Sound().Stop(AudioChannel::Music);
    Sound().Stop(AudioChannel::Effects);
    Sound().SetMuted(AudioChannel::Music, false);
    Sound().SetMuted(AudioChannel::Effects, false);
    Sound().ResetCounts();
  }
};

TEST(SoundManager, ANewEffectCutsOffThePlayingOne) {
  SoundScene s;
  s.sound->PlaySoundWin();
  ASSERT_TRUE(Sound().IsPlaying(AudioChannel::Effects));
  s.sound->PlaySoundClick();
  EXPECT_EQ(Sound().clip(AudioChannel::Effects), "sounds/click");
  // Both starts count, including the effect that was cut off.
  EXPECT_EQ(Sound().playCount(AudioChannel::Effects), 2);
  EXPECT_EQ(Sound().clip(AudioChannel::Music), "sounds/music") << "the music loop plays on";
  EXPECT_TRUE(Sound().IsPlaying(AudioChannel::Music));
}

TEST(SoundManager, StartsTheMusicOnceWithTheStoredSwitches) {
  struct Case {
    int music, sound;
    bool musicMuted, effectsMuted;
  };
  // Of these values only 0 mutes a channel. An absent key counts as on, and so do 2 and 5. The two
  // mixed rows show that each switch reaches its own channel.
  for (const Case c : {Case{-1, -1, false, false}, Case{0, 1, true, false}, Case{1, 0, false, true},
                       Case{0, 0, true, true}, Case{2, 5, false, false}}) {
    SoundScene s(c.music, c.sound);
    EXPECT_EQ(Sound().muted(AudioChannel::Music), c.musicMuted) << c.music;
    EXPECT_EQ(Sound().muted(AudioChannel::Effects), c.effectsMuted) << c.sound;
    // Counted by clip even in the muted rows: muting silences the loop but does not prevent its
    // start.
    EXPECT_EQ(Sound().playCount("sounds/music"), 1);
  }
}

TEST(SoundManager, MutedEffectsStaySilentUntilSwitchedBackOn) {
  SoundScene s;
  s.gm->TurnSoundOn(false);
  // Run again after the switch changes, so that the service takes the new setting over to its
  // channel.
  s.sound->Init();
  s.sound->PlaySoundWrong();
  EXPECT_TRUE(Sound().muted(AudioChannel::Effects)) << "played, but not heard";
  EXPECT_FALSE(Sound().muted(AudioChannel::Music));

  s.gm->TurnSoundOn(true);
  s.sound->Init();
  s.sound->PlaySoundClick();
  EXPECT_FALSE(Sound().muted(AudioChannel::Effects));
  EXPECT_EQ(Sound().clip(AudioChannel::Effects), "sounds/click");
}

TEST(SoundManager, AFoundItemPopsBalloonsOnlyOnABalloonSpecialMap) {
  struct Case {
    GameMode mode;
    SpecialType type;
    std::string clip;
  };
  // Mode and type must both match: a thief map in special mode and a balloon type in dark mode get
  // the ordinary clip.
  for (const Case& c : {Case{GameMode::SPECIAL, SpecialType::BALLOON, "sounds/balloon_pop"},
                        Case{GameMode::SPECIAL, SpecialType::THIEF, "sounds/true"},
                        Case{GameMode::DARK, SpecialType::BALLOON, "sounds/true"},
                        Case{GameMode::CLASSIC, SpecialType::NONE, "sounds/true"}}) {
    SoundScene s;
    LevelMapData entry;
    entry.lvGameMode = c.mode;
    entry.lvName = "Park";
    entry.specialType = c.type;
    s.gm->currentMode = c.mode;
    s.gm->currentLevel = 0;
    s.gm->lvSpecial = 0;
    // Level number 1 selects the first and only classic catalogue, and the indexes of 0 select its
    // one entry. The same entry is thus current in each mode, and only mode and type differ.
    s.gm->lvMapComplete = 1;
    const LevelMapDataScriptable catalogue{{entry}};
    s.gm->classicLevelDataWLevel = {catalogue};
    s.gm->specialLevelData = s.gm->hardLevelData = catalogue;
    s.sound->PlaySoundTrue();
    EXPECT_EQ(Sound().clip(AudioChannel::Effects), c.clip) << ToString(c.mode) << " " << ToString(c.type);
  }
}

TEST(SoundManager, AFoundItemIsSilentWithoutAGameManager) {
  SoundScene s(-1, -1, false);
  s.sound->PlaySoundTrue();
  // The found-item clip depends on the manager's current map; without one no effect starts, and
  // the call must still return normally.
  EXPECT_EQ(Sound().playCount(AudioChannel::Effects), 0);
}

}  // namespace
