/*
 * Stands in for a device entirely in memory. Scripted events wait in a queue until PollEvents
 * hands them over, and Present keeps a copy of the latest draw list for inspection. Time moves
 * only when told to, and the platform clock and the audio voices advance separately, so a caller
 * must move both by the same amount to keep them in step.
 */
#include "engine/headless/headless_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/render.h"

namespace engine {
namespace {

// Code points in UTF-8 text: every byte that does not continue a sequence.
int CountCharacters(const std::string& text) {
  // The top two bits of a continuation byte are 10: é is C3 A9, where C3 counts and A9 does not,
  // giving 1.
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// A fixed, ordinary moment (Monday 1 July 2024, 12:00 UTC) so runs are repeatable.
HeadlessPlatform::HeadlessPlatform() {
  using namespace std::chrono;
  now_.instant = sys_days{year{2024} / July / 1} + hours{12};
}

void HeadlessPlatform::AdvanceSeconds(double seconds) {
  Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(seconds)));
}

std::shared_ptr<ImageData> HeadlessPlatform::RasterizeText(const std::string& text, int pixelHeight,
                                                           bool /*bold*/) const {
  auto image = std::make_shared<ImageData>();
  image->name = text;
  image->height = std::max(1, pixelHeight);
  // Five characters at height 20 give 0.6 * 20 * 5 = 60 pixels; empty text still gets a width of
  // 1.
  image->width =
      std::max(1, static_cast<int>(std::lround(0.6 * image->height * CountCharacters(text))));
  image->rgba.assign(static_cast<std::size_t>(image->width) * image->height * 4, 0);
  return image;
}

int RecordingAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (!clip) return -1;
  // Numbers are not reused, so a stale one cannot reach a later sound.
  const int voice = nextVoice_++;
  plays_.push_back({clip->name, volume, loop, voice, clip});
  voices_[voice] = {clip, volume, loop};
  return voice;
}

void RecordingAudio::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void RecordingAudio::Stop(int voice) {
  voices_.erase(voice);
}

bool RecordingAudio::IsPlaying(int voice) const {
  return voices_.contains(voice);
}

void RecordingAudio::Advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    voice.elapsed += seconds;
    const bool ended = !voice.loop && voice.elapsed >= voice.clip->Duration();
    // erase already returns the next voice, so the loop header must not step on as well.
    it = ended ? voices_.erase(it) : std::next(it);
  }
}

float RecordingAudio::VolumeOf(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0f : it->second.volume;
}

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void HeadlessBackend::Present(const DrawList& drawList, Color background) {
  presented_ = drawList;
  background_ = background;
  ++presentCount_;
}

}  // namespace engine
