#include "content/sound/sound_catalogue.h"

#include "content/sound/music.h"
#include "content/sound/sound_effects.h"
#include "engine/resources.h"

namespace glisse::sound {

namespace {

struct SoundPiece {
  const char* path;
  engine::AudioClip (*make)(std::string name);
};

constexpr SoundPiece kSounds[] = {
    {"Sounds/drag", DragSound},         {"Sounds/stop", StopSound},
    {"Sounds/complete", CompleteSound}, {"Sounds/click", ClickSound},
    {"Sounds/powerup", PowerUpSound},   {"Sounds/teleport", TeleportSound},
    {"Sounds/coin", CoinSound},         {"Sounds/music", MusicLoop},
};

}  // namespace

std::vector<std::string> AllSoundPaths() {
  std::vector<std::string> paths;
  for (const SoundPiece& sound : kSounds)
    paths.emplace_back(sound.path);
  return paths;
}

void RegisterSounds(engine::Engine& engine) {
  for (const SoundPiece& sound : kSounds) {
    engine.GetResources().AddClip(sound.path, sound.make(sound.path));
  }
}

}  // namespace glisse::sound
