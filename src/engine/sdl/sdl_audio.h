// Sound through an SDL audio device and the game's own mixer. The device opens on a worker
// (see AudioDevice): voices played meanwhile are heard once it is open. Without a usable
// device the game runs silently: that is said once, in one line, the voices stop and every
// later Play is refused; nothing else changes. Clips at the output's
// rate play as they are; others are converted first, and a long one (over two seconds) is
// converted on a worker thread the first time it plays: its voice counts as playing at once
// and is heard from the first Update after the conversion ends.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/sdl/audio_device.h"
#include "engine/sdl/voice_mixer.h"

namespace engine {

class SdlAudio : public AudioOutput {
 public:
  using LogSink = std::function<void(const std::string&)>;
  explicit SdlAudio(LogSink log, AudioDevice::Opener open = AudioDevice::OpenDefaultOutput);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  AudioDevice::State DeviceState() const { return device_.GetState(); }
  // Blocks until the device is open or known to be missing; true when open. For checks
  // and tools: the game never waits.
  bool WaitForDevice() { return device_.Wait() == AudioDevice::State::kOpen; }
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  // Starts the voices whose clips have finished converting; call once a frame.
  void Update();
  // What the mixer is doing, for checks: voices being heard now (not those waiting for a
  // conversion), and the mixing volume of a voice being heard (0 otherwise).
  int VoicesHeard() const;
  float HeardVolume(int voice) const;

 private:
  // A clip in the form the mixer plays: at the output's rate, one or two channels.
  struct Playable {
    VoiceMixer::Samples samples;
    int channels = 0;
    explicit operator bool() const { return samples && !samples->empty(); }
  };
  struct LoadedClip {
    std::weak_ptr<const AudioClipData> clip;
    Playable playable;
  };
  // A voice waiting for its clip's conversion.
  struct PendingVoice {
    int voice = 0;
    AudioClip clip;
    float volume = 1;
    bool loop = false;
  };
  // Conversions under way, each holding its clip so that its address stays its own.
  struct Conversion {
    AudioClip clip;
    std::future<Playable> playable;
  };

  bool Silent() const { return DeviceState() == AudioDevice::State::kMissing; }
  // Once the device is known to be missing: says so, and stops what was waiting for it.
  void GoSilent();
  static bool PlayableAsItIs(const AudioClipData& clip);
  // The clip at the output's rate in stereo (empty when SDL cannot convert it).
  static Playable Convert(const AudioClipData& clip);
  // The clip as the mixer plays it without converting it now: its own samples when they
  // suit the output, else those converted before; empty when it still needs converting.
  Playable Ready(const AudioClip& clip);
  Playable Keep(const AudioClip& clip, Playable playable);
  int StartVoice(const Playable& playable, float volume, bool loop, int voice);
  int PlayLater(const AudioClip& clip, float volume, bool loop);
  PendingVoice* Pending(int voice);
  int Channel(int voice) const;  // -1 once the voice's channel moved on

  LogSink log_;
  AudioDevice device_;
  VoiceMixer& mixer_;
  bool saidSilent_ = false;
  std::map<const AudioClipData*, LoadedClip> loaded_;
  std::map<const AudioClipData*, Conversion> conversions_;
  std::vector<PendingVoice> pending_;
  std::vector<int> voiceOnChannel_;  // the voice each mixer channel was last given
  int nextVoice_ = 1;
};

}  // namespace engine
