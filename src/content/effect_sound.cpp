#include "content/effect_sound.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "game/audio/audio_manager.h"

namespace glisse {

void EffectSound::Start() {
  const AudioManager* audio = AudioManager::_instance;
  // The sound switch mutes the game's sources; effects follow its effect source.
  if (audio && audio->audiOEffect && audio->audiOEffect->mute()) return;
  GetEngine().PlayClipAtPoint(clip, GetObject().WorldPosition());
}

}  // namespace glisse
