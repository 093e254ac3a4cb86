/*
 * Keeps sprites and sounds in two maps keyed by path, filled by the Add methods. The loading
 * methods go through FindSprite or FindClip, which hand back a pointer into the map, or null after
 * reporting the miss. The callers turn that null into an empty result.
 */
#include "engine/resources.h"

#include <memory>

#include "engine/services.h"

namespace engine {

void Resources::AddSprite(const std::string& path, Sprite sprite) {
  // Registering the same path again replaces the earlier sprite.
  sprites_[path] = std::move(sprite);
}

void Resources::AddClip(const std::string& path, AudioClip clip) {
  clips_[path] = Sound(std::move(clip));
}

void Resources::AddSpriteSource(const std::string& path, std::function<Sprite()> paint,
                                std::function<bool()> ready) {
  // The painting is held by shared pointer, so copies handed out by SpriteToPaint refer to the
  // same painting as the registered sprite.
  sprites_[path] =
      Sprite{nullptr, 100, std::make_shared<SpritePainting>(std::move(paint), std::move(ready))};
}

void Resources::AddClipSource(const std::string& path, std::function<AudioClip()> make,
                              std::function<bool()> ready) {
  clips_[path] = Sound(std::make_shared<ClipMaking>(std::move(make), std::move(ready)));
}

const Sprite* Resources::FindSprite(const std::string& path) const {
  auto found = sprites_.find(path);
  if (found != sprites_.end()) return &found->second;
  ReportMissing("sprite", path);
  return nullptr;
}

Sprite Resources::LoadSprite(const std::string& path) const {
  const Sprite* sprite = FindSprite(path);
  if (!sprite) return {};
  Sprite loaded = sprite->Painted();
  loaded.painting = sprite->painting;  // still the same picture as its unpainted sprites
  return loaded;
}

Sprite Resources::SpriteToPaint(const std::string& path) const {
  const Sprite* sprite = FindSprite(path);
  return sprite ? *sprite : Sprite{};
}

const Sound* Resources::FindClip(const std::string& path) const {
  auto found = clips_.find(path);
  if (found != clips_.end()) return &found->second;
  ReportMissing("clip", path);
  return nullptr;
}

AudioClip Resources::LoadClip(const std::string& path) const {
  const Sound* sound = FindClip(path);
  return sound ? sound->Made() : nullptr;
}

Sound Resources::ClipToMake(const std::string& path) const {
  const Sound* sound = FindClip(path);
  return sound ? *sound : Sound{};
}

void Resources::ReportMissing(const std::string& kind, const std::string& path) const {
  // insert gives true only for a new key, so repeats stay silent. The kind keeps
  // "sprite:Icons/play" and "clip:Icons/play" as separate reports.
  if (reported_.insert(kind + ":" + path).second) {
    log_.Debug("Resources: no " + kind + " at \"" + path + "\"");
  }
}

}  // namespace engine
