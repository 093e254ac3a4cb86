#include "engine/resources.h"

#include "engine/services.h"

namespace engine {

void Resources::AddSprite(const std::string& path, Sprite sprite) {
  sprites_[path] = std::move(sprite);
}

void Resources::AddClip(const std::string& path, AudioClip clip) {
  clips_[path] = std::move(clip);
}

Sprite Resources::LoadSprite(const std::string& path) const {
  if (auto found = sprites_.find(path); found != sprites_.end()) return found->second;
  ReportMissing("sprite", path);
  return {};
}

AudioClip Resources::LoadClip(const std::string& path) const {
  if (auto found = clips_.find(path); found != clips_.end()) return found->second;
  ReportMissing("clip", path);
  return {};
}

void Resources::ReportMissing(const std::string& kind, const std::string& path) const {
  if (reported_.insert(kind + ":" + path).second) {
    log_.Debug("Resources: no " + kind + " at \"" + path + "\"");
  }
}

}  // namespace engine
