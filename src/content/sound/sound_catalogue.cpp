#include "content/sound/sound_catalogue.h"

#include <functional>
#include <memory>
#include <vector>

#include "content/sound/music.h"
#include "content/sound/sound_effects.h"
#include "engine/background_job.h"
#include "engine/resources.h"
#include "engine/work_ahead.h"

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

constexpr int kEffectMakers = 2;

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
  // The effects are made by two workers from now on. The scene takes them unmade as it is
  // built; each is made when first played, taken from the workers when they made it ahead
  // (waited for when one is on it), so building the scene never waits for a sound.
  std::vector<std::function<engine::AudioClip()>> effects;
  for (const SoundPiece& sound : kSounds)
    effects.push_back([&sound] { return sound.make(sound.path); });
  auto made = std::make_shared<engine::WorkAhead<engine::AudioClip>>(
      std::move(effects), engine::WorkAhead<engine::AudioClip>::SpareCores(kEffectMakers));
  for (std::size_t i = 0; i < made->Size(); ++i)
    resources.AddClipSource(kSounds[i].path, [made, i] { return made->Result(i); });
  // The engine's resources own the job: a game closing before the loop is made stops it.
  auto music = std::make_shared<engine::BackgroundJob<engine::AudioClip>>(
      [](const std::atomic<bool>& stop) { return MusicLoop(kMusicPath, &stop); });
  resources.AddClipSource(kMusicPath, [music] { return music->Get(); });
}

}  // namespace glisse::sound
