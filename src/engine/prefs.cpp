#include "engine/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/compat/charconv.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "glisse-prefs 1";
constexpr const char* kFileName = "prefs.txt";

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

void ReportToStderr(const std::string& message) {
  std::fprintf(stderr, "glisse: %s\n", message.c_str());
}

std::string LastSystemError() {
  return std::generic_category().message(errno);
}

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

std::optional<std::string> Unescape(const std::string& escaped) {
  std::string raw;
  raw.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      raw += escaped[i];
      continue;
    }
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
  return std::string(buffer, result.ptr);
}

// The whole field must be the number: no spaces, no trailing characters.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number n{};
  auto result = compat::from_chars(text.data(), text.data() + text.size(), n);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

// One line of the file: type, key and value, separated by tabs.
struct EntryLine {
  const std::string& key;
  std::string operator()(int v) const { return Line("int", NumberText(v)); }
  std::string operator()(float v) const { return Line("float", NumberText(v)); }
  std::string operator()(const std::string& v) const { return Line("text", Escape(v)); }
  std::string Line(const char* type, const std::string& value) const {
    return std::string(type) + '\t' + Escape(key) + '\t' + value + '\n';
  }
};

std::string Serialize(const Values& values) {
  std::string contents = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values)
    contents += std::visit(EntryLine{key}, value);
  return contents;
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  std::string field;
  while (std::getline(stream, field, '\t'))
    fields.push_back(field);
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
  if (text.empty() || text.back() != '\n') {
    error = "it is empty or ends in the middle of a line";
    return std::nullopt;
  }
  std::istringstream stream(text);
  std::string line;
  std::getline(stream, line);
  if (line != kHeader) {
    error = std::string("its first line is not \"") + kHeader + "\"";
    return std::nullopt;
  }
  Values values;
  for (int lineNumber = 2; std::getline(stream, line); ++lineNumber) {
    std::vector<std::string> fields = SplitFields(line);
    std::optional<std::string> key;
    std::optional<Value> value;
    if (fields.size() == 3) {
      key = Unescape(fields[1]);
      value = ParseValue(fields[0], fields[2]);
    }
    if (!key || key->empty() || !value || !values.emplace(*key, std::move(*value)).second) {
      error = "line " + std::to_string(lineNumber) + " is not a valid entry";
      return std::nullopt;
    }
  }
  return values;
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t written = 0;
  while (written < data.size()) {
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a finished rename survive a power cut; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path TemporaryPath(const fs::path& file) {
  return fs::path(file.string() + ".tmp");
}

// Replaces `file` with `contents` so that readers only ever see the old or the new file.
// Returns an empty string on success, else what went wrong.
std::string ReplaceFileAtomically(const fs::path& file, const std::string& contents) {
  const fs::path temporary = TemporaryPath(file);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temporary.string() + ": " + LastSystemError();
  std::string error;
  if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
    error = "cannot write " + temporary.string() + ": " + LastSystemError();
  }
  if (::close(fd) != 0 && error.empty()) {
    error = "cannot write " + temporary.string() + ": " + LastSystemError();
  }
  if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
    error = "cannot replace " + file.string() + ": " + LastSystemError();
  }
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(file.parent_path());
  return error;
}

// prefs.txt.damaged-20240501-101500, with -2, -3... if that name is already taken.
fs::path DamagedPath(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + ".damaged-" + stamp;
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

}  // namespace

Prefs::Prefs() : report_(ReportToStderr) {}

Prefs::Prefs(std::filesystem::path directory, Report report)
    : filePath_(directory / kFileName), report_(report ? std::move(report) : ReportToStderr) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) {
    report_("cannot create the data folder " + directory.string() + " (" + ec.message() +
            "); settings and progress will not be saved this run");
    writeFailureReported_ = true;
    return;
  }
  Load();
}

bool Prefs::HasKey(const std::string& key) const {
  return values_.contains(key);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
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

const std::filesystem::path& Prefs::FilePath() const {
  return filePath_;
}

void Prefs::Set(const std::string& key, Value value) {
  if (key.empty()) {
    report_("refused to store a setting with an empty name");
    return;
  }
  values_.insert_or_assign(key, std::move(value));
  Save();
}

void Prefs::Load() {
  // A leftover temporary file is a write that was cut short; prefs.txt holds the last full one.
  std::error_code ec;
  fs::remove(TemporaryPath(filePath_), ec);
  if (fs::status(filePath_, ec).type() == fs::file_type::not_found) return;

  if (!fs::is_regular_file(filePath_, ec)) {
    SetAside("it is not a regular file");
    return;
  }
  std::ifstream in(filePath_, std::ios::binary);
  if (!in) {
    SetAside("it cannot be read");
    return;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  if (auto parsed = Parse(text, error)) {
    values_ = std::move(*parsed);
  } else {
    SetAside(error);
  }
}

void Prefs::SetAside(const std::string& problem) {
  const fs::path aside = DamagedPath(filePath_);
  std::error_code ec;
  fs::rename(filePath_, aside, ec);
  if (ec) {
    mayWrite_ = false;
    report_("the saved settings in " + filePath_.string() + " are damaged (" + problem +
            ") and could not be moved aside (" + ec.message() +
            "); the game starts from defaults and will not save this run, so the file stays "
            "untouched");
    return;
  }
  report_("the saved settings in " + filePath_.string() + " were damaged (" + problem +
          "); they were kept as " + aside.string() + " and the game starts from defaults");
}

void Prefs::Save() {
  if (filePath_.empty() || !mayWrite_) return;
  const std::string error = ReplaceFileAtomically(filePath_, Serialize(values_));
  if (error.empty()) {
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
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] != '\0') {
    return fs::path(user->pw_dir) / ".local/share/glisse";
  }
  return fs::path("glisse-data");
}

}  // namespace engine
