// Sound through SDL_mixer. Without a usable audio device the game runs silently: every
// Play is refused and nothing else changes.
#pragma once

#include <cstdint>
#include <functional>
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

 private:
  // A clip converted to the device's format. The samples stay alive as long as the chunk
  // that plays them, which outlives the clip while a channel still plays it.
  struct LoadedClip {
    std::weak_ptr<const AudioClipData> clip;
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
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
  std::vector<int> voiceOnChannel_;  // the voice each mixer channel was last given
  int nextVoice_ = 1;
};

}  // namespace engine
