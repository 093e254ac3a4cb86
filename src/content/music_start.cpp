#include "content/music_start.h"

#include "engine/engine.h"

namespace glisse {

void MusicStart::Start() {
  StartRoutine(PlayAfterFirstFrame());
}

engine::Routine MusicStart::PlayAfterFirstFrame() {
  co_await engine::NextFrame{};
  if (!source) co_return;
  source->clip = GetEngine().GetResources().LoadClip(clipPath);
  source->Play();
}

}  // namespace glisse
