/*
 * Makes the sound effects and the music from sine tones and filtered noise, without recorded
 * material. Each sound function places its notes, in seconds, into a Mix of its own, and Samples
 * turns the sum into 16-bit values. SynthesiseSounds pairs the results with file names, and
 * RunSounds wraps each in a WAV header and writes it. The noise seeds are fixed numbers, so the
 * noise is the same on each run.
 */
#include "tools/SynthSounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "tools/ContentDir.h"

namespace {

constexpr double kTau = 6.283185307179586;

// A buffer of floats that notes are mixed into, turned into samples at the end.
struct Mix {
  // One value per sample at kSoundRate. Overlapping notes may add up past 1 here; Samples brings
  // them back into range.
  std::vector<double> v;
  explicit Mix(double seconds) : v(static_cast<std::size_t>(seconds * kSoundRate), 0.0) {}

  // A tone gliding from f0 to f1 with a quick attack and an exponential fall.
  void Tone(double at, double length, double f0, double f1, double gain, double decay, double harmonics = 0.3) {
    double phase = 0;
    const auto start = static_cast<std::size_t>(at * kSoundRate);
    const auto n = static_cast<std::size_t>(length * kSoundRate);
    // A note reaching past the end of the buffer is cut there; the buffer never grows.
    for (std::size_t i = 0; i < n && start + i < v.size(); ++i) {
      const double t = static_cast<double>(i) / kSoundRate;
      const double f = f0 + (f1 - f0) * (t / length);
      // The phase is summed step by step, so the pitch can glide without jumps in the wave.
      phase += kTau * f / kSoundRate;
      // A 4 ms rise and, below, a 10 ms fall at the end keep the note from starting or stopping
      // with a click.
      const double attack = std::min(1.0, t / 0.004);
      const double release = std::min(1.0, (length - t) / 0.01);
      // A decay of 70 brings the level to about half after 10 ms; 3 takes about 230 ms.
      const double env = attack * release * std::exp(-t * decay);
      v[start + i] += gain * env * (std::sin(phase) + harmonics * std::sin(2 * phase) + harmonics * 0.4 * std::sin(3 * phase));
    }
  }

  // Noise through a one-pole filter: `brightness` 0 (dull) to 1 (hiss).
  void Noise(double at, double length, double gain, double decay, double brightness, uint32_t seed) {
    uint32_t s = seed;
    double low = 0;
    const auto start = static_cast<std::size_t>(at * kSoundRate);
    const auto n = static_cast<std::size_t>(length * kSoundRate);
    for (std::size_t i = 0; i < n && start + i < v.size(); ++i) {
      // The unsigned product wraps at 32 bits, which the generator depends on.
      s = s * 1664525u + 1013904223u;
      // The upper 24 bits scaled to -1 up to just under 1.
      const double white = static_cast<double>(s >> 8) / static_cast<double>(1u << 24) * 2 - 1;
      // Each step moves by a share of the distance to the new value: at 1 the noise passes
      // unchanged, and smaller shares smooth away the high frequencies.
      low += (white - low) * brightness;
      const double t = static_cast<double>(i) / kSoundRate;
      v[start + i] += gain * low * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.005);
    }
  }

  std::vector<int16_t> Samples() const {
    double peak = 1e-9;
    for (double x : v) peak = std::max(peak, std::fabs(x));
    // Only loud mixes are scaled: a peak of 1.2 gets 0.75 and lands on 0.9. Quieter ones keep
    // their level, so the gains chosen for different sounds stay comparable.
    const double scale = peak > 0.9 ? 0.9 / peak : 1.0;
    std::vector<int16_t> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = static_cast<int16_t>(std::lround(v[i] * scale * 32767));
    return out;
  }
};

// Equal temperament: 12 gives 880 Hz, -12 gives 220 Hz and 3 gives about 523 Hz, the C above.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A short falling blip with a burst of noise on its front.
std::vector<int16_t> Click() {
  Mix m(0.08);
  m.Tone(0, 0.06, 1800, 1200, 0.5, 70, 0.1);
  m.Noise(0, 0.02, 0.3, 200, 0.6, 7);
  return m.Samples();
}

std::vector<int16_t> Chest() {
  // A lid thump and a sparkle of rising notes.
  Mix m(1.0);
  m.Noise(0, 0.12, 0.6, 30, 0.15, 11);
  m.Tone(0, 0.15, 140, 90, 0.5, 20, 0.2);
  const int notes[] = {3, 7, 10, 15, 19};
  // Starts are 0.08 s apart while each note lasts 0.5 s, so they ring together; the last ends at
  // 0.94 s, inside the buffer.
  for (int i = 0; i < 5; ++i) m.Tone(0.12 + i * 0.08, 0.5, Note(notes[i] + 12), Note(notes[i] + 12), 0.25, 6, 0.15);
  return m.Samples();
}

std::vector<int16_t> Win() {
  Mix m(1.6);
  const int notes[] = {3, 7, 10, 15};
  for (int i = 0; i < 4; ++i) m.Tone(i * 0.14, 0.5, Note(notes[i]), Note(notes[i]), 0.35, 4, 0.35);
  // The four notes just played in turn come back together as a chord, from 0.6 s to the end of the
  // buffer.
  for (int n : {3, 7, 10, 15}) m.Tone(0.6, 1.0, Note(n), Note(n), 0.18, 2.5, 0.3);
  return m.Samples();
}

std::vector<int16_t> Lost() {
  Mix m(1.4);
  const int notes[] = {7, 6, 5, 2};
  // Played an octave down; the last note is held longer and sinks by a semitone.
  for (int i = 0; i < 4; ++i) m.Tone(i * 0.25, i == 3 ? 0.9 : 0.3, Note(notes[i] - 12), Note(notes[i] - 12 - (i == 3 ? 1 : 0)), 0.4, 3, 0.5);
  return m.Samples();
}

std::vector<int16_t> Wrong() {
  Mix m(0.3);
  // Strong harmonics make both falling tones buzz, and the second sits lower than the first.
  m.Tone(0, 0.12, 220, 200, 0.45, 10, 0.8);
  m.Tone(0.13, 0.15, 185, 160, 0.45, 10, 0.8);
  return m.Samples();
}

std::vector<int16_t> True() {
  Mix m(0.45);
  m.Tone(0, 0.2, Note(15), Note(15), 0.35, 12, 0.2);
  // Seven semitones, a fifth, above the first note, and begun while that one still sounds.
  m.Tone(0.07, 0.35, Note(22), Note(22), 0.35, 9, 0.2);
  return m.Samples();
}

// A PAIR selection: a light tick and a short rising note, quieter than a find.
std::vector<int16_t> Pick() {
  Mix m(0.18);
  m.Noise(0, 0.015, 0.25, 250, 0.5, 31);
  m.Tone(0, 0.14, Note(10), Note(14), 0.3, 22, 0.15);
  return m.Samples();
}

std::vector<int16_t> BalloonPop() {
  Mix m(0.25);
  // The noise carries the sound; the tone below only adds a quick drop in pitch at the start.
  m.Noise(0, 0.2, 0.9, 35, 0.7, 23);
  m.Tone(0, 0.05, 900, 300, 0.4, 40, 0.1);
  return m.Samples();
}

// Sixteen seconds of a gentle tune over a soft bass, so it loops cleanly at a bar line.
std::vector<int16_t> Music() {
  constexpr double kBeat = 0.5;  // 120 beats a minute
  // 32 beats of half a second, which is eight bars of four; the four chords go round twice.
  Mix m(32 * kBeat);
  const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -4, 0}, {-2, 2, 5}};  // C  F  Am  G, roughly
  const int melody[32] = {3, 7, 10, 7, 8, 7, 3, 5, 8, 12, 10, 8, 7, 5, 3, 0, 3, 7, 10, 12, 10, 8, 7, 5, 2, 5, 7, 10, 7, 5, 2, 3};
  for (int bar = 0; bar < 8; ++bar) {
    const int* chord = chords[bar % 4];
    // The chord's first note two octaves down, held for the bar. Stopping 0.02 s early separates
    // it from the next bar.
    m.Tone(bar * 4 * kBeat, 4 * kBeat - 0.02, Note(chord[0] - 24), Note(chord[0] - 24), 0.3, 0.6, 0.2);
    for (int beat = 0; beat < 4; ++beat)
      for (int k = 0; k < 3; ++k)
        m.Tone((bar * 4 + beat) * kBeat, kBeat - 0.02, Note(chord[k] - 12), Note(chord[k] - 12), 0.07, 3, 0.1);
  }
  // One melody note a beat. The last ends at 15.975 s, leaving the join of the loop silent.
  for (int i = 0; i < 32; ++i) m.Tone(i * kBeat, kBeat * 0.95, Note(melody[i]), Note(melody[i]), 0.18, 2.5, 0.25);
  return m.Samples();
}

// Low byte first, as WAV requires: 0x1234 becomes 34 12. Put32 builds on the same order.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> out;
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  Put32(out, 36 + bytes);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(rate));
  // Bytes a second: one channel of two bytes a sample. The next two fields are the bytes per frame
  // and the bits per sample.
  Put32(out, static_cast<uint32_t>(rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  Put32(out, bytes);
  // The cast keeps the bits of negative samples, so -1 is stored as ff ff.
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

std::vector<SynthSound> SynthesiseSounds() {
  return {{"click.wav", Click()},  {"chest.wav", Chest()}, {"win.wav", Win()},
          {"lost.wav", Lost()},    {"wrong.wav", Wrong()}, {"true.wav", True()},
          {"balloon_pop.wav", BalloonPop()}, {"pick.wav", Pick()}, {"music.wav", Music()}};
}

int RunSounds(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The first argument, when given, replaces the default folder.
  const std::filesystem::path dir = args.empty() ? DefaultContentDir() / "sounds" : std::filesystem::path(args[0]);
  // With an error code a failure here does not throw; it shows up when the first file cannot be
  // written.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const SynthSound& s : SynthesiseSounds()) {
    const std::vector<uint8_t> bytes = EncodeWav(s.samples);
    std::ofstream file(dir / s.file, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Stops at the first failure; files written before it stay.
    if (!file) {
      err << "sounds: cannot write " << (dir / s.file).string() << '\n';
      return 1;
    }
    out << "sounds: " << (dir / s.file).string() << ' ' << s.samples.size() / static_cast<double>(kSoundRate) << " s\n";
  }
  return 0;
}
