/*
 * Plays one music track and one effect at a time through SDL_mixer. Play asks the clip store for
 * the named clip, which is loaded at first use and then kept until the device closes. Music and
 * effects have separate caches and separate lists of failed names, as they are loaded as different
 * types. Clips have to be freed before the mixer closes, which sets the order of the destructor.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>
#include <filesystem>
#include <map>
#include <set>

#include "platform/Log.h"

namespace engine::sdl {
namespace {

constexpr int kEffectsChannel = 0;  // music has the mixer's own music stream
bool deviceOpen = false;

}  // namespace

struct MixerDevice::Clips {
  std::filesystem::path folder;
  std::map<std::string, Mix_Chunk*> effects;
  std::map<std::string, Mix_Music*> music;
  std::set<std::string> failedEffects, failedMusic;  // each is logged once

  ~Clips() {
    for (auto& [name, chunk] : effects) Mix_FreeChunk(chunk);
    for (auto& [name, track] : music) Mix_FreeMusic(track);
  }

  // The clip's file: the name as given when it has an extension, else .wav, then .ogg.
  std::string Find(const std::string& name) const {
    std::filesystem::path p = folder / name;
    std::error_code ec;
    // A dot in the name counts as an extension: "step.1" is looked up only as it stands, and .wav
    // and .ogg are not tried.
    if (p.has_extension()) return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
    for (const char* ext : {".wav", ".ogg"}) {
      std::filesystem::path q = p;
      // += joins the text directly, giving "step.wav"; /= would look for ".wav" in a folder called
      // "step".
      q += ext;
      if (std::filesystem::is_regular_file(q, ec)) return q.string();
    }
    return {};
  }

  template <class T, class Load>
  T* Get(std::map<std::string, T*>& cache, std::set<std::string>& failed, const std::string& name, Load load) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // A failed name is not tried again while this device lives, so a file added later is not
    // picked up.
    if (failed.contains(name)) return nullptr;
    const std::string path = Find(name);
    T* loaded = path.empty() ? nullptr : load(path.c_str());
    if (!loaded) {
      failed.insert(name);
      Log::Warning("sound clip " + name + ": " + (path.empty() ? "no such file under " + folder.string() : Mix_GetError()));
      return nullptr;
    }
    cache[name] = loaded;
    return loaded;
  }
};

MixerDevice::MixerDevice(std::unique_ptr<Clips> clips) : clips_(std::move(clips)) {}

std::unique_ptr<MixerDevice> MixerDevice::Open(const std::string& contentFolder) {
  assert(!deviceOpen && "only one sound device is open at a time");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; a missing OGG one shows when a clip loads
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no sound: ") + Mix_GetError());
    // SDL_mixer and the audio subsystem were already started, so both are shut down again before
    // giving up.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // One channel is enough, as each new effect replaces the last; its index is kEffectsChannel.
  Mix_AllocateChannels(1);
  deviceOpen = true;
  auto clips = std::make_unique<Clips>();
  clips->folder = contentFolder;
  return std::unique_ptr<MixerDevice>(new MixerDevice(std::move(clips)));
}

MixerDevice::~MixerDevice() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  clips_.reset();  // freed while the mixer is still open
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

void MixerDevice::Play(AudioChannel channel, const std::string& clip, bool loop) {
  // Stopping comes before the lookup, so a clip that fails to load leaves silence and not the
  // previous sound.
  Stop(channel);
  if (channel == AudioChannel::Music) {
    Mix_Music* track = clips_->Get(clips_->music, clips_->failedMusic, clip, [](const char* p) { return Mix_LoadMUS(p); });
    // Here the number is how often to play, so 1 is once; for the effects channel below it is the
    // extra repeats, so 0 is once. In both, -1 repeats without end.
    if (track) Mix_PlayMusic(track, loop ? -1 : 1);
    return;
  }
  Mix_Chunk* chunk = clips_->Get(clips_->effects, clips_->failedEffects, clip, [](const char* p) { return Mix_LoadWAV(p); });
  if (chunk) Mix_PlayChannel(kEffectsChannel, chunk, loop ? -1 : 0);
}

void MixerDevice::Stop(AudioChannel channel) {
  if (channel == AudioChannel::Music)
    Mix_HaltMusic();
  else
    Mix_HaltChannel(kEffectsChannel);
}

void MixerDevice::SetMuted(AudioChannel channel, bool muted) {
  // Muting only changes the volume: the clip runs on unheard, still counts as playing, and the
  // setting also holds for clips started later.
  const int volume = muted ? 0 : MIX_MAX_VOLUME;
  if (channel == AudioChannel::Music)
    Mix_VolumeMusic(volume);
  else
    Mix_Volume(kEffectsChannel, volume);
}

bool MixerDevice::IsPlaying(AudioChannel channel) const {
  return channel == AudioChannel::Music ? Mix_PlayingMusic() != 0 : Mix_Playing(kEffectsChannel) != 0;
}

}  // namespace engine::sdl
