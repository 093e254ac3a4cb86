#include "content/sound/sound_catalogue.h"

#include <functional>
#include <memory>
#include <optional>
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

// Long to make: made on a thread of its own from the start of the second frame, and played
// once made.
constexpr const char* kMusicPath = "Sounds/music";

// The music loop, made on a thread of its own once started (or when first taken).
class MusicMaking {
 public:
  void Start() {
    if (!job_)
      job_.emplace([](const std::atomic<bool>& stop) { return MusicLoop(kMusicPath, &stop); });
  }
  bool Ready() const { return job_ && job_->Ready(); }
  engine::AudioClip Get() {
    Start();
    return job_->Get();
  }

 private:
  std::optional<engine::BackgroundJob<engine::AudioClip>> job_;
};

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
  // The scene takes the effects unmade as it is built; each is made when first played, or
  // taken from the workers that made it ahead (waited for when one is on it). The workers
  // and the music start once the first frame after this has been shown, so that nothing
  // of the sounds competes with the main menu for the processor.
  std::vector<std::function<engine::AudioClip()>> effects;
  for (const SoundPiece& sound : kSounds)
    effects.push_back([&sound] { return sound.make(sound.path); });
  using Effects = engine::WorkAhead<engine::AudioClip>;
  auto made = std::make_shared<Effects>(std::move(effects), 0);
  for (std::size_t i = 0; i < made->Size(); ++i)
    resources.AddClipSource(kSounds[i].path, [made, i] { return made->Result(i); });
  // The engine's resources own the job: a game closing before the loop is made stops it.
  auto music = std::make_shared<MusicMaking>();
  resources.AddClipSource(
      kMusicPath, [music] { return music->Get(); }, [music] { return music->Ready(); });
  engine.AfterNextPresent([made, music] {
    made->StartWorkers(Effects::SpareCores(kEffectMakers));
    music->Start();
  });
}

}  // namespace glisse::sound
