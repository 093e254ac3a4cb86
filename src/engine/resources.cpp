#include "engine/resources.h"

#include "engine/services.h"

namespace engine {

void Resources::AddSprite(const std::string& path, Sprite sprite) {
  sprites_[path] = {std::move(sprite), nullptr};
}

void Resources::AddClip(const std::string& path, AudioClip clip) {
  clips_[path] = {std::move(clip), nullptr};
}

void Resources::AddSpriteSource(const std::string& path, std::function<Sprite()> paint) {
  sprites_[path] = {Sprite{}, std::move(paint)};
}

void Resources::AddClipSource(const std::string& path, std::function<AudioClip()> make) {
  clips_[path] = {AudioClip{}, std::move(make)};
}

template <typename T>
T Resources::Load(std::map<std::string, Entry<T>>& entries, const std::string& kind,
                  const std::string& path) const {
  auto found = entries.find(path);
  if (found == entries.end()) {
    ReportMissing(kind, path);
    return {};
  }
  Entry<T>& entry = found->second;
  if (entry.make) {
    entry.made = entry.make();
    entry.make = nullptr;  // made once; the source and what it captured go
  }
  return entry.made;
}

Sprite Resources::LoadSprite(const std::string& path) const {
  return Load(sprites_, "sprite", path);
}

AudioClip Resources::LoadClip(const std::string& path) const {
  return Load(clips_, "clip", path);
}

void Resources::ReportMissing(const std::string& kind, const std::string& path) const {
  if (reported_.insert(kind + ":" + path).second) {
    log_.Debug("Resources: no " + kind + " at \"" + path + "\"");
  }
}

}  // namespace engine
