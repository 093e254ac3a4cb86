#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/save_storage.h"

namespace engine {

// Key-value store for everything that outlives a run (progress, coins, settings).
//
// A persisted store keeps its text in a SaveStorage (on the desktop the file
// `directory`/prefs.txt):
//
//   glisse-prefs 1
//   int<TAB>COINS<TAB>120
//   float<TAB>VOLUME<TAB>0.75
//   text<TAB>TIMED_REWARD_TIME<TAB>2024-05-01 10:00:00
//
// Keys and text values are escaped (\\ for a backslash, \t, \n and \r), so any byte string,
// tabs and newlines included, round-trips. Keys must be non-empty: setting an empty key is
// refused and reported, and reading one gives the default.
//
// The unit of a save is one game action: Set only changes the values in memory, and Commit
// writes every change since the last commit in one atomic replace of the whole text. The
// engine commits once per frame, before drawing, so whatever one event or one frame changes
// is on disk before the next frame is shown, and a crash leaves the state before that frame
// or after it, never half of it. Destroying the store commits too.
//
// A stored text that cannot be a save (it does not parse, or is far too large) is set aside
// (prefs.txt.damaged-<date>-<time>) and reported; the store then starts from defaults. One
// that cannot be used at all (it cannot be read, another game holds the folder) is reported
// and left in place: the store starts from defaults and saves nothing this run. If a write
// fails, that is reported once and the values are kept in memory for the rest of the run.
class Prefs {
 public:
  using Report = std::function<void(const std::string&)>;

  // A store kept only in memory (tests, tools): nothing touches the disk.
  Prefs();
  // A store persisted in `directory`/prefs.txt; creates the folder if needed. Problems are
  // reported through `report` (default: a line on stderr), never thrown.
  explicit Prefs(std::filesystem::path directory, Report report = {});
  // A store persisted in `storage`.
  explicit Prefs(std::unique_ptr<SaveStorage> storage, Report report = {});
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // True when the key holds a value of any type.
  bool HasKey(const std::string& key) const;
  // A key that is absent or holds another type reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  // The same, with a stored value outside [min, max] read as the nearest bound of it (a
  // hand-edited or foreign save); that is reported once per key.
  int GetIntInRange(const std::string& key, int defaultValue, int min, int max) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // Setting a key replaces its value and its type; it reaches the storage at the next Commit.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // Writes the changes since the last commit, if any, in one atomic replace.
  void Commit();
  // True when another game holds the save: this store will not write to it.
  bool InUseElsewhere() const { return inUseElsewhere_; }
  // True from a write that failed until one succeeds: changes meanwhile live only in memory.
  bool WritesFailing() const { return writeFailureReported_; }
  // True when changes reach a storage: there is one, this run may write it, and its latest
  // write did not fail.
  bool SavesChanges() const { return storage_ && mayWrite_ && !writeFailureReported_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Set(const std::string& key, Value value);
  void Load();
  void SetAside(const std::string& problem);

  std::map<std::string, Value> values_;
  std::unique_ptr<SaveStorage> storage_;  // null for a memory store
  Report report_;
  // Cleared when the stored text must stay untouched: writing would overwrite the player's data.
  bool mayWrite_ = true;
  bool inUseElsewhere_ = false;
  bool dirty_ = false;
  // Set after a failed write, so an unwritable folder is reported once, not on every change.
  bool writeFailureReported_ = false;
  mutable std::set<std::string> rangeReported_;
};

// The default data folder: $XDG_DATA_HOME/glisse, else $HOME/.local/share/glisse.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
