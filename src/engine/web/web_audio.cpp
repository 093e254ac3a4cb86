/*
 * Plays clips as numbered voices, handing each clip's samples to the page at its first Play and
 * reusing that buffer afterwards.
 */
#include "engine/web/web_audio.h"

#include <algorithm>

#include "engine/web/web_calls.h"

namespace engine {

int WebAudio::BufferFor(const AudioClip& clip) {
  auto found = buffers_.find(clip.get());
  if (found != buffers_.end()) return found->second.second;
  const int channels = std::max(clip->channels, 1);
  // Samples count every channel: 88200 of them in 2 channels make 44100 frames.
  const int frames = static_cast<int>(clip->samples.size()) / channels;
  const int buffer =
      glisse_web_audio_clip(clip->samples.data(), frames, channels, clip->sampleRate);
  // Holding the clip keeps its address, the map's key, from passing to another clip. A negative
  // buffer is kept too, so a failed clip is not tried again.
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

int WebAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (!clip || clip->samples.empty()) return -1;
  const int buffer = BufferFor(clip);
  if (buffer < 0) return -1;
  return glisse_web_audio_play(buffer, volume, loop);
}

void WebAudio::SetVolume(int voice, float volume) {
  glisse_web_audio_volume(voice, volume);
}

void WebAudio::Stop(int voice) {
  glisse_web_audio_stop(voice);
}

bool WebAudio::IsPlaying(int voice) const {
  return voice >= 0 && glisse_web_audio_playing(voice) != 0;
}

void WebAudio::SetHidden(bool hidden) {
  glisse_web_audio_hidden(hidden);
}

}  // namespace engine
