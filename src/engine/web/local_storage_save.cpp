/*
 * Reads, replaces and sets aside a save held as text under one browser storage key. Read and
 * SetAside both go through ReadKey, which tells a missing key from refused storage, while Replace
 * writes straight to the key and returns an empty string on success.
 */
#include "engine/web/local_storage_save.h"

#include <cstdlib>
#include <ctime>

#include "engine/web/web_calls.h"

namespace engine {
namespace {

enum StorageState { kNone = 0, kText = 1, kRefused = 2 };

// The text under `key`, and whether there was any.
StorageState ReadKey(const std::string& key, std::string& text) {
  int state = kNone;
  // The characters come back as a heap copy to be freed here; on null, `text` keeps what it held
  // and only `state` tells why.
  char* stored = glisse_web_storage_read(key.c_str(), &state);
  if (stored) {
    text = stored;
    std::free(stored);
  }
  return static_cast<StorageState>(state);
}

}  // namespace

SaveStorage::ReadResult LocalStorageSave::Read() {
  ReadResult result;
  if (!glisse_web_save_owner()) {
    result.status = ReadResult::Status::kInUse;
    result.problem = "the game is open in another tab";
    return result;
  }
  switch (ReadKey(key_, result.text)) {
    case kNone:
      result.status = ReadResult::Status::kAbsent;
      break;
    case kText:
      result.status = ReadResult::Status::kRead;
      // A text of exactly kMaxSaveBytes still passes; a longer one is dropped from the result but
      // stays in storage, where SetAside reads it afresh.
      if (result.text.size() > kMaxSaveBytes) {
        result.status = ReadResult::Status::kDamaged;
        result.problem = "it is far larger than a save";
        result.text.clear();
      }
      break;
    case kRefused:
      result.status = ReadResult::Status::kUnavailable;
      result.problem = "the browser refuses its storage to this page";
      break;
  }
  return result;
}

std::string LocalStorageSave::Replace(const std::string& text) {
  if (glisse_web_storage_write(key_.c_str(), text.c_str())) return "";
  return "the browser refused to store " + Name() + " (storage full or switched off)";
}

SaveStorage::SetAsideResult LocalStorageSave::SetAside() {
  std::string text;
  if (ReadKey(key_, text) != kText) return {false, "it cannot be read again"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The stamp is local time to the second: at 14:07:09 it ends in 140709, and two calls within one
  // second name the same key.
  const std::string aside = key_ + ".damaged-" + stamp;
  if (!glisse_web_storage_write(aside.c_str(), text.c_str())) {
    return {false, "the browser refused to keep a copy"};
  }
  return {true, "kept under the storage key " + aside};
}

std::string LocalStorageSave::Name() const {
  return "the browser storage key " + key_;
}

}  // namespace engine
