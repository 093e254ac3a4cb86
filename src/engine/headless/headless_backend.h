// A backend without a window for tests and tools: scripted events, a clock the caller
// drives, recorded sounds and the last frame's draw list.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  LocalDateTime Now() const override { return now_; }
  void SetNow(LocalDateTime now) { now_ = now; }
  void Advance(std::chrono::system_clock::duration by) { now_.instant += by; }
  void AdvanceSeconds(double seconds);

  void OpenUrl(const std::string& url) override { openedUrls_.push_back(url); }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  // A blank picture `pixelHeight` tall and about 0.6 × height wide per character.
  std::shared_ptr<ImageData> RasterizeText(const std::string& text, int pixelHeight,
                                           bool bold) const override;

 private:
  LocalDateTime now_;
  std::vector<std::string> openedUrls_;
};

// Remembers every sound played. A one-shot voice plays until stopped or until its clip's
// duration has gone by (see Advance); a looping one until stopped.
class RecordingAudio : public AudioOutput {
 public:
  struct PlayRecord {
    std::string clip;
    float volume = 1;
    bool loop = false;
    int voice = -1;
    AudioClip played;  // what the mixer was given
  };

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(int voice, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;

  // Moves the mixer's clock on; one-shot voices whose clip has run out stop.
  void Advance(double seconds);
  const std::vector<PlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // The volume of a voice still playing, or a negative number for any other voice.
  float VolumeOf(int voice) const;

 private:
  struct Voice {
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    double elapsed = 0;
  };
  std::vector<PlayRecord> plays_;
  std::map<int, Voice> voices_;  // the voices still playing
  int nextVoice_ = 0;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Vec2 screenSize = {540, 960}) : screenSize_(screenSize) {}

  Vec2 ScreenSize() const override { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  void PollEvents(std::vector<PlatformEvent>& events) override;
  void Present(const DrawList& drawList, Color background) override;
  AudioOutput& Audio() override { return audio_; }
  Platform& GetPlatform() override { return platform_; }
  RecordingAudio& Recorder() { return audio_; }
  HeadlessPlatform& Device() { return platform_; }

  // Scripted events, delivered at the next frame in the order given.
  void PointerMove(Vec2 screen) { Queue({PlatformEvent::Kind::kPointerMove, screen}); }
  void PointerDown(Vec2 screen) { Queue({PlatformEvent::Kind::kPointerDown, screen}); }
  void PointerUp(Vec2 screen) { Queue({PlatformEvent::Kind::kPointerUp, screen}); }
  // A finger's event (kind kPointerDown, kPointerMove or kPointerUp) of that size.
  void Finger(PlatformEvent::Kind kind, Vec2 screen, float fingerSize) {
    Queue({kind, screen, Key::kOther, fingerSize});
  }
  void KeyDown(Key key) { Queue({PlatformEvent::Kind::kKeyDown, {}, key}); }
  void Background() { Queue({PlatformEvent::Kind::kBackground}); }
  void Foreground() { Queue({PlatformEvent::Kind::kForeground}); }
  void Quit() { Queue({PlatformEvent::Kind::kQuit}); }

  const DrawList& LastPresented() const { return presented_; }
  Color LastBackground() const { return background_; }
  int PresentCount() const { return presentCount_; }

 private:
  void Queue(PlatformEvent event) { queued_.push_back(event); }

  Vec2 screenSize_;
  std::vector<PlatformEvent> queued_;
  DrawList presented_;
  Color background_ = Color::Black();
  int presentCount_ = 0;
  RecordingAudio audio_;
  HeadlessPlatform platform_;
};

}  // namespace engine
