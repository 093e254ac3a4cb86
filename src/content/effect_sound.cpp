/*
 * Starts an effect's sound at the effect's own position.
 */
#include "content/effect_sound.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "game/audio/audio_manager.h"

namespace glisse {

void EffectSound::Start() {
  // EffectPrefab sets `clip` just after AddComponent, before this reads it.
  AudioManager::PlayOneShot(GetEngine(), clip, GetObject().WorldPosition());
}

}  // namespace glisse
