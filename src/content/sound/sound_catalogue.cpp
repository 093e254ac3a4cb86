#include "content/sound/sound_catalogue.h"

#include <future>

#include "content/sound/music.h"
#include "content/sound/sound_effects.h"
#include "engine/compat/threads.h"
#include "engine/resources.h"

namespace glisse::sound {

namespace {

struct SoundPiece {
  const char* path;
  engine::AudioClip (*make)(std::string name);
  // Long to make: started on a worker thread as soon as it is registered, so that it is
  // ready (or nearly) when the first scene asks for it.
  bool startEarly = false;
};

constexpr SoundPiece kSounds[] = {
    {"Sounds/drag", DragSound},         {"Sounds/stop", StopSound},
    {"Sounds/bump", BumpSound},         {"Sounds/complete", CompleteSound},
    {"Sounds/click", ClickSound},       {"Sounds/powerup", PowerUpSound},
    {"Sounds/teleport", TeleportSound}, {"Sounds/music", MusicLoop, true},
};

}  // namespace

std::vector<std::string> AllSoundPaths() {
  std::vector<std::string> paths;
  for (const SoundPiece& sound : kSounds)
    paths.emplace_back(sound.path);
  return paths;
}

void RegisterSounds(engine::Engine& engine) {
  engine::Resources& resources = engine.GetResources();
  for (const SoundPiece& sound : kSounds) {
    if (sound.startEarly) {
      // The engine's resources own the work: they wait for it when they go.
      std::shared_future<engine::AudioClip> made =
          engine::compat::StartAhead(sound.make, std::string(sound.path)).share();
      resources.AddClipSource(sound.path, [made] { return made.get(); });
    } else {
      resources.AddClipSource(sound.path, [&sound] { return sound.make(sound.path); });
    }
  }
}

}  // namespace glisse::sound
