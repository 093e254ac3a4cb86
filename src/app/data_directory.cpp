#include "app/data_directory.h"

namespace glisse {

std::filesystem::path FindDataDirectory() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path installed = GLISSE_INSTALLED_DATA_DIR;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error && fs::is_directory(installed, error)) {
    // An installed executable lives in PREFIX/bin; its data in PREFIX/share/glisse.
    fs::path prefix = executable.parent_path().parent_path();
    fs::path relative = installed.lexically_relative(prefix);
    if (!relative.empty() && *relative.begin() != "..") return installed;
  }
  return GLISSE_SOURCE_DATA_DIR;
}

}  // namespace glisse
