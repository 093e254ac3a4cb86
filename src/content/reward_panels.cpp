/*
 * Builds the sound, reward, ads and social widgets of the game scene and wires them together.
 * AddRewardWidgets sets the order: the audio objects come first, because the click player they
 * return is attached to each button made afterwards. Button handlers go through On, which holds a
 * handle to the component instead of a reference. The timed reward plate sits in the main menu,
 * while the panel that shows a claimed reward hangs from the canvas root and starts hidden. Both
 * are driven by one TimedRewardsInterface, which is given their texts, image and buttons here.
 */
#include "content/reward_panels.h"

#include <functional>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "content/music_start.h"
#include "content/refused_press.h"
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

using art::Tone;
using ui::Look;
using ui::Shape;

// Waits before each reward index, in seconds: 10 minutes, 1, 3 and 6 hours.
const std::vector<float> kRewardIntervals = {600, 3600, 10800, 21600};
// Coins given by each reward index, the first being 50; AddTimedRewardPanel copies them in this
// order into the timer's rewards.
constexpr int kRewardAmounts[] = {50, 100, 150, 200, 250};

// The row of round buttons at the foot of the main menu: sound, remove ads, social page.
constexpr float kFootRowY = 200;
// Distance between button centres. Captions are 220 wide, so at 230 neighbours stay 10 apart; a
// smaller step or a wider caption would make them overlap.
constexpr float kFootRowStep = 230;
constexpr float kFootButton = 140;

// A handler that calls `action` on the component while it still exists.
template <class T>
std::function<void()> On(T& component, void (T::*action)()) {
  // The handler may outlive the component, so it keeps a handle and tests it at each call; once
  // the component is gone, a press does nothing.
  engine::Handle<T> target(&component);
  return [target, action] {
    if (target) (target.Get()->*action)();
  };
}

// Gives each source an object of its own under `parent`, named after its use.
engine::AudioSource& AddSource(engine::Engine& engine, engine::Object& parent,
                               const std::string& name) {
  return engine.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
}

// A round button of the main menu's foot row, its caption under it.
engine::Button& FootButton(engine::Engine& engine, engine::Object& menuPanel, std::string name,
                           std::string caption, int slot, const Look& look,
                           std::function<void()> onClick) {
  // The row is laid out for three buttons: slot 0 is sound, 1 remove ads, 2 the social page.
  // Another button needs the count here changed as well as a new slot.
  const float x = ui::RowX(slot, 3, kFootRowStep);
  // Reads `name` before the call below moves it away; the caption has to be made first.
  ui::Label(engine, menuPanel, name + "Caption", std::move(caption),
            {{x, kFootRowY - 100}, {220, 50}, ui::kBottom}, 36, ui::kInk);
  return ui::MakeButton(engine, menuPanel, std::move(name), "",
                        {{x, kFootRowY}, {kFootButton, kFootButton}, ui::kBottom}, look,
                        std::move(onClick));
}

// The sound switch with its button and its three sources; returns the click player, whose
// source is the switch's effect source, so muting silences the clicks too. The win sound
// plays on the switch's `sound` source.
audioEffect& AddAudio(engine::Engine& engine, engine::Object& canvasRoot, engine::Object& menuPanel,
                      GameManager& gm) {
  engine::Resources& resources = engine.GetResources();
  engine::Object& audio = engine.CreateObject("Audio", &canvasRoot);
  engine::AudioSource& sound = AddSource(engine, audio, "Sound");
  // `levelComp` is read here, so it has to be set on the game manager before AddRewardWidgets is
  // called.
  sound.clip = gm.levelComp;
  gm.levelCompletes = &sound;
  engine::AudioSource& music = AddSource(engine, audio, "Music");
  music.loop = true;
  // The music source gets no clip here: MusicStart sets it and starts playing once the loop has
  // been made.
  auto& musicStart = audio.AddComponent<MusicStart>();
  musicStart.source = &music;
  musicStart.clipPath = "Sounds/music";
  engine::AudioSource& effects = AddSource(engine, audio, "AudioEffect");

  auto& clicks = audio.AddComponent<audioEffect>();
  // The same source goes to the manager below as its effect source, which is what ties the clicks
  // to the sound switch.
  clicks.audioMusic = &effects;
  clicks.audioClick = resources.ClipToMake("Sounds/click");

  auto& manager = audio.AddComponent<AudioManager>();
  manager.soundOn = ArtSprite(engine, "Icons/sound_on");
  manager.soundOff = ArtSprite(engine, "Icons/sound_off");
  manager.sound = &sound;
  manager.music = &music;
  manager.audiOEffect = &effects;
  engine::Button& button = FootButton(engine, menuPanel, "SoundButton", "Son", 0,
                                      {Shape::kRound, Tone::kGreen, "Icons/sound_on"},
                                      On(manager, &AudioManager::SwitchSound));
  // A second listener beside SwitchSound, which FootButton has already attached.
  button.AddListener(On(clicks, &audioEffect::clickAudio));
  // Depends on the button having a child called "Icon" with an Image; renaming that child in the
  // UI kit means changing this lookup too.
  manager.soundImage = button.GetObject().FindChild("Icon")->GetComponent<engine::Image>();
  return clicks;
}

// The reward panel, hidden until a claim opens it.
engine::CanvasGroup& AddRewardPanel(engine::Engine& engine, engine::Object& canvasRoot,
                                    TimedRewardsInterface& panel, audioEffect& clicks) {
  engine::Object& root = ui::FullScreen(engine, canvasRoot, "RewardPanel");
  root.AddComponent<engine::Image>().color = ui::kShade;
  auto& group = root.AddComponent<engine::CanvasGroup>();
  // Hidden through the group while the object itself stays active. Raycasts must be off as well as
  // alpha at 0, or the invisible full-screen shade would catch presses meant for the menu.
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;

  engine::Object& card = ui::Card(engine, root, {{0, 0}, {720, 960}}).GetObject();
  ui::Heading(engine, card, "Title", "Cadeau !", {{0, 350}, {600, 120}}, 84);
  engine::Image& shine =
      ui::Picture(engine, card, "Shine", "Effects/glow_rays", {{0, 90}, {560, 560}});
  shine.color = {1, 0.8f, 0.35f, 0.8f};
  shine.GetObject().AddComponent<Rotator>();

  panel.imageRewardMessage =
      &ui::Picture(engine, card, "RewardImage", "Icons/coin", {{0, 90}, {240, 240}});
  panel.textReward =
      &ui::Heading(engine, card, "RewardAmount", "", {{0, -170}, {500, 130}}, 100, ui::kInk);
  // Only the click sound is attached here; the button itself is handed to the
  // TimedRewardsInterface.
  panel.buttonCloseReward =
      &ui::MakeButton(engine, card, "CloseButton", "OK", {{0, 150}, {420, 131}, ui::kBottom},
                      {Shape::kWide, Tone::kGreen, {}}, On(clicks, &audioEffect::clickAudio));
  return group;
}

void AddTimedRewardPanel(engine::Engine& engine, engine::Object& canvasRoot,
                         engine::Object& menuPanel, audioEffect& clicks) {
  engine::Image& plate = ui::Picture(engine, menuPanel, "TimedRewardPanel", "UI/toast",
                                     {{0, 470}, {820, 190}, ui::kBottom});
  engine::Object& object = plate.GetObject();
  // The timer and the TimedRewardsInterface are put on the same object, the plate, with the timer
  // filled in before the interface is added.
  auto& timer = object.AddComponent<TimedRewardTimer>();
  timer.intervals = kRewardIntervals;
  const engine::Sprite coin = ArtSprite(engine, "Icons/coin");
  for (int amount : kRewardAmounts)
    timer.rewards.push_back({"COINS", amount, coin});

  auto& panel = object.AddComponent<TimedRewardsInterface>();
  ui::Picture(engine, object, "Gift", "Icons/gift", {{-320, 4}, {130, 130}});
  panel.textInfo =
      &ui::Heading(engine, object, "InfoText", "", {{-82, 0}, {300, 90}}, 54, ui::kLightInk);
  panel.buttonClaim =
      &ui::MakeButton(engine, object, "ClaimButton", "Cadeau", {{230, 0}, {290, 91}},
                      {Shape::kWide, Tone::kOrange, {}}, On(clicks, &audioEffect::clickAudio));
  // A press before the reward is ready says how long is left.
  auto& refusal = panel.buttonClaim->GetObject().AddComponent<RefusedPress>();
  refusal.button = panel.buttonClaim;
  engine::Handle<engine::Text> countdown = panel.textInfo;
  // Runs at the moment of the press, so it reads the countdown as it then stands. With "04:12" in
  // the info text the message ends in "encore 04:12"; with an empty text or a destroyed label the
  // short sentence is used.
  refusal.reason = [countdown] {
    const std::string left = countdown ? countdown->text : "";
    return left.empty() ? std::string("Le cadeau n'est pas encore prêt")
                        : "Le cadeau n'est pas encore prêt : encore " + left;
  };
  // Parented to the canvas root rather than the plate, so it covers the whole screen.
  panel.panelReward = &AddRewardPanel(engine, canvasRoot, panel, clicks);
}

}  // namespace

void AddRewardWidgets(engine::Engine& engine, engine::Object& canvasRoot, engine::Object& menuPanel,
                      GameManager& gm) {
  // Has to come first: the click player it returns is needed by the reward panels and by both
  // buttons below.
  audioEffect& clicks = AddAudio(engine, canvasRoot, menuPanel, gm);
  AddTimedRewardPanel(engine, canvasRoot, menuPanel, clicks);

  auto& ads = engine.CreateObject("Ads", &canvasRoot).AddComponent<Ads>();
  FootButton(engine, menuPanel, "RemoveAdsButton", "Sans pub", 1,
             {Shape::kRound, Tone::kRed, "Icons/no_ads"}, On(ads, &Ads::RemoveAds))
      .AddListener(On(clicks, &audioEffect::clickAudio));
  auto& social = engine.CreateObject("SocialPage", &canvasRoot).AddComponent<FBLog>();
  FootButton(engine, menuPanel, "SocialPageButton", "Facebook", 2,
             {Shape::kRound, Tone::kBlue, "Icons/share"}, On(social, &FBLog::OpenFacebook))
      .AddListener(On(clicks, &audioEffect::clickAudio));
}

void AddCameraScaler(engine::Object& mainCamera) {
  auto& scaler = mainCamera.AddComponent<CameraScaler>();
  scaler.maintainWidth = true;
  scaler.adaptPosition = 0;
}

}  // namespace glisse
