/*
 * Hands out raw memory, small blocks straight from malloc and large ones aligned and rounded up to
 * whole huge pages; both are released by free.
 */
#include "game/solver/large_memory.h"

#include <cstdlib>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace glisse::solver {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (bytes < kHugePage) {
    // malloc(0) may return null, which would pass for a failure.
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
  }
  // aligned_alloc wants a multiple of the alignment: 3 MB becomes 4 MB.
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* memory = std::aligned_alloc(kHugePage, rounded);
  if (memory == nullptr) throw std::bad_alloc();
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
  madvise(memory, rounded, MADV_HUGEPAGE);  // a hint: without huge pages all still works
#endif
  return memory;
}

void LargeMemoryFree::operator()(void* memory) const {
  std::free(memory);
}

}  // namespace glisse::solver
