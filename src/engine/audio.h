// Sound: clips, sources on objects, and the backend's output.
#pragma once

#include <cstdint>
#include <functional>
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

// A clip made the first time it is played, then kept. Used on the main thread only; the
// way to make it may take the clip from a worker that made it ahead (or wait for it there).
class ClipMaking {
 public:
  // `ready`, when given, says whether `make` would return without waiting.
  explicit ClipMaking(std::function<AudioClip()> make, std::function<bool()> ready = nullptr)
      : make_(std::move(make)), ready_(std::move(ready)) {}
  bool IsMade() const { return !make_; }
  // Made, or to be had at once (made ahead meanwhile).
  bool Ready() const { return !make_ || (ready_ && ready_()); }
  const AudioClip& Made() {
    if (make_) {
      made_ = make_();
      make_ = nullptr;  // made once; the way to make it and what it held go
      ready_ = nullptr;
    }
    return made_;
  }

 private:
  std::function<AudioClip()> make_;
  std::function<bool()> ready_;
  AudioClip made_;
};

// A sound to play: a clip made already, or one to be made, whole, when first played.
struct Sound {
  AudioClip clip;
  std::shared_ptr<ClipMaking> making = nullptr;

  Sound() = default;
  Sound(AudioClip made) : clip(std::move(made)) {}  // NOLINT: a made clip is a sound
  explicit Sound(std::shared_ptr<ClipMaking> toMake) : making(std::move(toMake)) {}
  explicit operator bool() const { return clip != nullptr || making != nullptr; }
  // Two sounds of one making are the same sound, made yet or not.
  friend bool operator==(const Sound& a, const Sound& b) {
    if (a.making || b.making) return a.making == b.making;
    return a.clip == b.clip;
  }
  // The clip, made now when it was not yet (on the main thread).
  const AudioClip& Made() const { return making ? making->Made() : clip; }
  // Whether Made() would return without waiting or making.
  bool Ready() const { return !making || making->Ready(); }
};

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
  Sound clip;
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
