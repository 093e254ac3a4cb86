// A save held in memory: a given text as what is stored, and what the store writes back;
// it can be made to refuse writes, as a full or read-only disk does.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/save_storage.h"

namespace glisse::fuzz {

class TextStorage : public engine::SaveStorage {
 public:
  explicit TextStorage(std::optional<std::string> text) : text_(std::move(text)) {}
  ReadResult Read() override {
    if (!text_) return {};
    return {ReadResult::Status::kRead, *text_, ""};
  }
  std::string Replace(const std::string& text) override {
    if (!writable_) return "no space left on the device";
    text_ = text;
    return "";
  }
  SetAsideResult SetAside() override {
    setAside_ = true;
    return {true, "aside"};
  }
  std::string Name() const override { return "the save in memory"; }

  const std::optional<std::string>& Text() const { return text_; }
  bool WasSetAside() const { return setAside_; }
  void SetWritable(bool writable) { writable_ = writable; }
  bool Writable() const { return writable_; }

 private:
  std::optional<std::string> text_;
  bool setAside_ = false;
  bool writable_ = true;
};

}  // namespace glisse::fuzz
