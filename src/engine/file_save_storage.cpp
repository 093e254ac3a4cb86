#include "engine/file_save_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.txt";
constexpr const char* kTemporarySuffix = ".tmp";
// More links than this in a row are taken for a loop (the kernel's own limit is 40).
constexpr int kMaxLinkHops = 40;

std::string LastSystemError() {
  return std::generic_category().message(errno);
}

// Where `file` really is, its symbolic links followed the way an editor does when saving, so
// a link keeps leading to the save. nullopt when the links go round in a loop.
std::optional<fs::path> FollowLinks(fs::path file) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
    const fs::path target = fs::read_symlink(file, ec);
    if (ec) return std::nullopt;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return std::nullopt;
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

// The whole contents of an open file of `size` bytes; nullopt on a read error.
std::optional<std::string> ReadAll(int fd, std::size_t size) {
  std::string text(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd, text.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // shorter than it was a moment ago
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  return text;
}

// Makes a finished rename survive a power cut; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new, empty temporary file next to `file`, with a name no other file has.
int CreateTemporary(const fs::path& file, std::string& path) {
  path = file.string() + kTemporarySuffix + "-XXXXXX";
  int fd = ::mkostemp(path.data(), O_CLOEXEC);
  // The save keeps the permissions it had; a new one is the player's alone.
  struct stat existing {};
  if (fd >= 0 && ::stat(file.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
  return fd;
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

FileSaveStorage::FileSaveStorage(fs::path directory)
    : directory_(std::move(directory)), file_(directory_ / kFileName) {
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec) {
    folderProblem_ = "cannot create the data folder " + directory_.string() + ": " + ec.message();
    return;
  }
  LockFolder();
  if (lockFd_ >= 0) RemoveLeftoverTemporaryFiles();
}

FileSaveStorage::~FileSaveStorage() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

// The lock goes with the process, so a game that was killed never leaves the folder locked.
// A file system without locks leaves the folder unlocked rather than unusable.
void FileSaveStorage::LockFolder() {
  lockFd_ = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lockFd_ < 0) return;
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
  inUse_ = errno == EWOULDBLOCK;
  ::close(lockFd_);
  lockFd_ = -1;
}

// A temporary file left behind is a write that was cut short; the save holds the last full
// one. Only the game holding the lock may clear them, since another game's write may be
// under way otherwise.
void FileSaveStorage::RemoveLeftoverTemporaryFiles() const {
  const std::optional<fs::path> target = FollowLinks(file_);
  if (!target) return;
  const std::string prefix = target->filename().string() + kTemporarySuffix;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(target->parent_path(), ec)) {
    if (entry.path().filename().string().starts_with(prefix) &&
        fs::is_regular_file(entry.symlink_status(ec))) {
      fs::remove(entry.path(), ec);
    }
  }
}

SaveStorage::ReadResult FileSaveStorage::Read() {
  using Status = ReadResult::Status;
  if (!folderProblem_.empty()) return {Status::kUnavailable, "", folderProblem_};
  if (inUse_)
    return {Status::kInUse, "", "another game is using the folder " + directory_.string()};
  const std::optional<fs::path> target = FollowLinks(file_);
  if (!target) return {Status::kUnavailable, "", "its symbolic links go round in a loop"};
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(*target, ec);
  if (status.type() == fs::file_type::not_found) return {};
  if (status.type() != fs::file_type::regular) {
    return {Status::kDamaged, "", "it is not a regular file"};
  }
  int fd = ::open(target->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {Status::kUnavailable, "", "cannot read it: " + LastSystemError()};
  struct stat info {};
  std::optional<std::string> text;
  ReadResult result;
  if (::fstat(fd, &info) != 0) {
    result = {Status::kUnavailable, "", "cannot read it: " + LastSystemError()};
  } else if (static_cast<std::size_t>(info.st_size) > kMaxSaveBytes) {
    result = {Status::kDamaged, "",
              "it holds " + std::to_string(info.st_size) + " bytes, far more than any save"};
  } else if (!(text = ReadAll(fd, static_cast<std::size_t>(info.st_size)))) {
    result = {Status::kUnavailable, "", "cannot read it: " + LastSystemError()};
  } else {
    result = {Status::kRead, std::move(*text), ""};
  }
  ::close(fd);
  return result;
}

std::string FileSaveStorage::Replace(const std::string& text) {
  if (!folderProblem_.empty()) return folderProblem_;
  const std::optional<fs::path> target = FollowLinks(file_);
  if (!target)
    return "cannot replace " + file_.string() + ": its symbolic links go round in a loop";
  std::string temporary;
  int fd = CreateTemporary(*target, temporary);
  if (fd < 0) return "cannot create " + temporary + ": " + LastSystemError();
  std::string error;
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    error = "cannot write " + temporary + ": " + LastSystemError();
  }
  if (::close(fd) != 0 && error.empty()) {
    error = "cannot write " + temporary + ": " + LastSystemError();
  }
  if (error.empty() && ::rename(temporary.c_str(), target->c_str()) != 0) {
    error = "cannot replace " + target->string() + ": " + LastSystemError();
  }
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(target->parent_path());
  return error;
}

SaveStorage::SetAsideResult FileSaveStorage::SetAside() {
  const fs::path target = FollowLinks(file_).value_or(file_);
  const fs::path aside = DamagedPath(target);
  std::error_code ec;
  fs::rename(target, aside, ec);
  if (ec) return {false, ec.message()};
  return {true, aside.string()};
}

std::string FileSaveStorage::Name() const {
  return file_.string();
}

}  // namespace engine
