// Memory for the solver's large tables, which are read at random: where the system allows,
// in huge pages, so that a lookup seldom waits for the address translation as well.
#pragma once

#include <cstddef>
#include <memory>

namespace glisse::solver {

struct LargeMemoryFree {
  void operator()(void* memory) const;
};

template <class T>
using LargeArray = std::unique_ptr<T[], LargeMemoryFree>;

// `bytes` of memory, not initialised; blocks of 2 MB or more start on a huge-page boundary.
void* AllocateLarge(std::size_t bytes);

template <class T>
LargeArray<T> MakeLargeArray(std::size_t count) {
  return LargeArray<T>(static_cast<T*>(AllocateLarge(count * sizeof(T))));
}

}  // namespace glisse::solver
