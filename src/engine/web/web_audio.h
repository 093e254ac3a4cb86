// Sound through WebAudio: each clip becomes an audio buffer once, each voice a buffer source
// with its own gain. The browser keeps the context suspended until the player's first tap.
#pragma once

#include <map>

#include "engine/audio.h"

namespace engine {

class WebAudio : public AudioOutput {
 public:
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  // The page was hidden (the sound pauses) or shown again.
  void SetHidden(bool hidden);

 private:
  int BufferFor(const AudioClip& clip);
  // Clips stay alive with their buffers: the game has a handful, made once.
  std::map<const AudioClipData*, std::pair<AudioClip, int>> buffers_;
};

}  // namespace engine
