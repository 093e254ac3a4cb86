// The audio device opens on a worker: the game plays on without waiting for it, hears
// nothing until it answers, and when there is no device says so once and goes silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_audio.h"
#include "game_harness.h"

namespace engine {
namespace {

std::shared_ptr<AudioClipData> Tone() {
  auto clip = std::make_shared<AudioClipData>();
  clip->name = "tone";
  clip->sampleRate = 44100;
  clip->samples.assign(44100, 1000);
  return clip;
}

// An opener that answers "no device" only once the test lets it.
struct HeldOpener {
  std::shared_ptr<std::promise<void>> release = std::make_shared<std::promise<void>>();
  AudioDevice::Opener Opener() const {
    return [answer = release->get_future().share()](VoiceMixer&, std::string& failure) {
      answer.wait();
      failure = "no sound card";
      return std::uint32_t{0};
    };
  }
};

TEST(SdlAudioDeviceTest, PlaysOnWhileTheDeviceOpensThenSaysOnceThatThereIsNone) {
  HeldOpener opener;
  std::vector<std::string> lines;
  SdlAudio audio([&lines](const std::string& line) { lines.push_back(line); }, opener.Opener());
  EXPECT_EQ(audio.DeviceState(), AudioDevice::State::kOpening);
  const int voice = audio.Play(Tone(), 1, true);
  ASSERT_GT(voice, 0);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Update();
  EXPECT_TRUE(lines.empty());

  opener.release->set_value();
  EXPECT_FALSE(audio.WaitForDevice());
  audio.Update();
  audio.Update();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "no audio device, the game runs silently: no sound card");
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_LT(audio.Play(Tone(), 1, false), 0);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(SdlAudioDeviceTest, TheGameEndsWithoutWaitingForADeviceStillOpening) {
  HeldOpener opener;
  {
    SdlAudio audio([](const std::string&) {}, opener.Opener());
    audio.Play(Tone(), 1, false);
  }  // would hang here if the end waited for the opener
  opener.release->set_value();
}

// The real executable with ALSA and no PCM device at all: the game runs and tells the
// player it is silent in one line of its own (ALSA's own messages are not shown).
TEST(SdlAudioDeviceTest, WithoutASoundCardTheGameSaysSoInOneLine) {
  glisse::test::TempDataDir dir;
  const std::filesystem::path noDevices = dir.path() / "asound.conf";
  std::ofstream(noDevices) << "";
  const std::filesystem::path log = dir.path() / "stderr.txt";
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" +
                              noDevices.string() + "' '" + GLISSE_EXECUTABLE +
                              "' --frames 120 --data-dir '" + (dir.path() / "data").string() +
                              "' 2>'" + log.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream printed(log);
  const std::string text(std::istreambuf_iterator<char>(printed), {});
  EXPECT_EQ(text.rfind("glisse: no audio device, the game runs silently: ", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
}  // namespace engine
