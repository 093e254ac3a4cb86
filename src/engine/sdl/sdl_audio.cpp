#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr int kMixerChannels = 32;
// Clips longer than this are converted on a worker thread rather than in Play.
constexpr double kConvertLaterSeconds = 2.0;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(LogSink log) : log_(std::move(log)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_(std::string("no audio, the game runs silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_(std::string("no audio device, the game runs silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
  Mix_AllocateChannels(kMixerChannels);
  voiceOnChannel_.assign(kMixerChannels, 0);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  conversions_.clear();  // waits for the workers
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [data, loaded] : loaded_)
    Mix_FreeChunk(loaded.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::uint8_t> SdlAudio::ConvertToDevice(const AudioClipData& clip) const {
  std::vector<std::uint8_t> out;
  if (clip.samples.empty() || clip.channels <= 0 || clip.sampleRate <= 0) return out;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                         deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_);
  if (!stream) return out;
  int bytes = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
  if (SDL_AudioStreamPut(stream, clip.samples.data(), bytes) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(std::max(got, 0)));
  }
  SDL_FreeAudioStream(stream);
  return out;
}

bool SdlAudio::ChunkPlaying(const Mix_Chunk* chunk) const {
  for (int channel = 0; channel < kMixerChannels; ++channel) {
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
  }
  return false;
}

void SdlAudio::ReleaseFinishedClips() {
  for (auto it = loaded_.begin(); it != loaded_.end();) {
    if (it->second.clip.expired() && !ChunkPlaying(it->second.chunk)) {
      Mix_FreeChunk(it->second.chunk);
      it = loaded_.erase(it);
    } else {
      ++it;
    }
  }
}

Mix_Chunk* SdlAudio::LoadedChunk(const AudioClip& clip) {
  ReleaseFinishedClips();
  auto found = loaded_.find(clip.get());
  // A live clip at a known address is the clip that was loaded there.
  if (found != loaded_.end() && !found->second.clip.expired()) return found->second.chunk;
  if (found != loaded_.end()) {
    // A new clip lives where a finished one did: silence the old samples before freeing.
    for (int channel = 0; channel < kMixerChannels; ++channel) {
      if (Mix_GetChunk(channel) == found->second.chunk) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second.chunk);
    loaded_.erase(found);
  }
  return nullptr;
}

Mix_Chunk* SdlAudio::AddChunk(const AudioClip& clip, std::vector<std::uint8_t> samples) {
  LoadedClip loaded;
  loaded.clip = clip;
  loaded.samples = std::move(samples);
  if (loaded.samples.empty()) return nullptr;
  loaded.chunk =
      Mix_QuickLoad_RAW(loaded.samples.data(), static_cast<Uint32>(loaded.samples.size()));
  if (!loaded.chunk) return nullptr;
  Mix_Chunk* chunk = loaded.chunk;
  loaded_.emplace(clip.get(), std::move(loaded));
  return chunk;
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
  if (Mix_Chunk* chunk = LoadedChunk(clip)) return chunk;
  return AddChunk(clip, ConvertToDevice(*clip));
}

int SdlAudio::StartVoice(Mix_Chunk* chunk, float volume, bool loop, int voice) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kMixerChannels) return -1;
  Mix_Volume(channel, MixerVolume(volume));
  voiceOnChannel_[channel] = voice;
  return voice;
}

int SdlAudio::PlayLater(const AudioClip& clip, float volume, bool loop) {
  if (!conversions_.count(clip.get())) {
    // The worker reads only the clip and the device's format, neither of which changes.
    auto convert = [this, clip] { return ConvertToDevice(*clip); };
    conversions_[clip.get()] = {clip, std::async(std::launch::async, convert)};
  }
  pending_.push_back({nextVoice_, clip, volume, loop});
  return nextVoice_++;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (!open_ || !clip) return -1;
  Update();
  const bool loaded = LoadedChunk(clip) != nullptr;
  if (!loaded && (conversions_.count(clip.get()) || clip->Duration() > kConvertLaterSeconds)) {
    return PlayLater(clip, volume, loop);
  }
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) {
    log_("cannot play sound " + clip->name);
    return -1;
  }
  int voice = StartVoice(chunk, volume, loop, nextVoice_);
  if (voice > 0) ++nextVoice_;
  return voice;
}

void SdlAudio::Update() {
  for (auto it = conversions_.begin(); it != conversions_.end();) {
    if (it->second.samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    const AudioClip clip = it->second.clip;
    std::vector<std::uint8_t> samples = it->second.samples.get();
    it = conversions_.erase(it);
    Mix_Chunk* chunk = LoadedChunk(clip);
    if (!chunk) chunk = AddChunk(clip, std::move(samples));
    if (!chunk) log_("cannot play sound " + clip->name);
    std::erase_if(pending_, [&](const PendingVoice& waiting) {
      if (waiting.clip != clip) return false;
      if (chunk) StartVoice(chunk, waiting.volume, waiting.loop, waiting.voice);
      return true;
    });
  }
}

SdlAudio::PendingVoice* SdlAudio::Pending(int voice) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [voice](const PendingVoice& waiting) { return waiting.voice == voice; });
  return it == pending_.end() ? nullptr : &*it;
}

int SdlAudio::Channel(int voice) const {
  if (!open_ || voice <= 0) return -1;
  auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
  return it == voiceOnChannel_.end() ? -1 : static_cast<int>(it - voiceOnChannel_.begin());
}

void SdlAudio::SetVolume(int voice, float volume) {
  if (PendingVoice* waiting = Pending(voice)) waiting->volume = volume;
  int channel = Channel(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudio::Stop(int voice) {
  std::erase_if(pending_, [voice](const PendingVoice& waiting) { return waiting.voice == voice; });
  int channel = Channel(voice);
  if (channel >= 0 && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
  const bool waiting =
      std::any_of(pending_.begin(), pending_.end(),
                  [voice](const PendingVoice& pending) { return pending.voice == voice; });
  if (waiting) return true;
  int channel = Channel(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
