// std::make_unique_for_overwrite for arrays, also where the library lacks it (libc++ 13,
// used by the web build): the elements are default-initialised, not zeroed.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine::compat {

template <typename Array>
std::unique_ptr<Array> MakeUniqueForOverwrite(std::size_t count) {
  static_assert(std::is_unbounded_array_v<Array>);
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<Array>(count);
#else
  return std::unique_ptr<Array>(new std::remove_extent_t<Array>[count]);
#endif
}

}  // namespace engine::compat
