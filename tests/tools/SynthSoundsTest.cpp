// The synthesised sounds: every clip the sound manager plays, short, and the same each run.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/SynthSounds.h"

// Checks the generated clips and their WAV encoding in memory, with no sound files involved.
// Synthesising twice and comparing sample by sample shows that the result does not vary between
// calls; the length and peak limits catch clips that are cut short, run on or are nearly silent.
TEST(SynthSounds, EveryClipIsShortMonoAndRepeatable) {
  const std::vector<SynthSound> a = SynthesiseSounds(), b = SynthesiseSounds();
  ASSERT_EQ(a.size(), 9u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].samples, b[i].samples) << a[i].file;
    const double seconds = static_cast<double>(a[i].samples.size()) / kSoundRate;
    EXPECT_GT(seconds, 0.02) << a[i].file;
    EXPECT_LT(seconds, a[i].file == "music.wav" ? 20.0 : 2.0) << a[i].file;
    int16_t peak = 0;
    for (int16_t s : a[i].samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 8000) << a[i].file << " is silent";
  }
}

TEST(SynthSounds, WavHeaderDescribesTheSamples) {
  const std::vector<uint8_t> wav = EncodeWav({0, 1000, -1000});
  // Three 16-bit samples take 6 bytes after the 44-byte header.
  ASSERT_EQ(wav.size(), 44u + 6u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(wav[22], 1);                          // mono
  EXPECT_EQ(wav[24] | (wav[25] << 8), kSoundRate);
  EXPECT_EQ(wav[34], 16);                         // bits per sample
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(wav[40], 6);
  // Samples start at byte 44, so the second one is at 46, low byte first.
  EXPECT_EQ(static_cast<int16_t>(wav[46] | (wav[47] << 8)), 1000);
}
