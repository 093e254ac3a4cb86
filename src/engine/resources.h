// Sprites and sound clips by resource path ("Icons/play", "Sounds/click").
// Content registers them at start-up, either made already or as a source that makes the
// resource on its first load (and keeps it); a missing one reads as empty and is logged once.
// A sprite can also be taken unpainted, to be painted when it is first drawn, and a sound
// unmade, to be made when it is first played.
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
  // `paint` runs once, on the first LoadSprite of `path` or the first drawing of a sprite
  // SpriteToPaint gave; its sprite is kept from then on. `ready`, when given, says whether
  // `paint` would return at once (see Sprite::Ready).
  void AddSpriteSource(const std::string& path, std::function<Sprite()> paint,
                       std::function<bool()> ready = nullptr);
  // `make` runs once, on the first LoadClip of `path` or the first playing of a sound
  // ClipToMake gave; its clip is kept from then on. `ready`, when given, says whether
  // `make` would return at once (see Sound::Ready).
  void AddClipSource(const std::string& path, std::function<AudioClip()> make,
                     std::function<bool()> ready = nullptr);
  Sprite LoadSprite(const std::string& path) const;
  // The sprite at `path` without painting it: painted when first drawn (or loaded), unless
  // it was already.
  Sprite SpriteToPaint(const std::string& path) const;
  AudioClip LoadClip(const std::string& path) const;
  // The sound at `path` without making it: made when first played (or loaded), unless it
  // was already.
  Sound ClipToMake(const std::string& path) const;
  // True for a registered sprite, made yet or not (asking does not make it).
  bool HasSprite(const std::string& path) const { return sprites_.count(path) != 0; }

 private:
  // The registered sprite or sound at `path`, or null (logged once).
  const Sprite* FindSprite(const std::string& path) const;
  const Sound* FindClip(const std::string& path) const;
  void ReportMissing(const std::string& kind, const std::string& path) const;

  Log& log_;
  // A source's sprite holds its painting, which paints it once and keeps it.
  std::map<std::string, Sprite> sprites_;
  // A source's sound holds its making, which makes it once and keeps it.
  std::map<std::string, Sound> clips_;
  mutable std::set<std::string> reported_;  // kind and path of each missing resource logged
};

}  // namespace engine
