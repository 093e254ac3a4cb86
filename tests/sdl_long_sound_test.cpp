// A long sound (the music) is converted for the device on a worker thread: its voice counts
// as playing from the start, takes volume changes and stops while it waits, and is heard
// once the conversion is done.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/sdl/sdl_audio.h"

namespace engine {
namespace {

std::shared_ptr<AudioClipData> Tone(double seconds) {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = "tone";
  clip->sampleRate = 22050;
  clip->samples.assign(static_cast<std::size_t>(22050 * seconds), 1000);
  return clip;
}

// Updates until `done` holds or a few seconds have gone.
template <typename Condition>
bool UpdateUntil(SdlAudio& audio, Condition done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    audio.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(SdlLongSoundTest, ALongSoundPlaysOnceConvertedAndObeysWhileItWaits) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudio audio([](const std::string&) {});
  ASSERT_TRUE(audio.WaitForDevice());
  const AudioClip music = Tone(20);

  const int looping = audio.Play(music, 0.5f, true);
  const int stopped = audio.Play(music, 1, false);
  ASSERT_GT(looping, 0);
  ASSERT_GT(stopped, 0);
  EXPECT_NE(looping, stopped);
  EXPECT_TRUE(audio.IsPlaying(looping));
  EXPECT_TRUE(audio.IsPlaying(stopped));
  audio.SetVolume(looping, 0.25f);
  audio.Stop(stopped);
  EXPECT_FALSE(audio.IsPlaying(stopped));

  // Once converted, the waiting voice is heard; the stopped one never starts.
  EXPECT_TRUE(UpdateUntil(audio, [&] { return audio.VoicesHeard() > 0; }));
  EXPECT_EQ(audio.VoicesHeard(), 1);
  EXPECT_FLOAT_EQ(audio.HeardVolume(looping), 0.25f);
  EXPECT_TRUE(audio.IsPlaying(looping));
  EXPECT_FALSE(audio.IsPlaying(stopped));
  // Later plays of the same sound start at once, from the converted samples.
  const int again = audio.Play(music, 1, false);
  EXPECT_EQ(audio.VoicesHeard(), 2);
  audio.Stop(looping);
  audio.Stop(again);
  EXPECT_FALSE(audio.IsPlaying(looping));
  EXPECT_EQ(audio.VoicesHeard(), 0);
}

}  // namespace
}  // namespace engine
