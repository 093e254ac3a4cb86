// Sprites and sound clips by resource path ("Letters/Letter_Blocks_01_Set_2_A_128x128").
// Content registers them at start-up; a missing one reads as empty and is logged once.
#pragma once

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
  Sprite LoadSprite(const std::string& path) const;
  AudioClip LoadClip(const std::string& path) const;
  bool HasSprite(const std::string& path) const { return sprites_.count(path) != 0; }

 private:
  void ReportMissing(const std::string& kind, const std::string& path) const;
  Log& log_;
  std::map<std::string, Sprite> sprites_;
  std::map<std::string, AudioClip> clips_;
  mutable std::set<std::string> reported_;  // kind and path of each missing resource logged
};

}  // namespace engine
