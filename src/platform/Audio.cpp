/*
 * Keeps each channel's clip, mute and play count itself and passes changes on to a mixer device if
 * one is open, so the game can play and count clips without one.
 */
#include "platform/Audio.h"

#include "platform/sdl/SdlAudio.h"

namespace engine {

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::OpenDevice(const std::string& contentFolder) {
  // The old device goes first, so a failed open leaves none and both channels marked as stopped.
  CloseDevice();
  device_ = sdl::MixerDevice::Open(contentFolder);
  if (!device_) return false;
  // The device starts where the channels stand: muted channels stay muted.
  for (AudioChannel c : {AudioChannel::Music, AudioChannel::Effects}) device_->SetMuted(c, state(c).muted);
  return true;
}

void Audio::CloseDevice() {
  device_.reset();
  music_.playing = effects_.playing = false;  // what the device played has stopped
}

void Audio::Play(AudioChannel channel, std::string_view clip, bool loop) {
  Channel& ch = state(channel);
  ch.clip = std::string(clip);
  ch.playing = true;
  ++ch.plays;
  if (auto it = playsByClip_.find(clip); it != playsByClip_.end())
    ++it->second;
  else
    playsByClip_.emplace(std::string(clip), 1);
  if (device_) device_->Play(channel, ch.clip, loop);
}

void Audio::Stop(AudioChannel channel) {
  state(channel).playing = false;
  if (device_) device_->Stop(channel);
}

void Audio::SetMuted(AudioChannel channel, bool muted) {
  state(channel).muted = muted;
  if (device_) device_->SetMuted(channel, muted);
}

bool Audio::IsPlaying(AudioChannel channel) const {
  // An open device answers for itself; without one, the flag stays true after Play until Stop or
  // CloseDevice, even for a clip that does not loop.
  return device_ ? device_->IsPlaying(channel) : state(channel).playing;
}

int Audio::playCount(std::string_view clip) const {
  auto it = playsByClip_.find(clip);
  return it == playsByClip_.end() ? 0 : it->second;
}

// Clips, mutes and playing flags stay as they are.
void Audio::ResetCounts() {
  music_.plays = effects_.plays = 0;
  playsByClip_.clear();
}

Audio& Sound() {
  // One per process, not per engine, so mutes and counts carry over between runs.
  static Audio audio;
  return audio;
}

}  // namespace engine
