// The sound switch, the click sound, the spinning decoration and the social-page button,
// in the real game scene.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/sound/sound_catalogue.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "game/audio/audio_manager.h"
#include "game/audio/fb_log.h"
#include "game_harness.h"

namespace glisse {
namespace {

constexpr const char* kSoundButton = "Canvas/MenuUi/MainUi/SoundButton";
constexpr const char* kSoundIcon = "Canvas/MenuUi/MainUi/SoundButton/Icon";
constexpr const char* kSources[] = {"Canvas/Audio/Sound", "Canvas/Audio/Music",
                                    "Canvas/Audio/AudioEffect"};

class SoundSwitch : public testing::Test {
 protected:
  // The game started on saved data where "SOUND" holds `stored` (or nothing).
  void Start(std::optional<int> stored = std::nullopt) {
    if (stored) engine::Prefs(dir_.path()).SetInt(AudioManager::kSoundKey, *stored);
    game_ = std::make_unique<test::GameHarness>(dir_.path());
  }

  engine::AudioSource& Source(const char* path) {
    return *game_->Get(path).GetComponent<engine::AudioSource>();
  }
  // Whether the whole switch shows `on`: the icon and the three sources agree.
  void ExpectSound(bool on) {
    const AudioManager& manager = *AudioManager::_instance;
    const engine::Image& icon = *game_->Get(kSoundIcon).GetComponent<engine::Image>();
    EXPECT_TRUE(icon.sprite == (on ? manager.soundOn : manager.soundOff));
    for (const char* path : kSources)
      EXPECT_EQ(Source(path).mute(), !on) << path;
  }
  int Stored() { return game_->Prefs().GetInt(AudioManager::kSoundKey, -99); }

  test::TempDataDir dir_;
  std::unique_ptr<test::GameHarness> game_;
};

TEST_F(SoundSwitch, TheStoredValueDecidesTheStartState) {
  const struct {
    std::optional<int> stored;
    bool on;
  } cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {5, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    Start(c.stored);
    ExpectSound(c.on);
    game_.reset();
    std::filesystem::remove_all(dir_.path());
  }
}

TEST_F(SoundSwitch, TwoSwitchesFromAFreshInstallBringSoundBack) {
  Start();
  game_->Click(kSoundButton);
  EXPECT_EQ(Stored(), 1);
  ExpectSound(false);
  game_->Click(kSoundButton);
  EXPECT_EQ(Stored(), 0);
  ExpectSound(true);
}

TEST_F(SoundSwitch, AnyOtherStoredValueCountsAsOffAndOneSwitchTurnsSoundOn) {
  Start(5);
  game_->Click(kSoundButton);
  EXPECT_EQ(Stored(), 0);
  ExpectSound(true);
}

TEST_F(SoundSwitch, TheChoiceSurvivesARestart) {
  Start();
  game_->Click(kSoundButton);
  game_->Restart();
  ExpectSound(false);
  game_->Click(kSoundButton);
  game_->Restart();
  ExpectSound(true);
}

TEST_F(SoundSwitch, MutingSilencesASourceWithoutStoppingIt) {
  Start();
  engine::AudioSource& sound = Source("Canvas/Audio/Sound");
  engine::RecordingAudio& mixer = game_->Runner().Backend().Recorder();
  AudioManager::_instance->PlaySound();
  const int voice = mixer.Plays().back().voice;
  ASSERT_GE(voice, 0);

  game_->Click(kSoundButton);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(mixer.VolumeOf(voice), 0);
  game_->Click(kSoundButton);
  EXPECT_TRUE(sound.isPlaying()) << "the same voice carries on";
  EXPECT_EQ(mixer.VolumeOf(voice), sound.volume);
}

TEST_F(SoundSwitch, ButtonsClickOnTheSwitchedEffectSource) {
  Start();
  engine::RecordingAudio& mixer = game_->Runner().Backend().Recorder();
  mixer.ClearPlays();
  game_->Click(kSoundButton);  // off, then its click
  game_->Click(kSoundButton);  // on, then its click
  // The music starts on the first frame after a worker has made it, which on a busy machine
  // may fall among these clicks: only the clicks count here.
  std::vector<engine::RecordingAudio::PlayRecord> clicks;
  for (const auto& play : mixer.Plays()) {
    if (play.clip != "Sounds/music") clicks.push_back(play);
  }
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].clip, "Sounds/click");
  EXPECT_EQ(clicks[0].volume, 0) << "a click made while the sound is off is silent";
  EXPECT_EQ(clicks[1].volume, 1);
  EXPECT_FALSE(mixer.IsPlaying(clicks[0].voice)) << "a new click cuts the last one off";
}

// One round of play that sounds every kind of cue: a slide with its stop and puff, the
// power-up clicks and bursts, the win; returns every play the mixer heard meanwhile.
std::vector<engine::RecordingAudio::PlayRecord> PlayEveryCue(test::GameHarness& game) {
  engine::RecordingAudio& mixer = game.Runner().Backend().Recorder();
  game.OpenStage(0);
  game.LaunchLevel(0);
  mixer.ClearPlays();
  game.DragBlock(4, 1, -1, 0);  // U down to the bottom row: drag, stop, puff
  game.Click(test::kShuffleButton);
  game.Wait(2);
  game.Click(test::kFinishButton);
  game.Wait(1);
  return mixer.Plays();
}

// The scene takes its sounds unmade. Each played as soon as the menu shows and then through
// a round of play, whether its worker had made it, was still on it or had not begun, is the
// whole sound, the same as another game's made before it was played.
TEST(SoundsWhenPlayed, EverySoundPlayedIsWholeHoweverFarItsMakingHadGone) {
  test::GameHarness game;
  engine::RecordingAudio& mixer = game.Runner().Backend().Recorder();
  mixer.ClearPlays();
  game.Click(kSoundButton);  // a click on the menu's first frames (the sound goes off)
  game.Click(kSoundButton);
  std::vector<engine::RecordingAudio::PlayRecord> plays = mixer.Plays();
  for (const auto& play : PlayEveryCue(game))
    plays.push_back(play);

  engine::HeadlessRunner other;
  sound::RegisterSounds(other.GetEngine());
  std::set<std::string> heard;
  for (const auto& play : plays) {
    ASSERT_NE(play.played, nullptr) << play.clip;
    const engine::AudioClip made = other.GetEngine().GetResources().LoadClip(play.clip);
    ASSERT_NE(made, nullptr) << play.clip;
    EXPECT_EQ(play.played->samples, made->samples) << play.clip;
    heard.insert(play.clip);
  }
  for (const char* path : {"Sounds/click", "Sounds/drag", "Sounds/complete"})
    EXPECT_TRUE(heard.count(path)) << path;
}

TEST_F(SoundSwitch, OffSilencesEverySoundOfTheGameAndOnPlaysThemAll) {
  const char* cues[] = {"Sounds/drag", "Sounds/stop", "Sounds/click", "Sounds/powerup",
                        "Sounds/complete"};
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "sound on" : "sound off");
    Start(on ? std::nullopt : std::optional<int>(1));
    std::set<std::string> audible;
    for (const auto& play : PlayEveryCue(*game_)) {
      if (play.volume > 0) audible.insert(play.clip);
    }
    for (const char* cue : cues)
      EXPECT_EQ(audible.contains(cue), on) << cue;
    if (!on) {
      EXPECT_TRUE(audible.empty()) << *audible.begin();
    }
    game_.reset();
    std::filesystem::remove_all(dir_.path());
  }
}

TEST_F(SoundSwitch, TheWinSoundPlaysOnTheSwitchedSoundSource) {
  Start();
  game_->OpenStage(0);
  game_->LaunchLevel(0);
  game_->Gm().WinLevel();
  engine::AudioSource& sound = Source("Canvas/Audio/Sound");
  EXPECT_TRUE(sound.isPlaying());
  ASSERT_TRUE(sound.clip);
  EXPECT_EQ(sound.clip.Made()->name, "Sounds/complete");
}

TEST(Rotator, TurnsHalfADegreePerFrameAtSixtyFrames) {
  test::GameHarness game;
  const engine::Object& shine = game.Get("Canvas/RewardPanel/Card/Shine");
  float turned = 0;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    const float before = shine.localRotation();
    game.Frames(1);
    const float step = std::remainder(shine.localRotation() - before, 360.0f);
    EXPECT_NEAR(step, 0.5f, 1e-3f) << frame;
    turned += step;
  }
  EXPECT_NEAR(turned, 360, 0.05f) << "a full turn in 12 seconds";
}

// Its angle stays within a turn, where a float still holds half a degree: an angle summed
// over days of play (here set at once) would stop taking the steps.
TEST(Rotator, KeepsTurningAfterLongPlay) {
  test::GameHarness game;
  engine::Object& shine = game.Get("Canvas/RewardPanel/Card/Shine");
  shine.SetLocalRotation(1e8f);
  for (int frame = 0; frame < 2000; ++frame) {
    const float before = shine.localRotation();
    game.Frames(1);
    const float after = shine.localRotation();
    ASSERT_GE(after, 0) << frame;
    ASSERT_LT(after, 360) << frame;
    if (frame > 0) {
      ASSERT_NEAR(std::remainder(after - before, 360.0f), 0.5f, 1e-3f) << frame;
    }
  }
}

TEST(SocialPage, TheButtonOpensTheStudiosPage) {
  test::GameHarness game;
  game.Click("Canvas/MenuUi/MainUi/SocialPageButton");
  EXPECT_EQ(game.Runner().Backend().Device().OpenedUrls(),
            std::vector<std::string>{"https://www.facebook.com/glissejeu"});
}

}  // namespace
}  // namespace glisse
