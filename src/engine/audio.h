// Sound: clips, sources on objects, and the backend's output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

// 16-bit PCM, interleaved channels.
struct AudioClipData {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;
  double Duration() const;
};
using AudioClip = std::shared_ptr<const AudioClipData>;

// The backend's mixer. A voice plays one clip once or in a loop.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;  // voice id, < 0 on failure
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
};

// A source keeps playing while muted (it is only silenced), so unmuting resumes it where
// it has got to.
class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  bool mute() const { return mute_; }
  void SetMute(bool on);
  void Play();  // from the beginning; cuts off what this source was playing
  void Stop();
  bool isPlaying() const;

  void OnEnable() override;  // plays when playOnAwake
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int voice_ = -1;
  bool mute_ = false;
};

}  // namespace engine
