// The game's mixer: what comes out for voices at their volumes, mono spread to both ears,
// loops wrapping, voices ending and freeing their channel, the sum clipped, not wrapped.
#include "engine/sdl/voice_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// The samples are held through a shared pointer to const data, so a test can pass a temporary
// without keeping it alive itself.
VoiceMixer::Samples Samples(std::vector<std::int16_t> values) {
  return std::make_shared<const std::vector<std::int16_t>>(std::move(values));
}

std::vector<std::int16_t> Pull(VoiceMixer& mixer, std::size_t frames) {
  // Two values per frame, left then right. The non-zero fill makes any value that Mix leaves
  // unwritten show up, so expected zeros prove silence was written.
  std::vector<std::int16_t> out(frames * 2, 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixerTest, VoicesAreSummedAtTheirVolumesMonoInBothEars) {
  VoiceMixer mixer(4);
  EXPECT_EQ(Pull(mixer, 2), (std::vector<std::int16_t>{0, 0, 0, 0})) << "silence when idle";
  const int mono = mixer.Start(Samples({1000, 2000}), 1, 0.5f, false);
  const int stereo = mixer.Start(Samples({100, -100, 200, -200}), 2, 1, false);
  EXPECT_NE(mono, stereo);
  // Frame one is 1000 * 0.5 = 500 in both ears plus 100 and -100; frame two is 1000 plus 200 and
  // -200; frame three lies past both ends.
  EXPECT_EQ(Pull(mixer, 3), (std::vector<std::int16_t>{600, 400, 1200, 800, 0, 0}));
  EXPECT_EQ(mixer.PlayingCount(), 0) << "both ended with their samples";
  EXPECT_FALSE(mixer.Playing(mono));
}

TEST(VoiceMixerTest, ALoopWrapsAndAHaltedVoiceFallsSilent) {
  VoiceMixer mixer(2);
  const int loop = mixer.Start(Samples({1, 2, 3}), 1, 1, true);
  EXPECT_EQ(Pull(mixer, 4), (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3, 1, 1}));
  // The position carries over between calls: the last pull ended on the wrapped 1, so this one
  // resumes at 2.
  EXPECT_EQ(Pull(mixer, 2), (std::vector<std::int16_t>{2, 2, 3, 3}));
  mixer.SetVolume(loop, 0);
  EXPECT_EQ(Pull(mixer, 1), (std::vector<std::int16_t>{0, 0}));
  EXPECT_TRUE(mixer.Playing(loop)) << "silenced, still playing";
  mixer.Halt(loop);
  EXPECT_FALSE(mixer.Playing(loop));
  EXPECT_EQ(Pull(mixer, 1), (std::vector<std::int16_t>{0, 0}));
}

TEST(VoiceMixerTest, LoudSumsClipAndBusyChannelsRefuseMore) {
  VoiceMixer mixer(2);
  ASSERT_GE(mixer.Start(Samples({30000, -30000}), 1, 1, false), 0);
  ASSERT_GE(mixer.Start(Samples({30000, -30000}), 1, 1, false), 0);
  EXPECT_EQ(mixer.Start(Samples({1}), 1, 1, false), -1) << "every channel is busy";
  // The sums are 60000 and -60000; wrapping to 16 bits would give -5536 and 5536. Pulling both
  // frames also uses up both voices, which the next Start relies on.
  EXPECT_EQ(Pull(mixer, 2), (std::vector<std::int16_t>{32767, 32767, -32768, -32768}));
  // A finished voice's channel is free again; nothing playable is refused.
  EXPECT_GE(mixer.Start(Samples({1}), 1, 1, false), 0);
  // One of the two channels is still free here, so these refusals come from the input, not from a
  // full mixer.
  EXPECT_EQ(mixer.Start(Samples({}), 1, 1, false), -1);
  EXPECT_EQ(mixer.Start(nullptr, 1, 1, false), -1);
  EXPECT_EQ(mixer.Start(Samples({1, 2}), 3, 1, false), -1);
}

}  // namespace
}  // namespace engine
