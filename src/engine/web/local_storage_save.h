// The save kept in one localStorage key of the page's origin. Writing one key is atomic,
// and it is done at once (IndexedDB and emscripten's file systems write later, so a closed
// or killed tab could lose the last moments of play). A second tab of the game finds the
// save in use (the page takes a Web Lock on it before the game starts) and saves nothing.
#pragma once

#include <string>

#include "engine/save_storage.h"

namespace engine {

class LocalStorageSave : public SaveStorage {
 public:
  explicit LocalStorageSave(std::string key) : key_(std::move(key)) {}

  ReadResult Read() override;
  std::string Replace(const std::string& text) override;
  // Copies the text to KEY.damaged-<date and time> and keeps KEY until the next Replace.
  SetAsideResult SetAside() override;
  std::string Name() const override;

 private:
  std::string key_;
};

}  // namespace engine
