#include "engine/audio.h"

#include "engine/engine.h"

namespace engine {

double AudioClipData::Duration() const {
  if (sampleRate <= 0 || channels <= 0) return 0;
  return static_cast<double>(samples.size()) / channels / sampleRate;
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  if (voice_ >= 0) GetEngine().GetAudio().SetVolume(voice_, on ? 0 : volume);
}

void AudioSource::Play() {
  Stop();
  // A source that is switched off stays silent, as it would be cut off on disable anyway.
  if (!IsActiveAndEnabled()) return;
  const AudioClip& made = clip.Made();  // a sound not made yet is made whole now
  if (!made) return;
  const int voice = GetEngine().GetAudio().Play(made, mute_ ? 0 : volume, loop);
  voice_ = voice >= 0 ? voice : -1;
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  GetEngine().GetAudio().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::isPlaying() const {
  return voice_ >= 0 && GetEngine().GetAudio().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
