/*
 * Plays clips through the mixer, converting those that do not suit the output to 44100 Hz stereo,
 * at once or on a worker. Play either starts a voice on a mixer channel or queues it in pending_
 * until Update finds its conversion finished. voiceOnChannel_ leads from a voice's number to its
 * channel, so SetVolume, Stop and IsPlaying look in both places. Workers read only their clip; the
 * maps, the queue and the numbering are used without locks by the calling thread.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

constexpr int kMixerChannels = 32;
// The output's rate and channels (see AudioDevice::OpenDefaultOutput).
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
// Clips longer than this are converted on a worker thread rather than in Play.
constexpr double kConvertLaterSeconds = 2.0;

}  // namespace

// mixer_ refers to what device_ hands out, so device_ must stay declared before it. Zero marks a
// channel no voice has had, as voice numbers start at 1.
SdlAudio::SdlAudio(LogSink log, AudioDevice::Opener open)
    : log_(std::move(log)),
      device_(kMixerChannels, std::move(open)),
      mixer_(device_.Mixer()),
      voiceOnChannel_(kMixerChannels, 0) {}

SdlAudio::~SdlAudio() {
  conversions_.clear();  // waits for the workers
}

void SdlAudio::GoSilent() {
  if (saidSilent_) return;
  saidSilent_ = true;
  log_("no audio device, the game runs silently: " + device_.Failure());
  for (int channel = 0; channel < mixer_.Channels(); ++channel)
    mixer_.Halt(channel);
  pending_.clear();
  conversions_.clear();
}

bool SdlAudio::PlayableAsItIs(const AudioClipData& clip) {
  return clip.sampleRate == kOutputRate && (clip.channels == 1 || clip.channels == 2);
}

SdlAudio::Playable SdlAudio::Convert(const AudioClipData& clip) {
  if (clip.samples.empty() || clip.channels <= 0 || clip.sampleRate <= 0) return {};
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                         AUDIO_S16SYS, kOutputChannels, kOutputRate);
  if (!stream) return {};
  auto out = std::make_shared<std::vector<std::int16_t>>();
  const int bytes = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
  // Flushing pushes out the samples the resampler still holds back; without it the end of the clip
  // would be missing.
  if (SDL_AudioStreamPut(stream, clip.samples.data(), bytes) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    // SDL counts bytes, the vector samples: one second of mono at 22050 Hz becomes about 176400
    // bytes, or 88200 samples. A failed read gives -1, which empties the vector and makes the
    // result unplayable.
    out->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream, out->data(),
                                       static_cast<int>(out->size() * sizeof(std::int16_t)));
    out->resize(static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
  }
  SDL_FreeAudioStream(stream);
  return {std::move(out), kOutputChannels};
}

SdlAudio::Playable SdlAudio::Ready(const AudioClip& clip) {
  // The clip's own samples, shared with it: nothing is copied and nothing is kept here.
  if (PlayableAsItIs(*clip)) return {VoiceMixer::Samples(clip, &clip->samples), clip->channels};
  // Voices hold their own samples, so a clip that is gone can be forgotten at once.
  std::erase_if(loaded_, [](const auto& entry) { return entry.second.clip.expired(); });
  // The keys are bare addresses, so expired entries must be gone before this search: a new clip
  // could sit at an old one's address and be given its samples.
  auto found = loaded_.find(clip.get());
  return found == loaded_.end() ? Playable{} : found->second.playable;
}

SdlAudio::Playable SdlAudio::Keep(const AudioClip& clip, Playable playable) {
  // A failed conversion is not stored, so the next Play of that clip tries again.
  if (playable) loaded_[clip.get()] = {clip, playable};
  return playable;
}

int SdlAudio::StartVoice(const Playable& playable, float volume, bool loop, int voice) {
  const int channel = mixer_.Start(playable.samples, playable.channels, volume, loop);
  if (channel < 0) return -1;
  voiceOnChannel_[channel] = voice;
  return voice;
}

int SdlAudio::PlayLater(const AudioClip& clip, float volume, bool loop) {
  if (!conversions_.count(clip.get())) {
    // The worker reads only the clip, which does not change.
    conversions_[clip.get()] = {clip,
                                std::async(std::launch::async, [clip] { return Convert(*clip); })};
  }
  pending_.push_back({nextVoice_, clip, volume, loop});
  return nextVoice_++;
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
  Update();
  if (Silent() || !clip) return -1;
  Playable playable = Ready(clip);
  if (!playable) {
    // A clip of 1.5 seconds is converted on the spot, one of 3 seconds is queued; further voices
    // of a clip being converted join the same conversion.
    if (conversions_.count(clip.get()) || clip->Duration() > kConvertLaterSeconds) {
      return PlayLater(clip, volume, loop);
    }
    playable = Keep(clip, Convert(*clip));
  }
  if (!playable) {
    log_("cannot play sound " + clip->name);
    return -1;
  }
  const int voice = StartVoice(playable, volume, loop, nextVoice_);
  if (voice > 0) ++nextVoice_;
  return voice;
}

void SdlAudio::Update() {
  if (Silent()) GoSilent();
  for (auto it = conversions_.begin(); it != conversions_.end();) {
    if (it->second.playable.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    // Copied out because erasing the entry destroys its reference, while the clip is still needed
    // below to match the waiting voices.
    const AudioClip clip = it->second.clip;
    const Playable playable = Keep(clip, it->second.playable.get());
    it = conversions_.erase(it);
    if (!playable) log_("cannot play sound " + clip->name);
    std::erase_if(pending_, [&](const PendingVoice& waiting) {
      if (waiting.clip != clip) return false;
      if (playable) StartVoice(playable, waiting.volume, waiting.loop, waiting.voice);
      return true;
    });
  }
}

SdlAudio::PendingVoice* SdlAudio::Pending(int voice) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [voice](const PendingVoice& waiting) { return waiting.voice == voice; });
  return it == pending_.end() ? nullptr : &*it;
}

// Rejecting 0 matters, as it would match a channel never used. A voice that has ended still finds
// its channel until another voice takes it, so IsPlaying and HeardVolume also ask the mixer.
int SdlAudio::Channel(int voice) const {
  if (voice <= 0) return -1;
  auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
  return it == voiceOnChannel_.end() ? -1 : static_cast<int>(it - voiceOnChannel_.begin());
}

void SdlAudio::SetVolume(int voice, float volume) {
  if (PendingVoice* waiting = Pending(voice)) waiting->volume = volume;
  const int channel = Channel(voice);
  if (channel >= 0) mixer_.SetVolume(channel, volume);
}

void SdlAudio::Stop(int voice) {
  // Only the waiting voice goes: its conversion runs on, and Update keeps the result for a later
  // Play.
  std::erase_if(pending_, [voice](const PendingVoice& waiting) { return waiting.voice == voice; });
  const int channel = Channel(voice);
  if (channel >= 0) mixer_.Halt(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
  if (std::any_of(pending_.begin(), pending_.end(),
                  [voice](const PendingVoice& pending) { return pending.voice == voice; })) {
    return true;
  }
  const int channel = Channel(voice);
  return channel >= 0 && mixer_.Playing(channel);
}

int SdlAudio::VoicesHeard() const {
  return mixer_.PlayingCount();
}

float SdlAudio::HeardVolume(int voice) const {
  const int channel = Channel(voice);
  return channel >= 0 && mixer_.Playing(channel) ? mixer_.Volume(channel) : 0.0f;
}

}  // namespace engine
