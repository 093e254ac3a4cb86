// std::to_chars and std::from_chars for every number type, floats included: the standard
// ones where the library has them, else (libc++ 13, used by the web build) floats go through
// the C library in the "C" locale with the same results: the shortest text that reads back
// as the same float, and a parse that accepts the whole field or nothing.
#pragma once

#include <charconv>
#include <type_traits>

namespace engine::compat {

// The C library's versions, built everywhere so that they are tested everywhere.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

#if defined(__cpp_lib_to_chars)
using std::from_chars;
using std::to_chars;
#else

template <typename Number>
std::to_chars_result to_chars(char* first, char* last, Number value) {
  if constexpr (std::is_same_v<Number, float>) {
    return FloatToChars(first, last, value);
  } else {
    return std::to_chars(first, last, value);
  }
}

template <typename Number>
std::from_chars_result from_chars(const char* first, const char* last, Number& value) {
  if constexpr (std::is_same_v<Number, float>) {
    return FloatFromChars(first, last, value);
  } else {
    return std::from_chars(first, last, value);
  }
}
#endif

}  // namespace engine::compat
