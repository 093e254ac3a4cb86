// The save kept in one file, `directory`/prefs.txt.
//
// Replace writes a temporary file with a name of its own next to the save, flushes it and
// renames it over the save, so a crash at any instant leaves the previous or the new text.
// A prefs.txt that is a symbolic link is followed: the file it leads to is replaced and the
// link stays. While a storage is open it holds a lock on the folder, so a second game on the
// same folder reads kInUse instead of overwriting the first one's saves.
#pragma once

#include <filesystem>
#include <string>

#include "engine/save_storage.h"

namespace engine {

class FileSaveStorage : public SaveStorage {
 public:
  // Creates the folder if needed. Problems surface in Read.
  explicit FileSaveStorage(std::filesystem::path directory);
  ~FileSaveStorage() override;
  FileSaveStorage(const FileSaveStorage&) = delete;
  FileSaveStorage& operator=(const FileSaveStorage&) = delete;

  ReadResult Read() override;
  std::string Replace(const std::string& text) override;
  SetAsideResult SetAside() override;
  std::string Name() const override;

 private:
  void LockFolder();
  void RemoveLeftoverTemporaryFiles() const;

  std::filesystem::path directory_;
  std::filesystem::path file_;
  std::string folderProblem_;  // why the folder cannot be used, empty when it can
  int lockFd_ = -1;
  bool inUse_ = false;
};

}  // namespace engine
