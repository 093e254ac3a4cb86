/*
 * Sums a fixed set of voices into 16-bit stereo, with one mutex guarding the voices. Start claims
 * an idle channel, Mix advances each playing voice and clears its playing flag at the end, and the
 * queries read that flag. Finished samples stay in their channel until Start reuses it or Halt
 * empties it, so Mix itself never drops a reference to them.
 */
#include "engine/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int channels) : voices_(static_cast<std::size_t>(std::max(channels, 0))) {}

int VoiceMixer::Start(Samples samples, int sourceChannels, float volume, bool loop) {
  // At least one whole frame is required, because Mix reads a voice's first frame before it
  // compares the position with the length.
  if (!samples || (sourceChannels != 1 && sourceChannels != 2) ||
      samples->size() < static_cast<std::size_t>(sourceChannels)) {
    return -1;
  }
  Samples replaced;  // what the channel played last goes after the lock is given back
  std::lock_guard lock(mutex_);
  for (std::size_t channel = 0; channel < voices_.size(); ++channel) {
    Voice& voice = voices_[channel];
    if (voice.playing) continue;
    replaced = std::move(voice.samples);
    voice =
        Voice{std::move(samples), sourceChannels, 0, std::clamp(volume, 0.0f, 1.0f), loop, true};
    return static_cast<int>(channel);
  }
  return -1;
}

void VoiceMixer::SetVolume(int channel, float volume) {
  std::lock_guard lock(mutex_);
  if (Valid(channel)) voices_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

float VoiceMixer::Volume(int channel) const {
  std::lock_guard lock(mutex_);
  return Valid(channel) ? voices_[channel].volume : 0.0f;
}

void VoiceMixer::Halt(int channel) {
  // Declared before the lock so that it is destroyed after it: locals go in reverse order, and
  // freeing a large buffer under the mutex would hold up Mix.
  Samples released;
  std::lock_guard lock(mutex_);
  if (!Valid(channel)) return;
  voices_[channel].playing = false;
  released = std::move(voices_[channel].samples);
}

bool VoiceMixer::Playing(int channel) const {
  std::lock_guard lock(mutex_);
  return Valid(channel) && voices_[channel].playing;
}

int VoiceMixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void VoiceMixer::Mix(std::int16_t* out, std::size_t frames) {
  std::lock_guard lock(mutex_);
  sum_.assign(frames * 2, 0.0f);
  for (Voice& voice : voices_) {
    if (!voice.playing) continue;
    const std::vector<std::int16_t>& samples = *voice.samples;
    // Whole frames only: 5 stereo values give 2 frames, and the odd value is not played.
    const std::size_t length = samples.size() / static_cast<std::size_t>(voice.sourceChannels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
      const std::size_t at = voice.position * static_cast<std::size_t>(voice.sourceChannels);
      const float left = samples[at];
      const float right = voice.sourceChannels == 2 ? samples[at + 1] : left;
      sum_[frame * 2] += left * voice.volume;
      sum_[frame * 2 + 1] += right * voice.volume;
      if (++voice.position < length) continue;
      voice.position = 0;
      if (!voice.loop) {
        voice.playing = false;  // its channel is free; the samples go on the game's side
        break;
      }
    }
  }
  // Clipping waits until all voices are summed: 30000 and 10000 make 40000, which becomes 32767,
  // but a third voice at -20000 brings the sum back to 20000 undistorted.
  for (std::size_t i = 0; i < frames * 2; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum_[i], -32768.0f, 32767.0f)));
}

}  // namespace engine
