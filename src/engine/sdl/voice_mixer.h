// The game's own mixer: a fixed number of channels, each playing one voice of 16-bit samples
// (mono or interleaved stereo, at the output's rate) once or in a loop at its own volume,
// summed into an interleaved stereo output. The output is pulled on the audio thread while
// the game starts, changes and stops voices on its own; a mutex keeps the two apart, and
// samples are only ever released on the game's side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class VoiceMixer {
 public:
  using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

  explicit VoiceMixer(int channels);

  int Channels() const { return static_cast<int>(voices_.size()); }
  // Starts `samples` (`sourceChannels` 1 or 2) on the first silent channel. Returns that
  // channel, or -1 when every channel is busy or there is nothing to play.
  int Start(Samples samples, int sourceChannels, float volume, bool loop);
  void SetVolume(int channel, float volume);
  float Volume(int channel) const;
  void Halt(int channel);
  bool Playing(int channel) const;
  int PlayingCount() const;
  // Fills `frames` stereo frames (2 x frames values) with the sum of the playing voices.
  void Mix(std::int16_t* out, std::size_t frames);

 private:
  struct Voice {
    Samples samples;
    int sourceChannels = 1;
    std::size_t position = 0;  // next frame to play
    float volume = 1;
    bool loop = false;
    bool playing = false;
  };
  bool Valid(int channel) const { return channel >= 0 && channel < Channels(); }

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> sum_;  // the audio thread's scratch buffer
};

}  // namespace engine
