#include "engine/compat/charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::compat {

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  char text[32];
  int length = 0;
  // The fewest significant digits that read back as exactly this float (9 always do).
  for (int digits = 1; digits <= 9; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  const std::string field(first, last);
  // What strtof accepts beyond the plain decimal form: leading blanks, a plus sign, hex.
  if (field.empty() || std::strchr(" \t\n\v\f\r+", field[0]) ||
      field.find_first_of("xX") != std::string::npos) {
    return {first, std::errc::invalid_argument};
  }
  errno = 0;
  char* end = nullptr;
  const float parsed = std::strtof(field.c_str(), &end);
  const char* stop = first + (end - field.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  // Too large, or too small even for a subnormal; a subnormal itself is a value.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
    return {stop, std::errc::result_out_of_range};
  }
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace engine::compat
