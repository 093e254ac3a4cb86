#include "content/reward_panels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/tones.h"
#include "content/ui_kit.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/audio/audio_effect.h"
#include "game/audio/audio_manager.h"
#include "game/audio/fb_log.h"
#include "game/audio/rotator.h"
#include "game/economy/ads.h"
#include "game/economy/timed_reward_timer.h"
#include "game/economy/timed_rewards_interface.h"
#include "game/flow/camera_scaler.h"

namespace glisse {
namespace {

using engine::Color;

// Waits before each reward index, in seconds: 10 minutes, 1, 3 and 6 hours.
const std::vector<float> kRewardIntervals = {600, 3600, 10800, 21600};
constexpr int kRewardAmounts[] = {50, 100, 150, 200, 250};

constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};

constexpr Color kSoundOnColor{0.35f, 0.86f, 0.47f, 1};
constexpr Color kSoundOffColor{0.59f, 0.59f, 0.59f, 1};

// A flat picture, round when `round` is set, for icons until real art exists.
engine::Sprite FlatSprite(const std::string& name, Color color, bool round) {
  constexpr int kSide = 64;
  auto image = std::make_shared<engine::ImageData>();
  image->name = name;
  image->width = image->height = kSide;
  image->rgba.resize(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = x + 0.5f - kSide / 2.0f, dy = y + 0.5f - kSide / 2.0f;
      const bool inside = !round || dx * dx + dy * dy <= kSide * kSide / 4.0f;
      std::uint8_t* pixel = &image->rgba[static_cast<std::size_t>((y * kSide + x) * 4)];
      pixel[0] = static_cast<std::uint8_t>(color.r * 255);
      pixel[1] = static_cast<std::uint8_t>(color.g * 255);
      pixel[2] = static_cast<std::uint8_t>(color.b * 255);
      pixel[3] = inside ? static_cast<std::uint8_t>(color.a * 255) : 0;
    }
  }
  return {std::move(image), 100};
}

// A handler that calls `action` on the component while it still exists.
template <class T>
std::function<void()> On(T& component, void (T::*action)()) {
  engine::Handle<T> target(&component);
  return [target, action] {
    if (target) (target.Get()->*action)();
  };
}

engine::AudioSource& AddSource(engine::Engine& engine, engine::Object& parent,
                               const std::string& name) {
  return engine.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
}

// The sound switch with its button and its three sources; returns the click player, whose
// source is the switch's effect source, so muting silences the clicks too.
audioEffect& AddAudio(engine::Engine& engine, engine::Object& canvasRoot) {
  engine::Object& audio = engine.CreateObject("Audio", &canvasRoot);
  engine::AudioSource& sound = AddSource(engine, audio, "Sound");
  sound.clip = Chime("reward", 660, 0.4f);
  engine::AudioSource& music = AddSource(engine, audio, "Music");
  music.clip = engine.GetResources().LoadClip("Sounds/music");
  music.loop = true;
  music.playOnAwake = true;
  engine::AudioSource& effects = AddSource(engine, audio, "AudioEffect");

  auto& clicks = audio.AddComponent<audioEffect>();
  clicks.audioMusic = &effects;
  clicks.audioClick = Chime("click", 1320, 0.06f);

  auto& manager = audio.AddComponent<AudioManager>();
  manager.soundOn = FlatSprite("SoundOn", kSoundOnColor, true);
  manager.soundOff = FlatSprite("SoundOff", kSoundOffColor, true);
  manager.sound = &sound;
  manager.music = &music;
  manager.audiOEffect = &effects;
  engine::Button& button =
      ui::MakeButton(engine, canvasRoot, "SoundButton", "", {{-100, -220}, {120, 120}, {1, 1}},
                     Color::White(), On(manager, &AudioManager::SwitchSound));
  button.AddListener(On(clicks, &audioEffect::clickAudio));
  manager.soundImage = engine::Handle<engine::Image>(button.targetGraphic);
  manager.soundImage->sprite = manager.soundOn;
  return clicks;
}

// The reward panel, hidden until a claim opens it.
engine::CanvasGroup& AddRewardPanel(engine::Engine& engine, engine::Object& canvasRoot,
                                    TimedRewardsInterface& panel, audioEffect& clicks) {
  engine::Object& root = ui::FullScreen(engine, canvasRoot, "RewardPanel");
  root.AddComponent<engine::Image>().color = ui::kShade;
  auto& group = root.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;

  engine::Object& card =
      ui::Box(engine, root, "Card", {{0, 0}, {800, 900}}, ui::kPanel).GetObject();
  engine::Image& shine = ui::Box(engine, card, "Shine", {{0, 120}, {420, 420}}, ui::kGold);
  shine.color.a = 0.35f;
  shine.raycastTarget = false;
  shine.GetObject().AddComponent<Rotator>();

  panel.imageRewardMessage =
      &ui::Box(engine, card, "RewardImage", {{0, 120}, {260, 260}}, Color::White());
  panel.textReward = &ui::Label(engine, card, "RewardAmount", "", {{0, -130}, {600, 140}}, 96);
  panel.buttonCloseReward =
      &ui::MakeButton(engine, card, "CloseButton", "OK", {{0, 130}, {360, 140}, kBottom},
                      ui::kAccent, On(clicks, &audioEffect::clickAudio));
  return group;
}

void AddTimedRewardPanel(engine::Engine& engine, engine::Object& canvasRoot,
                         engine::Object& menuPanel, audioEffect& clicks) {
  const engine::Sprite coin = FlatSprite("Coin", ui::kGold, true);
  engine::Object& object =
      ui::Box(engine, menuPanel, "TimedRewardPanel", {{0, 360}, {700, 240}, kBottom}, ui::kCalm)
          .GetObject();
  auto& timer = object.AddComponent<TimedRewardTimer>();
  timer.intervals = kRewardIntervals;
  for (int amount : kRewardAmounts)
    timer.rewards.push_back({"COINS", amount, coin});

  auto& panel = object.AddComponent<TimedRewardsInterface>();
  panel.textInfo =
      &ui::Label(engine, object, "InfoText", "", {{0, -60}, {640, 90}, kTop}, 56, ui::kLightInk);
  panel.buttonClaim =
      &ui::MakeButton(engine, object, "ClaimButton", "Cadeau", {{0, 70}, {360, 110}, kBottom},
                      ui::kAccent, On(clicks, &audioEffect::clickAudio));
  panel.panelReward = &AddRewardPanel(engine, canvasRoot, panel, clicks);
}

}  // namespace

void AddRewardWidgets(engine::Engine& engine, engine::Object& canvasRoot,
                      engine::Object& menuPanel) {
  audioEffect& clicks = AddAudio(engine, canvasRoot);
  AddTimedRewardPanel(engine, canvasRoot, menuPanel, clicks);

  auto& ads = engine.CreateObject("Ads", &canvasRoot).AddComponent<Ads>();
  ui::MakeButton(engine, menuPanel, "RemoveAdsButton", "Sans pub",
                 {{-250, 110}, {300, 110}, kBottom}, ui::kCalm, On(ads, &Ads::RemoveAds))
      .AddListener(On(clicks, &audioEffect::clickAudio));
  auto& social = engine.CreateObject("SocialPage", &canvasRoot).AddComponent<FBLog>();
  ui::MakeButton(engine, menuPanel, "SocialPageButton", "Facebook",
                 {{250, 110}, {300, 110}, kBottom}, ui::kCalm, On(social, &FBLog::OpenFacebook))
      .AddListener(On(clicks, &audioEffect::clickAudio));
}

void AddCameraScaler(engine::Object& mainCamera) {
  auto& scaler = mainCamera.AddComponent<CameraScaler>();
  scaler.maintainWidth = true;
  scaler.adaptPosition = 0;
}

}  // namespace glisse
