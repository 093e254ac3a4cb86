// The sound switch: the sound button toggles "SOUND" (0 on, anything else off), the
// button's icon follows it, the three sources it governs are muted or unmuted, and the
// one-shot sounds of the game play only while it is on. Muted sources keep running, so the
// music carries on silently and is heard again from where it has got to.
#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace glisse {

class AudioManager : public engine::Component {
 public:
  static constexpr const char* kSoundKey = "SOUND";
  static AudioManager* _instance;

  // Set in the scene.
  engine::Sprite soundOn;
  engine::Sprite soundOff;
  engine::Handle<engine::Image> soundImage;
  engine::Handle<engine::AudioSource> sound;
  engine::Handle<engine::AudioSource> music;
  engine::Handle<engine::AudioSource> audiOEffect;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The sound button.
  void SwitchSound();
  // Plays the source `sound` from the beginning.
  void PlaySound();

  // Plays `clip` once at `position` (a block's drag or stop, a button's click, an effect),
  // unless the sound is switched off.
  static void PlayOneShot(engine::Engine& engine, const engine::Sound& clip, engine::Vec3 position);

 private:
  void SetSound();

  bool soundIsOn = true;
};

}  // namespace glisse
