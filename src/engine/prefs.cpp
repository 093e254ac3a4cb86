/*
 * Holds typed settings in a map in memory and converts them to and from a line-based text that a
 * SaveStorage reads and replaces whole. A store given a storage loads during construction; setters
 * then change only the map and mark it dirty, and Commit serializes the entire map. Parsing is all
 * or nothing: one bad line rejects the text, so the map never holds part of a save. Commit writes
 * only when something was set and mayWrite_ still holds, and loading clears that flag when the
 * stored text has to be left alone.
 */
#include "engine/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/compat/charconv.h"
#include "engine/file_save_storage.h"
#include "engine/pieces.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Written by Serialize and compared whole by Parse, so after a change here existing saves no
// longer parse and are set aside.
constexpr const char* kHeader = "glisse-prefs 1";

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

void ReportToStderr(const std::string& message) {
  std::fprintf(stderr, "glisse: %s\n", message.c_str());
}

// Leaves no raw tab or newline in the result, which is what lets Parse split lines and fields
// before unescaping anything. A key of a, tab, b is written as the four characters a\tb.
std::string Escape(const std::string& raw) {
  std::string escaped;
  escaped.reserve(raw.size());
  for (char c : raw) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Inverse of Escape. An escape that Escape never writes gives nullopt, which makes Parse reject
// the line instead of guessing.
std::optional<std::string> Unescape(const std::string& escaped) {
  std::string raw;
  raw.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      raw += escaped[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has none.
    if (++i == escaped.size()) return std::nullopt;
    switch (escaped[i]) {
      case '\\':
        raw += '\\';
        break;
      case 't':
        raw += '\t';
        break;
      case 'n':
        raw += '\n';
        break;
      case 'r':
        raw += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return raw;
}

// Shortest text that reads back as exactly the same number.
template <typename Number>
std::string NumberText(Number n) {
  char buffer[64];
  auto result = compat::to_chars(buffer, buffer + sizeof buffer, n);
  // Only the characters up to result.ptr belong to the number; the rest of the buffer is
  // uninitialized.
  return std::string(buffer, result.ptr);
}

// The whole field must be the number: no spaces, no trailing characters.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number n{};
  auto result = compat::from_chars(text.data(), text.data() + text.size(), n);
  // Both tests are needed: "12x" yields 12 without an error, but ptr stops at the x.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

// One line of the file: type, key and value, separated by tabs.
struct EntryLine {
  // A reference, so an EntryLine must not outlive the map entry it is made for; Serialize uses it
  // only within one visit.
  const std::string& key;
  // std::visit picks the overload by the stored type. The type words here must match those
  // ParseValue accepts.
  std::string operator()(int v) const { return Line("int", NumberText(v)); }
  std::string operator()(float v) const { return Line("float", NumberText(v)); }
  std::string operator()(const std::string& v) const { return Line("text", Escape(v)); }
  std::string Line(const char* type, const std::string& value) const {
    return std::string(type) + '\t' + Escape(key) + '\t' + value + '\n';
  }
};

std::string Serialize(const Values& values) {
  std::string contents = std::string(kHeader) + "\n";
  // The map iterates in key order, so equal values always give the same text.
  for (const auto& [key, value] : values)
    contents += std::visit(EntryLine{key}, value);
  return contents;
}

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  for (const std::string_view field : PiecesOf(line, '\t'))
    fields.emplace_back(field);
  // PiecesOf opens no piece after a final separator. An empty text value is written as "text",
  // tab, key, tab, which splits into two pieces; this adds the empty third that Parse requires.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

std::optional<Value> ParseValue(const std::string& type, const std::string& text) {
  if (type == "int") {
    if (auto n = ParseNumber<int>(text)) return Value(*n);
  } else if (type == "float") {
    if (auto f = ParseNumber<float>(text)) return Value(*f);
  } else if (type == "text") {
    if (auto s = Unescape(text)) return Value(std::move(*s));
  }
  return std::nullopt;
}

// Reads the whole file's text; on failure leaves `error` saying why.
std::optional<Values> Parse(const std::string& text, std::string& error) {
  // Serialize ends every line with a newline, so a missing one means the text was cut short.
  // Ruling out empty text also guarantees that lines.front() below exists.
  if (text.empty() || text.back() != '\n') {
    error = "it is empty or ends in the middle of a line";
    return std::nullopt;
  }
  const std::vector<std::string_view> lines = PiecesOf(text, '\n');
  if (lines.front() != kHeader) {
    error = std::string("its first line is not \"") + kHeader + "\"";
    return std::nullopt;
  }
  Values values;
  for (std::size_t index = 1; index < lines.size(); ++index) {
    const int lineNumber = static_cast<int>(index) + 1;
    std::vector<std::string> fields = SplitFields(lines[index]);
    std::optional<std::string> key;
    std::optional<Value> value;
    if (fields.size() == 3) {
      key = Unescape(fields[1]);
      value = ParseValue(fields[0], fields[2]);
    }
    // The order matters: key and value are checked before they are dereferenced. A wrong field
    // count left both unset and fails here too, as does a repeated key, for which emplace inserts
    // nothing.
    if (!key || key->empty() || !value || !values.emplace(*key, std::move(*value)).second) {
      error = "line " + std::to_string(lineNumber) + " is not a valid entry";
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace

Prefs::Prefs() : report_(ReportToStderr) {}

Prefs::Prefs(std::filesystem::path directory, Report report)
    : Prefs(std::make_unique<FileSaveStorage>(std::move(directory)), std::move(report)) {}

// The storage must not be null, since Load calls it unconditionally. report_ has to be set before
// Load, which may already report a problem.
Prefs::Prefs(std::unique_ptr<SaveStorage> storage, Report report)
    : storage_(std::move(storage)), report_(report ? std::move(report) : ReportToStderr) {
  Load();
}

// A failed write here still calls report_, so whatever the report function refers to must outlive
// the store.
Prefs::~Prefs() {
  Commit();
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.contains(key);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

int Prefs::GetIntInRange(const std::string& key, int defaultValue, int min, int max) const {
  const int stored = GetInt(key, defaultValue);
  // Needs min <= max. The default is clamped as well, and the stored value is left as it is: 150
  // read with a range of 0 to 100 returns 100 while the map keeps 150.
  const int kept = std::clamp(stored, min, max);
  if (kept != stored && rangeReported_.insert(key).second) {
    report_("the saved " + key + " (" + std::to_string(stored) + ") is out of range; using " +
            std::to_string(kept));
  }
  return kept;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
  Set(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

void Prefs::Set(const std::string& key, Value value) {
  if (key.empty()) {
    report_("refused to store a setting with an empty name");
    return;
  }
  values_.insert_or_assign(key, std::move(value));
  dirty_ = true;
}

void Prefs::Load() {
  using Status = SaveStorage::ReadResult::Status;
  SaveStorage::ReadResult read = storage_->Read();
  std::string error;
  switch (read.status) {
    case Status::kAbsent:
      return;
    case Status::kRead:
      if (auto parsed = Parse(read.text, error)) {
        values_ = std::move(*parsed);
      } else {
        SetAside(error);
      }
      return;
    case Status::kDamaged:
      SetAside(read.problem);
      return;
    case Status::kInUse:
      inUseElsewhere_ = true;
      // A save in use elsewhere must not be written either, so it shares the handling below.
      [[fallthrough]];
    case Status::kUnavailable:
      mayWrite_ = false;
      report_("the saved settings in " + storage_->Name() + " cannot be used (" + read.problem +
              "); the game starts from defaults and will not save this run, so they stay "
              "untouched");
      return;
  }
}

// When the move succeeds mayWrite_ stays true, and the next Commit with changes writes a new save.
// The result's detail is the reason on failure and the new name on success.
void Prefs::SetAside(const std::string& problem) {
  const SaveStorage::SetAsideResult aside = storage_->SetAside();
  if (!aside.done) {
    mayWrite_ = false;
    report_("the saved settings in " + storage_->Name() + " are damaged (" + problem +
            ") and could not be moved aside (" + aside.detail +
            "); the game starts from defaults and will not save this run, so the file stays "
            "untouched");
    return;
  }
  report_("the saved settings in " + storage_->Name() + " were damaged (" + problem +
          "); they were kept as " + aside.detail + " and the game starts from defaults");
}

void Prefs::Commit() {
  if (!dirty_ || !storage_ || !mayWrite_) return;
  const std::string error = storage_->Replace(Serialize(values_));
  // An empty string means success. After a failure dirty_ stays set, so each later Commit tries
  // again; a success rearms the report for the next failure.
  if (error.empty()) {
    dirty_ = false;
    writeFailureReported_ = false;
  } else if (!writeFailureReported_) {
    report_("could not save settings (" + error + "); changes are kept only until the game quits");
    writeFailureReported_ = true;
  }
}

std::filesystem::path DefaultDataDirectory() {
  // The XDG rules say a relative $XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return fs::path(xdg) / "glisse";
  }
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    return fs::path(home) / ".local/share/glisse";
  }
  // Without a usable HOME, the user database supplies the home folder; getpwuid returns null when
  // it has no entry.
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] != '\0') {
    return fs::path(user->pw_dir) / ".local/share/glisse";
  }
  // Last resort: a relative path, so the folder depends on the working directory.
  return fs::path("glisse-data");
}

}  // namespace engine
