// Sprites and sound clips by resource path ("Icons/play", "Sounds/click").
// Content registers them at start-up, either made already or as a source that makes the
// resource on its first load (and keeps it); a missing one reads as empty and is logged once.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/render.h"

namespace engine {

class Log;

class Resources {
 public:
  explicit Resources(Log& log) : log_(log) {}
  void AddSprite(const std::string& path, Sprite sprite);
  void AddClip(const std::string& path, AudioClip clip);
  // `paint` runs once, on the first LoadSprite of `path`; its sprite is kept from then on.
  void AddSpriteSource(const std::string& path, std::function<Sprite()> paint);
  // `make` runs once, on the first LoadClip of `path`.
  void AddClipSource(const std::string& path, std::function<AudioClip()> make);
  Sprite LoadSprite(const std::string& path) const;
  AudioClip LoadClip(const std::string& path) const;
  // True for a registered sprite, made yet or not (asking does not make it).
  bool HasSprite(const std::string& path) const { return sprites_.count(path) != 0; }

 private:
  // A resource, or the way to make it until it is first loaded.
  template <typename T>
  struct Entry {
    T made{};
    std::function<T()> make;
  };
  template <typename T>
  T Load(std::map<std::string, Entry<T>>& entries, const std::string& kind,
         const std::string& path) const;
  void ReportMissing(const std::string& kind, const std::string& path) const;

  Log& log_;
  // Mutable: loading makes a registered source's resource and keeps it in its place.
  mutable std::map<std::string, Entry<Sprite>> sprites_;
  mutable std::map<std::string, Entry<AudioClip>> clips_;
  mutable std::set<std::string> reported_;  // kind and path of each missing resource logged
};

}  // namespace engine
