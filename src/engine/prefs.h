#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Key-value store for everything that outlives a run (progress, coins, settings).
//
// A persisted store lives in one text file, `directory`/prefs.txt:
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
// Every Set rewrites the whole file atomically (temporary file in the same folder, fsync,
// rename), so a process killed at any instant leaves either the previous or the new file.
// A file that cannot be read or parsed is renamed aside to prefs.txt.damaged-<date>-<time>
// and reported; the store then starts from defaults. If the folder cannot be written, that
// is reported once and the values are kept in memory for the rest of the run.
class Prefs {
 public:
  using Report = std::function<void(const std::string&)>;

  // A store kept only in memory (tests, tools): nothing touches the disk.
  Prefs();
  // A store persisted in `directory`/prefs.txt; creates the folder if needed. Problems are
  // reported through `report` (default: a line on stderr), never thrown.
  explicit Prefs(std::filesystem::path directory, Report report = {});
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // True when the key holds a value of any type.
  bool HasKey(const std::string& key) const;
  // A key that is absent or holds another type reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // Setting a key replaces its value and its type.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  const std::filesystem::path& FilePath() const;  // empty for a memory store

 private:
  using Value = std::variant<int, float, std::string>;

  void Set(const std::string& key, Value value);
  void Load();
  void SetAside(const std::string& problem);
  void Save();

  std::map<std::string, Value> values_;
  std::filesystem::path filePath_;
  Report report_;
  // Cleared when the file could not be set aside: writing would overwrite the player's data.
  bool mayWrite_ = true;
  // Set after a failed write, so an unwritable folder is reported once, not on every change.
  bool writeFailureReported_ = false;
};

// The default data folder: $XDG_DATA_HOME/glisse, else $HOME/.local/share/glisse.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
