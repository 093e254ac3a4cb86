#include "app/json_out.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace glisse {

void JsonOut::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!needsComma_.empty()) {
    if (needsComma_.back()) out_ << ',';
    needsComma_.back() = true;
  }
}

void JsonOut::BeginObject() {
  BeforeValue();
  out_ << '{';
  needsComma_.push_back(false);
}

void JsonOut::EndObject() {
  needsComma_.pop_back();
  out_ << '}';
}

void JsonOut::BeginArray() {
  BeforeValue();
  out_ << '[';
  needsComma_.push_back(false);
}

void JsonOut::EndArray() {
  needsComma_.pop_back();
  out_ << ']';
}

void JsonOut::Key(std::string_view name) {
  BeforeValue();
  Escaped(name);
  out_ << ':';
  afterKey_ = true;
}

void JsonOut::String(std::string_view text) {
  BeforeValue();
  Escaped(text);
}

void JsonOut::Integer(std::int64_t value) {
  BeforeValue();
  out_ << value;
}

void JsonOut::Number(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out_ << "null";
    return;
  }
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.6g", value);
  out_ << text.data();
}

void JsonOut::Bool(bool value) {
  BeforeValue();
  out_ << (value ? "true" : "false");
}

void JsonOut::Null() {
  BeforeValue();
  out_ << "null";
}

// Quotes, backslashes and control characters are escaped; other bytes (UTF-8 included)
// pass through.
void JsonOut::Escaped(std::string_view text) {
  out_ << '"';
  for (const char ch : text) {
    switch (ch) {
      case '"':
        out_ << "\\\"";
        break;
      case '\\':
        out_ << "\\\\";
        break;
      case '\n':
        out_ << "\\n";
        break;
      case '\t':
        out_ << "\\t";
        break;
      case '\r':
        out_ << "\\r";
        break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          std::array<char, 8> code{};
          std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned char>(ch));
          out_ << code.data();
        } else {
          out_ << ch;
        }
    }
  }
  out_ << '"';
}

}  // namespace glisse
