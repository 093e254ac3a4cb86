// Where the preference store keeps its text: read whole once at start, replaced whole on
// every commit. A desktop keeps it in a file (FileSaveStorage); a browser can keep it in one
// storage key. The store itself (engine/prefs.h) owns the format; a storage only moves text.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Far larger than any real save (a few hundred bytes): a larger one is treated as damaged
// rather than carried and rewritten whole on every change.
constexpr std::size_t kMaxSaveBytes = 1 << 20;

class SaveStorage {
 public:
  struct ReadResult {
    enum class Status {
      kAbsent,       // nothing stored yet: the store starts from defaults and saves
      kRead,         // `text` holds the whole stored text
      kDamaged,      // what is stored cannot be a save (`problem` says why): set it aside
      kUnavailable,  // it cannot be used now (`problem` says why): leave it alone, save nothing
      kInUse,        // another game is using it: leave it alone, save nothing
    };
    Status status = Status::kAbsent;
    std::string text;
    std::string problem;
  };
  struct SetAsideResult {
    bool done = false;
    std::string detail;  // where the text was kept, or why it could not be
  };

  virtual ~SaveStorage() = default;

  virtual ReadResult Read() = 0;
  // Replaces the whole stored text in one atomic step: a reader, or a game started after a
  // crash at any instant, finds either the previous text or this one. Returns an empty
  // string on success, else what went wrong (the previous text is then still in place).
  virtual std::string Replace(const std::string& text) = 0;
  // Keeps the stored text where no later Replace overwrites it.
  virtual SetAsideResult SetAside() = 0;
  // Names the storage in reports, e.g. the file's path.
  virtual std::string Name() const = 0;
};

}  // namespace engine
