/*
 * Plays clips on an Audio object's channels and checks which clip is current, whether it is
 * playing and how often it was started. The same calls are made without a device, after a device
 * failed to open, and on SDL's dummy driver with real WAV files, since the bookkeeping must hold
 * in all three cases. The helpers write those files to a temporary folder and set the driver
 * variable for the length of a test. Tests that count log lines empty the capture first, then take
 * the lines, then stop capturing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Audio.h"
#include "platform/Log.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of a quiet square wave.
void WriteWav(const std::filesystem::path& path, double seconds) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  std::ofstream out(path, std::ios::binary);
  // Bytes go out in memory order, which gives the little-endian fields WAV wants on a
  // little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size of all that follows this field: 4 for WAVE, 8 + 16 for the format chunk, 8 for the
  // data header, then two bytes a sample. Thirty seconds is 661500 samples, so 1323036.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second: one channel of two-byte samples, 44100 here. The next field is the size of
  // one sample frame.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // The sign flips each 50 samples, so a cycle is 100 samples, about 220 Hz at this rate. The cast
  // stores -800 as its two's complement bits.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 800 : -800));
}

// A content folder of a few clips, removed afterwards.
struct Clips {
  std::filesystem::path folder;
  Clips() {
    // mkdtemp writes the final name over the X characters, so it needs a string it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "spyglass-audio-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::filesystem::create_directories(folder / "sounds");
    // Long enough to still be playing when the test looks, however slow the machine.
    WriteWav(folder / "sounds/click.wav", 30);
    WriteWav(folder / "sounds/win.wav", 30);
    WriteWav(folder / "music.wav", 30);
  }
  ~Clips() { std::filesystem::remove_all(folder); }
};

// Sets an environment variable for one test.
struct ScopedEnv {
  std::string name;
  // Empty means the variable was not set, which must be told apart from set to an empty value when
  // it is put back.
  std::optional<std::string> old;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    // Copied into a string before setenv runs, as the pointer from getenv may not survive the
    // change.
    if (const char* v = std::getenv(name.c_str())) old = v;
    setenv(name.c_str(), value, 1);
  }
  ~ScopedEnv() {
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

}  // namespace

TEST(Audio, SilentChannelsCountWhatTheyPlay) {
  Audio audio;
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.clip(AudioChannel::Effects), "");
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effects));

  audio.Play(AudioChannel::Music, "music", true);
  audio.Play(AudioChannel::Effects, "sounds/click");
  audio.Play(AudioChannel::Effects, "sounds/win");
  audio.Play(AudioChannel::Effects, "sounds/click");

  EXPECT_EQ(audio.clip(AudioChannel::Effects), "sounds/click") << "one clip per channel: the newest";
  EXPECT_EQ(audio.clip(AudioChannel::Music), "music") << "effects leave the music alone";
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
  // Starts are counted, not finished clips: click, win and click again make 3, though each cut off
  // the one before. The counts per clip split the same three as 2 and 1.
  EXPECT_EQ(audio.playCount(AudioChannel::Effects), 3);
  EXPECT_EQ(audio.playCount(AudioChannel::Music), 1);
  EXPECT_EQ(audio.playCount("sounds/click"), 2);
  EXPECT_EQ(audio.playCount("sounds/win"), 1);
  EXPECT_EQ(audio.playCount("sounds/lost"), 0);

  audio.Stop(AudioChannel::Effects);
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effects));
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));

  audio.ResetCounts();
  // The totals per channel and per clip are separate queries, and one reset clears both.
  EXPECT_EQ(audio.playCount(AudioChannel::Effects), 0);
  EXPECT_EQ(audio.playCount("sounds/click"), 0);
}

TEST(Audio, MutedChannelsStillPlayAndCount) {
  Audio audio;
  audio.SetMuted(AudioChannel::Effects, true);
  EXPECT_TRUE(audio.muted(AudioChannel::Effects));
  EXPECT_FALSE(audio.muted(AudioChannel::Music));
  audio.Play(AudioChannel::Effects, "sounds/click");
  // Muting is not stopping: a clip started on a muted channel becomes current and counts as usual.
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effects));
  EXPECT_EQ(audio.playCount(AudioChannel::Effects), 1);
  audio.SetMuted(AudioChannel::Effects, false);
  EXPECT_FALSE(audio.muted(AudioChannel::Effects));
}

TEST(Audio, WithoutASoundDeviceItStaysSilentAndSaysSo) {
  // Set before OpenDevice, because SDL looks at this variable when it picks its audio driver.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log::StartCapture();
  // Drops lines captured earlier, so the count below covers only this test's own.
  Log::TakeCaptured();
  Audio audio;
  EXPECT_FALSE(audio.OpenDevice("/nonexistent"));
  EXPECT_FALSE(audio.hasDevice());
  const auto lines = Log::TakeCaptured();
  Log::StopCapture();
  // An assertion rather than an expectation, since the next line indexes the first entry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  audio.Play(AudioChannel::Effects, "sounds/click");
  EXPECT_EQ(audio.playCount(AudioChannel::Effects), 1);
}

TEST(Audio, DeviceCutsTheEffectAndKeepsTheMusic) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // Declared before the Audio object, so it is destroyed after it and the files outlast the player
  // that uses them.
  Clips clips;
  Audio audio;
  audio.SetMuted(AudioChannel::Music, true);  // set before the device: it must carry over
  ASSERT_TRUE(audio.OpenDevice(clips.folder.string()));

  audio.Play(AudioChannel::Music, "music", true);
  audio.Play(AudioChannel::Effects, "sounds/click");
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music)) << "a muted channel plays on, silently";
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effects));

  // A name may carry its extension or leave it off, and clip() gives it back as it was passed.
  audio.Play(AudioChannel::Effects, "sounds/win.wav");
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effects));
  EXPECT_EQ(audio.clip(AudioChannel::Effects), "sounds/win.wav");
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));

  // An effect that cannot be played still cuts the one before it.
  Log::StartCapture();
  Log::TakeCaptured();
  audio.Play(AudioChannel::Effects, "sounds/missing");
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effects));
  audio.Play(AudioChannel::Effects, "sounds/missing");
  const auto lines = Log::TakeCaptured();
  Log::StopCapture();
  EXPECT_EQ(lines.size(), 1u) << "a missing clip is reported once";
  // The second try is silent in the log but still counts as a start.
  EXPECT_EQ(audio.playCount("sounds/missing"), 2);

  // A playable clip must work again after the failed ones, so that stopping it below proves
  // something.
  audio.Play(AudioChannel::Effects, "sounds/click");
  audio.Stop(AudioChannel::Effects);
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effects));
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
  audio.Stop(AudioChannel::Music);
  EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));

  audio.CloseDevice();
  EXPECT_FALSE(audio.hasDevice());
  // The device can be opened again once closed.
  ASSERT_TRUE(audio.OpenDevice(clips.folder.string()));
  audio.Play(AudioChannel::Effects, "sounds/click");
  EXPECT_TRUE(audio.IsPlaying(AudioChannel::Effects));
}
