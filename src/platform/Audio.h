#pragma once
// Sound: two channels, music and effects, each holding one clip at a time, so a new
// effect cuts off the one still playing. A muted channel keeps playing silently and is
// heard again from where it is once unmuted.
//
// Clips are named by their path under the content folder ("sounds/click"); without an
// extension a ".wav", then an ".ogg" file is looked for. Nothing is heard until a
// backend opens the sound device; until then (headless, tests, the driver) every channel
// is silent and only counts what it was asked to play.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace sdl {
class MixerDevice;
}

enum class AudioChannel { Music, Effects };

class Audio {
public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the sound device and reads clips from `contentFolder`. Returns false, logged
  // once, when there is no device; the channels then stay silent.
  bool OpenDevice(const std::string& contentFolder);
  void CloseDevice();
  bool hasDevice() const { return device_ != nullptr; }

  // Puts `clip` on the channel and plays it from the start, cutting off what played there.
  void Play(AudioChannel channel, std::string_view clip, bool loop = false);
  void Stop(AudioChannel channel);
  void SetMuted(AudioChannel channel, bool muted);
  bool muted(AudioChannel channel) const { return state(channel).muted; }

  // The clip last put on the channel ("" for none).
  const std::string& clip(AudioChannel channel) const { return state(channel).clip; }
  // With a device: until the clip ends or is stopped (a clip that cannot be read never
  // plays). Silent: until it is stopped or replaced, as a clip's length is not known
  // without decoding it.
  bool IsPlaying(AudioChannel channel) const;

  // What was asked to play, muted or not.
  int playCount(AudioChannel channel) const { return state(channel).plays; }
  int playCount(std::string_view clip) const;
  void ResetCounts();

private:
  struct Channel {
    std::string clip;
    bool playing = false;
    bool muted = false;
    int plays = 0;
  };
  Channel& state(AudioChannel c) { return c == AudioChannel::Music ? music_ : effects_; }
  const Channel& state(AudioChannel c) const { return c == AudioChannel::Music ? music_ : effects_; }

  Channel music_, effects_;
  std::map<std::string, int, std::less<>> playsByClip_;
  std::unique_ptr<sdl::MixerDevice> device_;
};

// The sound output of this process.
Audio& Sound();

}  // namespace engine
