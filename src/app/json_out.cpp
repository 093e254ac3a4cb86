/*
 * Streams JSON text straight to write_, keeping just one comma flag for each open object or array.
 * Keys and values go through BeforeValue first, which uses those flags to decide whether a comma
 * is due. The caller must close what it opens and give a Key before each member's value.
 */
#include "app/json_out.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace glisse {

void JsonOut::BeforeValue() {
  // The key has already placed the comma, so its value takes none: {"a":1,"b":2} gets its one
  // comma before "b".
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!needsComma_.empty()) {
    if (needsComma_.back()) write_(",");
    needsComma_.back() = true;
  }
}

void JsonOut::BeginObject() {
  BeforeValue();
  write_("{");
  needsComma_.push_back(false);
}

void JsonOut::EndObject() {
  // Uncovers the parent's flag, already true since this object was begun, so a next sibling gets
  // its comma.
  needsComma_.pop_back();
  write_("}");
}

void JsonOut::BeginArray() {
  BeforeValue();
  write_("[");
  needsComma_.push_back(false);
}

void JsonOut::EndArray() {
  needsComma_.pop_back();
  write_("]");
}

void JsonOut::Key(std::string_view name) {
  BeforeValue();
  Escaped(name);
  write_(":");
  afterKey_ = true;
}

void JsonOut::String(std::string_view text) {
  BeforeValue();
  Escaped(text);
}

void JsonOut::Integer(std::int64_t value) {
  BeforeValue();
  write_(std::to_string(value));
}

void JsonOut::Number(double value) {
  BeforeValue();
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) {
    write_("null");
    return;
  }
  // Six significant digits: 1234567 comes out as 1.23457e+06.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.6g", value);
  write_(text.data());
}

void JsonOut::Bool(bool value) {
  BeforeValue();
  write_(value ? "true" : "false");
}

void JsonOut::Null() {
  BeforeValue();
  write_("null");
}

// Quotes, backslashes and control characters are escaped; other bytes (UTF-8 included)
// pass through.
void JsonOut::Escaped(std::string_view text) {
  write_("\"");
  for (const char ch : text) {
    switch (ch) {
      case '"':
        write_("\\\"");
        break;
      case '\\':
        write_("\\\\");
        break;
      case '\n':
        write_("\\n");
        break;
      case '\t':
        write_("\\t");
        break;
      case '\r':
        write_("\\r");
        break;
      default:
        // Without the cast, UTF-8 bytes would be negative where char is signed and count as
        // control characters.
        if (static_cast<unsigned char>(ch) < 0x20) {
          std::array<char, 8> code{};
          std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned char>(ch));
          write_(code.data());
        } else {
          write_(std::string_view(&ch, 1));
        }
    }
  }
  write_("\"");
}

}  // namespace glisse
