#include "content/sound/sound_catalogue.h"

#include <memory>

#include "content/sound/music.h"
#include "content/sound/sound_effects.h"
#include "engine/background_job.h"
#include "engine/resources.h"

namespace glisse::sound {

namespace {

struct SoundPiece {
  const char* path;
  engine::AudioClip (*make)(std::string name);
};

constexpr SoundPiece kSounds[] = {
    {"Sounds/drag", DragSound},         {"Sounds/stop", StopSound},
    {"Sounds/bump", BumpSound},         {"Sounds/complete", CompleteSound},
    {"Sounds/click", ClickSound},       {"Sounds/powerup", PowerUpSound},
    {"Sounds/teleport", TeleportSound},
};

// Long to make: started on a worker as soon as it is registered, so that it is ready (or
// nearly) when the first scene asks for it.
constexpr const char* kMusicPath = "Sounds/music";

}  // namespace

std::vector<std::string> AllSoundPaths() {
  std::vector<std::string> paths;
  for (const SoundPiece& sound : kSounds)
    paths.emplace_back(sound.path);
  paths.emplace_back(kMusicPath);
  return paths;
}

void RegisterSounds(engine::Engine& engine) {
  engine::Resources& resources = engine.GetResources();
  for (const SoundPiece& sound : kSounds)
    resources.AddClipSource(sound.path, [&sound] { return sound.make(sound.path); });
  // The engine's resources own the job: a game closing before the loop is made stops it.
  auto music = std::make_shared<engine::BackgroundJob<engine::AudioClip>>(
      [](const std::atomic<bool>& stop) { return MusicLoop(kMusicPath, &stop); });
  resources.AddClipSource(kMusicPath, [music] { return music->Get(); });
}

}  // namespace glisse::sound
