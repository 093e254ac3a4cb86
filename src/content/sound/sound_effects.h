// The game's short sounds, synthesised at start-up.
#pragma once

#include <string>

#include "engine/audio.h"

namespace glisse::sound {

engine::AudioClip DragSound(std::string name);      // a soft woody slide and tick
engine::AudioClip StopSound(std::string name);      // a gentle thud against a wall or block
engine::AudioClip BumpSound(std::string name);      // a short dull knock: a block that cannot go
engine::AudioClip CompleteSound(std::string name);  // a bright rising arpeggio
engine::AudioClip ClickSound(std::string name);     // a button
engine::AudioClip PowerUpSound(std::string name);   // a rising sweep with a sparkle
engine::AudioClip TeleportSound(std::string name);  // a wobbling swoop

}  // namespace glisse::sound
