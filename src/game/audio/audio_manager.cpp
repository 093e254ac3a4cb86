/*
 * Keeps one stored preference as the source of truth for sound: SwitchSound flips it, and
 * SetSound, also run at Start, derives the flag, icon and mutes from it.
 */
#include "game/audio/audio_manager.h"

#include "engine/engine.h"
#include "engine/prefs.h"

namespace glisse {

AudioManager* AudioManager::_instance = nullptr;

void AudioManager::Awake() {
  _instance = this;
}

void AudioManager::Start() {
  SetSound();
}

void AudioManager::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a later instance stays registered.
  if (_instance == this) _instance = nullptr;
}

void AudioManager::SwitchSound() {
  engine::Prefs& prefs = GetEngine().GetPrefs();
  prefs.SetInt(kSoundKey, prefs.GetInt(kSoundKey, 0) == 0 ? 1 : 0);
  SetSound();
}

void AudioManager::PlaySound() {
  if (sound) sound->Play();
}

void AudioManager::PlayOneShot(engine::Engine& engine, const engine::Sound& clip,
                               engine::Vec3 position) {
  // With no manager alive, the clip plays whatever the preference says.
  if (_instance && !_instance->soundIsOn) return;
  engine.PlayClipAtPoint(clip, position);
}

void AudioManager::SetSound() {
  soundIsOn = GetEngine().GetPrefs().GetInt(kSoundKey, 0) == 0;
  if (soundImage) soundImage->sprite = soundIsOn ? soundOn : soundOff;
  for (const auto& source : {sound, music, audiOEffect}) {
    if (source) source->SetMute(!soundIsOn);
  }
}

}  // namespace glisse
