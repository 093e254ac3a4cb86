#include "content/music_start.h"

#include "engine/engine.h"

namespace glisse {

void MusicStart::Start() {
  StartRoutine(PlayAfterFirstFrame());
}

engine::Routine MusicStart::PlayAfterFirstFrame() {
  co_await engine::NextFrame{};
  // The loop is made in the background meanwhile: it starts with the first frame after it
  // is ready rather than holding a frame up.
  const engine::Sound music = GetEngine().GetResources().ClipToMake(clipPath);
  while (!music.Ready())
    co_await engine::NextFrame{};
  if (!source) co_return;
  source->clip = music;
  source->Play();
}

}  // namespace glisse
