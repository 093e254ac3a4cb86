// Sound through SDL_mixer. Without a usable audio device the game runs silently: every
// Play is refused and nothing else changes. A long clip (the music) is converted to the
// device's format on a worker thread the first time it plays; its voice counts as playing
// at once and is heard from the first Update after the conversion ends.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioOutput {
 public:
  using LogSink = std::function<void(const std::string&)>;
  explicit SdlAudio(LogSink log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open() const { return open_; }
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  // Starts the voices whose clips have finished converting; call once a frame.
  void Update();

 private:
  // A clip converted to the device's format. The samples stay alive as long as the chunk
  // that plays them, which outlives the clip while a channel still plays it.
  struct LoadedClip {
    std::weak_ptr<const AudioClipData> clip;
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  // A voice waiting for its clip's conversion.
  struct PendingVoice {
    int voice = 0;
    AudioClip clip;
    float volume = 1;
    bool loop = false;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  Mix_Chunk* LoadedChunk(const AudioClip& clip);
  Mix_Chunk* AddChunk(const AudioClip& clip, std::vector<std::uint8_t> samples);
  int StartVoice(Mix_Chunk* chunk, float volume, bool loop, int voice);
  int PlayLater(const AudioClip& clip, float volume, bool loop);
  PendingVoice* Pending(int voice);
  std::vector<std::uint8_t> ConvertToDevice(const AudioClipData& clip) const;
  void ReleaseFinishedClips();
  bool ChunkPlaying(const Mix_Chunk* chunk) const;
  int Channel(int voice) const;  // -1 once the voice's channel moved on

  LogSink log_;
  bool open_ = false;
  int deviceRate_ = 0;
  std::uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;
  std::map<const AudioClipData*, LoadedClip> loaded_;
  // Conversions under way, each holding its clip so that its address stays its own.
  struct Conversion {
    AudioClip clip;
    std::future<std::vector<std::uint8_t>> samples;
  };
  std::map<const AudioClipData*, Conversion> conversions_;
  std::vector<PendingVoice> pending_;
  std::vector<int> voiceOnChannel_;  // the voice each mixer channel was last given
  int nextVoice_ = 1;
};

}  // namespace engine
