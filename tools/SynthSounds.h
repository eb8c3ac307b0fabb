#pragma once
// `spyglass content sounds [DIR]`: the game's sounds, synthesised rather than recorded, as
// 16-bit mono WAV files at 22,050 Hz: the effects the sound manager plays and a music loop.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

constexpr int kSoundRate = 22050;

struct SynthSound {
  std::string file;              // "click.wav"
  std::vector<int16_t> samples;  // mono, kSoundRate per second
};

// Every sound, the same samples on every run.
std::vector<SynthSound> SynthesiseSounds();
// The bytes of a WAV file holding `samples`.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate = kSoundRate);

int RunSounds(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
