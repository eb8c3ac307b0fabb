#pragma once
// The sound device behind Audio, through SDL_mixer: music streams from its file, effects
// are decoded once and kept. Only one device is open at a time.
#include <memory>
#include <string>

#include "platform/Audio.h"

namespace engine::sdl {

class MixerDevice {
public:
  // Null, logged, when there is no sound device.
  static std::unique_ptr<MixerDevice> Open(const std::string& contentFolder);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  // Stops what the channel plays, then plays `clip`. A clip that cannot be found or read
  // plays nothing and is logged once.
  void Play(AudioChannel channel, const std::string& clip, bool loop);
  void Stop(AudioChannel channel);
  void SetMuted(AudioChannel channel, bool muted);
  bool IsPlaying(AudioChannel channel) const;

private:
  struct Clips;
  explicit MixerDevice(std::unique_ptr<Clips> clips);
  std::unique_ptr<Clips> clips_;
};

}  // namespace engine::sdl
